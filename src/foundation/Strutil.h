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
// "one" to "ten"; any other n is reported and out left as it was.
void GetNumberWord(StringC& out, int32_t n);

// "%.1f" and "%.2f".
void FormatOneDecimal(StringC& out, double value);
void FormatTwoDecimals(StringC& out, double value);
// "$" and the value to the cent: $12.50.
void FormatMoneyExact(StringC& out, double value);
// "$" and whole money with grouped digits; above 1000 in thousands with "K": $999, $1,000, $2,500K.
void FormatMoney(StringC& out, double value);
