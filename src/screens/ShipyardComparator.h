// Shipyards of the fleet screen (modes 700 to 704): by planet name, condition, build rate, the
// ship on the stocks or its progress.
#pragma once

#include <cstdint>

#include "screens/RowComparator.h"

class ShipyardComparator : public RowComparator {
public:
    static constexpr int32_t kFirstMode = 700;
    static constexpr int32_t kLastMode = 704;
    explicit ShipyardComparator(int32_t mode) : RowComparator(mode) {}
    int8_t Compare(const ListItem& existing, const ListItem& added) const override;
};
