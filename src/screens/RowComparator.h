// The base of the screens' comparators: the sort mode it was made for, and the two comparisons
// every one of them uses. Compare(existing, added) answers 1 to put the added row before the
// existing one, so "1 when existing > added" sorts ascending and "1 when added > existing"
// descending; 0 keeps rows in the order they were added.
#pragma once

#include <cstdint>

#include "foundation/Comparator.h"
#include "foundation/StringC.h"

class RowComparator : public Comparator {
public:
    int32_t GetMode() const { return mode_; }

    // Byte by byte as unsigned, case-sensitive; a prefix is the smaller: 1, 0 or -1.
    static int8_t CompareText(const StringC& existing, const StringC& added);
    // 1 when existing is greater, 0 equal, -1 less.
    static int8_t CompareNumber(double existing, double added);

protected:
    explicit RowComparator(int32_t mode) : mode_(mode) {}

private:
    int32_t mode_;
};
