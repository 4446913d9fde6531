// Texts for display: strings of the 'STR#' lists by number, number words, decimals and money.
#pragma once

#include <cstdint>

#include "foundation/StringC.h"

class StringListId;

// Entry index of a list the code reads. A missing list throws ResourceNotFoundException; an index
// outside the list, or past the entries its declaration reads, is reported; out is then left as
// it was.
void GetString(StringC& out, const StringListId& list, int32_t index);
int CountListStrings(const StringListId& list);
// Entry index of a list that the data names rather than the code: a technology's name and
// description (its number + 100000), which the data compiler makes from the technology's own
// record. Failures as GetString's.
void GetStringNamedByData(StringC& out, int32_t listId, int32_t index);
// Whether a read of the entry stays within the code's declaration of the list (any entry of a
// list the code does not declare). The data compiler proves only the declared entries, so a read
// past them, a count written short, is reported with kReadPastDeclaration, the list, the entry and
// where the declaration stands.
bool IsWithinDeclaration(const StringListId& list, int32_t index);
bool IsDeclaredEntry(int32_t listId, int32_t index);
inline constexpr char kReadPastDeclaration[] = "read past its declaration";
// "one" to "ten"; any other n is reported and out left as it was.
void GetNumberWord(StringC& out, int32_t n);

// "%.1f" and "%.2f".
void FormatOneDecimal(StringC& out, double value);
void FormatTwoDecimals(StringC& out, double value);
// "$" and the value to the cent: $12.50.
void FormatMoneyExact(StringC& out, double value);
// "$" and whole money with grouped digits; above 1000 in thousands with "K": $999, $1,000, $2,500K.
void FormatMoney(StringC& out, double value);
