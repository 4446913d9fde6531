// Display texts: strings of the lists, number words, decimals and money.
#include "foundation/Strutil.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

#include "foundation/CommaNumber.h"
#include "foundation/Report.h"
#include "foundation/ResHandle.h"
#include "foundation/Strlist.h"
#include "foundation/StringListId.h"
#include "foundation/Strres.h"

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

const StringListId kNumberWords{111, 10, "number words one to ten"};

}  // namespace

void GetStringNamedByData(StringC& out, int32_t listId, int32_t index) {
    Strlist* list = GetStringList(listId);
    ResHandle hold(list);
    TextSpan span;
    if (list->GetString(span, index)) out.AssignSpan(span);
}

void GetString(StringC& out, const StringListId& list, int32_t index) {
    // The data compiler proves only the entries a list's declaration names.
    ORV_ASSERT(index >= 0 && index < list.GetEntries());
    if (index < 0 || index >= list.GetEntries()) return;
    GetStringNamedByData(out, list.GetId(), index);
}

int CountListStrings(const StringListId& list) { return GetStringList(list.GetId())->GetCount(); }

void GetNumberWord(StringC& out, int32_t n) {
    ORV_ASSERT(n >= 1 && n <= kNumberWords.GetEntries());
    if (n >= 1 && n <= kNumberWords.GetEntries()) GetString(out, kNumberWords, n - 1);
}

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
