// Ships of a fleet (modes 500, 501): by hull condition, best first, or by name.
#pragma once

#include "screens/RowComparator.h"

class ShipComparator : public RowComparator {
public:
    explicit ShipComparator(int32_t mode) : RowComparator(mode) {}
    int8_t Compare(const ListItem& existing, const ListItem& added) const override;
};
