// A fighter bay's fighters: their speed, two weapons and the structure of a group of three.
#pragma once

#include "rules/Tech.h"

class T_Fighter : public Tech {
public:
    static constexpr int32_t kClassId = 6007;

    int32_t GetClassType() const override { return kClassId; }
    Stream& Read(Stream& stream) override;
    Stream& Write(Stream& stream) const override;

    int16_t GetSpeed() const { return speed_; }
    // Technology numbers of the fighters' weapons; 0 for none.
    int16_t GetWeapon1() const { return weapon1_; }
    int16_t GetWeapon2() const { return weapon2_; }
    // Shown by the capability pane only.
    uint8_t GetDisplayValue() const { return displayValue_; }
    // Shared by a group of three fighters, each getting a third.
    uint8_t GetStructure() const { return structure_; }

private:
    int16_t speed_ = 0;
    int16_t weapon1_ = 0;
    int16_t weapon2_ = 0;
    uint8_t displayValue_ = 0;
    uint8_t structure_ = 0;
    int16_t reserved1_ = 0;
    int16_t reserved2_ = 0;
};
