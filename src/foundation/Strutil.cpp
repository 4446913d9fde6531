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

// Fills a caller's string with list entries or formatted numbers. A list read first checks the
// index against the declared entry count, and only then looks up the list and takes the entry; a
// refused read leaves out untouched. The number formatters replace what out held.
void FormatFixed(StringC& out, const char* format, double value) {
    char text[32];
    // A value too large for the buffer is cut, never written past it.
    std::snprintf(text, sizeof text, format, value);
    out.AssignCString(text);
}

// Toward zero, held inside the int32 range (and 0 for a value that is not a number).
int32_t TruncateToInt(double value) {
    // Both comparisons below are false for NaN, which would then reach a cast that is undefined
    // for it.
    if (std::isnan(value)) return 0;
    // Limits are tested as doubles before the cast, since casting an out-of-range value is
    // undefined; -3.9 passes both and gives -3.
    if (value >= static_cast<double>(INT32_MAX)) return INT32_MAX;
    if (value <= static_cast<double>(INT32_MIN)) return INT32_MIN;
    return static_cast<int32_t>(value);
}

// GetNumberWord takes its upper bound from this entry count.
const StringListId kNumberWords{111, 10, "number words one to ten"};


void ReadEntry(StringC& out, int32_t listId, int32_t index) {
    Strlist* list = GetStringList(listId);
    // The span points into the list's own block, so the handle stays in scope until out is
    // assigned.
    ResHandle hold(list);
    TextSpan span;
    if (list->GetString(span, index)) out.AssignSpan(span);
}

}  // namespace

// Tests the declared count, not the list's real one: entry 10 of a list declared with 10 is
// refused even if the data holds 12.
bool IsWithinDeclaration(const StringListId& list, int32_t index) {
    if (index >= 0 && index < list.GetEntries()) return true;
    char text[512];
    std::snprintf(text, sizeof text, "string list %d entry %d %s of %d entries at %s:%d (%s)\n",
                  static_cast<int>(list.GetId()), static_cast<int>(index), kReadPastDeclaration,
                  static_cast<int>(list.GetEntries()), list.GetPlace().GetFile(), list.GetPlace().GetLine(),
                  list.GetReader());
    DebugReport(ReportType::Assert, text);
    return false;
}

// A list without a declaration passes here; Strlist::GetString still checks the index against its
// real count.
bool IsDeclaredEntry(int32_t listId, int32_t index) {
    const StringListId* declared = StringListId::Find(listId);
    return declared == nullptr || IsWithinDeclaration(*declared, index);
}

void GetStringNamedByData(StringC& out, int32_t listId, int32_t index) {
    if (IsDeclaredEntry(listId, index)) ReadEntry(out, listId, index);
}

void GetString(StringC& out, const StringListId& list, int32_t index) {
    if (IsWithinDeclaration(list, index)) ReadEntry(out, list.GetId(), index);
}

int CountListStrings(const StringListId& list) { return GetStringList(list.GetId())->GetCount(); }

void GetNumberWord(StringC& out, int32_t n) {
    ORV_ASSERT(n >= 1 && n <= kNumberWords.GetEntries());
    // Words count from 1 and entries from 0: 1 reads entry 0, 10 reads entry 9.
    if (n >= 1 && n <= kNumberWords.GetEntries()) GetString(out, kNumberWords, n - 1);
}

void FormatOneDecimal(StringC& out, double value) { FormatFixed(out, "%.1f", value); }

void FormatTwoDecimals(StringC& out, double value) { FormatFixed(out, "%.2f", value); }

void FormatMoneyExact(StringC& out, double value) {
    // Must come first, as it overwrites out: 12.5 becomes "12.50", then "$12.50".
    FormatTwoDecimals(out, value);
    out.InsertFill(0, '$', 1);
}

void FormatMoney(StringC& out, double value) {
    out.AssignChar('$');
    // Exactly 1000 stays whole as $1,000. Thousands are cut, not rounded: 1999 gives $1K.
    if (value > 1000) {
        out.AppendNumber(CommaNumber(TruncateToInt(value / 1000)));
        out.AppendChar('K');
    } else {
        out.AppendNumber(CommaNumber(TruncateToInt(value)));
    }
}
