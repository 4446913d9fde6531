// A shield: the damage it holds, the share of each hit it absorbs and how fast it recovers.
#pragma once

#include "rules/Tech.h"

class T_Shield : public Tech {
public:
    static constexpr int32_t kClassId = 6006;

    int32_t GetClassType() const override { return kClassId; }
    Stream& Read(Stream& stream) override;
    Stream& Write(Stream& stream) const override;

    // Damage the shield holds before hits pass.
    int32_t GetStrength() const { return strength_; }
    // Percent of each incoming hit taken off before the held layer.
    int32_t GetAbsorbRate() const { return absorbRate_; }
    // Held damage shed per combat step.
    int32_t GetRegeneration() const { return regeneration_; }
    // Picks the look of the shield's flashes in battle.
    int32_t GetReserved() const { return reserved_; }
    // Copied into an installation's shield.
    uint8_t GetFlag() const { return flag_; }

private:
    int32_t reserved_ = 0;
    int32_t strength_ = 0;
    int32_t absorbRate_ = 0;
    int32_t regeneration_ = 0;
    uint8_t flag_ = 0;
};
