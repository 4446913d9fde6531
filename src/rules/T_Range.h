// A range component: how many wormhole jumps a ship can make away from supply.
#pragma once

#include "rules/Tech.h"

class T_Range : public Tech {
public:
    static constexpr int32_t kClassId = 6001;

    int32_t GetClassType() const override { return kClassId; }
    Stream& Read(Stream& stream) override;
    Stream& Write(Stream& stream) const override;

    // Jumps at full operating level.
    int32_t GetRange() const { return range_; }
    // The largest hull kind it serves; on a larger hull it gives no range.
    uint8_t GetLargestHullFitted() const { return largestHullFitted_; }

private:
    int32_t range_ = 0;
    uint8_t largestHullFitted_ = 0;
};
