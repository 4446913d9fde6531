// Construction rows by the name of the local player's design their value names (mode 300).
#pragma once

#include "screens/RowComparator.h"

class ColonyBuildDesignComparator : public RowComparator {
public:
    static constexpr int32_t kMode = 300;

    explicit ColonyBuildDesignComparator(int32_t mode) : RowComparator(mode) {}
    int8_t Compare(const ListItem& existing, const ListItem& added) const override;
};
