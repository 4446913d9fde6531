// An engine: a ship's strategic speed and part of its evasion.
#pragma once

#include "rules/Tech.h"

class T_Engine : public Tech {
public:
    static constexpr int32_t kClassId = 6002;

    int32_t GetClassType() const override { return kClassId; }
    Stream& Read(Stream& stream) override;
    Stream& Write(Stream& stream) const override;

    // Speed per tick at full operating level.
    int32_t GetSpeed() const { return speed_; }
    // Added to the ship's evasion.
    int16_t GetManeuver() const { return maneuver_; }

private:
    int32_t speed_ = 0;
    int16_t maneuver_ = 0;
};
