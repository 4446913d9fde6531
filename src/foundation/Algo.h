// Searches by halving over sorted ranges.
#pragma once

#include <functional>

#include "foundation/Report.h"

// The first element of [first, last) that is not less than key (by the element's own <), or last
// when every element is less. The range must be sorted by that test.
template <typename T, typename Key>
T* LowerBound(T* first, T* last, const Key& key) {
    ORV_ASSERT(!std::less<const T*>()(last, first));
    if (std::less<const T*>()(last, first)) {
        return last;
    }
    auto length = last - first;
    while (length > 0) {
        auto half = length / 2;
        if (first[half] < key) {
            first += half + 1;
            length -= half + 1;
        } else {
            length = half;
        }
    }
    return first;
}
