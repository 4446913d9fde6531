// A special item: installations such as the shipyard, and the special systems of a ship.
#pragma once

#include "rules/Tech.h"

class T_Installation : public Tech {
public:
    static constexpr int32_t kClassId = 6009;

    int32_t GetClassType() const override { return kClassId; }
    Stream& Read(Stream& stream) override;
    Stream& Write(Stream& stream) const override;

    // A shipyard's building rate factor; a repair system's repair points at full level.
    int32_t GetValue() const { return value_; }

private:
    int32_t value_ = 0;
    int32_t secondValue_ = 0;
};
