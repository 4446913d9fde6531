// The research window's orders (modes 400 to 402): by name, by kind, by cost; ties by name.
#pragma once

#include "screens/RowComparator.h"

class ResearchComparator : public RowComparator {
public:
    static constexpr int32_t kFirstMode = 400;
    static constexpr int32_t kLastMode = 402;

    explicit ResearchComparator(int32_t mode) : RowComparator(mode) {}
    int8_t Compare(const ListItem& existing, const ListItem& added) const override;
};
