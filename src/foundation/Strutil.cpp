// Display texts of numbers and money.
#include "foundation/Strutil.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

#include "foundation/CommaNumber.h"

namespace {

void FormatFixed(StringC& out, const char* format, double value) {
    char text[32];
    // A value too large for the buffer is cut, never written past it.
    std::snprintf(text, sizeof text, format, value);
    out.AssignCString(text);
}

// Toward zero, held inside the int32 range (and 0 for a value that is not a number).
int32_t TruncateToInt(double value) {
    if (std::isnan(value)) return 0;
    if (value >= static_cast<double>(INT32_MAX)) return INT32_MAX;
    if (value <= static_cast<double>(INT32_MIN)) return INT32_MIN;
    return static_cast<int32_t>(value);
}

}  // namespace

void FormatOneDecimal(StringC& out, double value) { FormatFixed(out, "%.1f", value); }

void FormatTwoDecimals(StringC& out, double value) { FormatFixed(out, "%.2f", value); }

void FormatMoneyExact(StringC& out, double value) {
    FormatTwoDecimals(out, value);
    out.InsertFill(0, '$', 1);
}

void FormatMoney(StringC& out, double value) {
    out.AssignChar('$');
    if (value > 1000) {
        out.AppendNumber(CommaNumber(TruncateToInt(value / 1000)));
        out.AppendChar('K');
    } else {
        out.AppendNumber(CommaNumber(TruncateToInt(value)));
    }
}
