// Fleets of the fleet screen (modes 600 to 605): by name, speed or ship count, or as added.
#pragma once

#include "screens/RowComparator.h"

class FleetComparator : public RowComparator {
public:
    static constexpr int32_t kFirstMode = 600;
    static constexpr int32_t kLastMode = 605;

    explicit FleetComparator(int32_t mode) : RowComparator(mode) {}
    int8_t Compare(const ListItem& existing, const ListItem& added) const override;
};
