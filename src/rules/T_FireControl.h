// A fire control: attack bonus and how many targets a combat ship keeps.
#pragma once

#include "rules/Tech.h"

class T_FireControl : public Tech {
public:
    static constexpr int32_t kClassId = 6003;

    int32_t GetClassType() const override { return kClassId; }
    Stream& Read(Stream& stream) override;
    Stream& Write(Stream& stream) const override;

    // Shown by the capability pane only.
    int16_t GetRating() const { return rating_; }
    // Attack percent added.
    int16_t GetAttackBonus() const { return attackBonus_; }
    int16_t GetTargetCount() const { return targetCount_; }

private:
    int16_t rating_ = 0;
    int16_t attackBonus_ = 0;
    int16_t targetCount_ = 0;
};
