// Technology rows by name (mode 200).
#pragma once

#include "screens/RowComparator.h"

// Plugs name ordering into the row comparators; it holds no state of its own beyond the base's
// mode.
class TechNameComparator : public RowComparator {
public:
    static constexpr int32_t kMode = 200;

    explicit TechNameComparator(int32_t mode) : RowComparator(mode) {}
    int8_t Compare(const ListItem& existing, const ListItem& added) const override;
};
