// What the comparators share.
#include "screens/RowComparator.h"

#include <string_view>

// Ranks two values as 1, 0 or -1 with the existing row's value first, so swapping the arguments
// reverses the order.
int8_t RowComparator::CompareText(const StringC& existing, const StringC& added) {
    const std::string_view a = existing.Chars();
    const std::string_view b = added.Chars();
    const size_t common = a.size() < b.size() ? a.size() : b.size();
    for (size_t i = 0; i < common; ++i) {
        const auto x = static_cast<unsigned char>(a[i]);
        const auto y = static_cast<unsigned char>(b[i]);
        if (x != y) return x > y ? 1 : -1;
    }
    // The shared bytes are equal here, so length decides: "Nova" against "Nova II" gives -1.
    if (a.size() == b.size()) return 0;
    return a.size() > b.size() ? 1 : -1;
}

int8_t RowComparator::CompareNumber(double existing, double added) {
    if (existing > added) return 1;
    return existing < added ? -1 : 0;
}
