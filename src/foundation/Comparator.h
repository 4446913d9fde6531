// The base of the orderings a list uses for rows of equal sort key.
#pragma once

#include <cstdint>

class ListItem;

class Comparator {
public:
    Comparator() = default;
    Comparator(const Comparator&) = delete;
    Comparator& operator=(const Comparator&) = delete;
    virtual ~Comparator() = default;

    // 1 places the added row before the existing one; 0 or -1 lets it go on past it.
    virtual int8_t Compare(const ListItem& existing, const ListItem& added) const = 0;
};
