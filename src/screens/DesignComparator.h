// The local player's designs on the fleet screen (modes 502, 503): by second name or by name.
#pragma once

#include "screens/RowComparator.h"

class DesignComparator : public RowComparator {
public:
    explicit DesignComparator(int32_t mode) : RowComparator(mode) {}
    int8_t Compare(const ListItem& existing, const ListItem& added) const override;
};
