// The domestic screen's planet orders (modes 100 to 110): names, habitability, minerals, or, with
// colonised planets in front, owner, population, outputs, funding or build list.
#pragma once

#include "screens/RowComparator.h"

class PlanetComparator : public RowComparator {
public:
    static constexpr int32_t kFirstMode = 100;
    static constexpr int32_t kLastMode = 110;

    explicit PlanetComparator(int32_t mode) : RowComparator(mode) {}
    int8_t Compare(const ListItem& existing, const ListItem& added) const override;
};
