// An integer whose text carries ',' between groups of three digits, as money and counts are shown.
#include "foundation/CommaNumber.h"

#include <algorithm>
#include <cstring>

#include "foundation/Report.h"

int CommaNumber::Format(std::span<char> out) const {
    char reversed[kTextSize];
    int length = 0;
    // 64 bits so the most negative value has an absolute value too.
    int64_t rest = value_ < 0 ? -static_cast<int64_t>(value_) : value_;
    int digits = 0;
    do {
        reversed[length++] = static_cast<char>('0' + rest % 10);
        rest /= 10;
        ++digits;
        if (rest != 0 && digits % 3 == 0) {
            reversed[length++] = ',';
        }
    } while (rest != 0);
    if (value_ < 0) {
        reversed[length++] = '-';
    }
    std::reverse(reversed, reversed + length);

    ORV_ASSERT(static_cast<int>(out.size()) > length);
    if (out.empty()) {
        return 0;
    }
    int written = std::min(length, static_cast<int>(out.size()) - 1);
    std::memcpy(out.data(), reversed, static_cast<size_t>(written));
    out[static_cast<size_t>(written)] = '\0';
    return written;
}
