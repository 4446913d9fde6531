// Texts for display: strings of the 'STR#' lists by number, number words, decimals and money.
#pragma once

#include <cstdint>

#include "foundation/StringC.h"

class Strlist;

// Entry index of string list listId. A missing list throws ResourceNotFoundException; a bad
// index is reported; either way out is left as it was.
void GetString(StringC& out, int32_t listId, int32_t index);
int CountListStrings(int32_t listId);
Strlist* GetStringListWrap(int32_t listId);
// The list of the words for the numbers one to ten.
constexpr int32_t kNumberWordList = 111;
constexpr int32_t kNumberWordCount = 10;
// "one" to "ten" from list 111; any other n is reported and out left as it was.
void GetNumberWord(StringC& out, int32_t n);

// "%.1f" and "%.2f".
void FormatOneDecimal(StringC& out, double value);
void FormatTwoDecimals(StringC& out, double value);
// "$" and the value to the cent: $12.50.
void FormatMoneyExact(StringC& out, double value);
// "$" and whole money with grouped digits; above 1000 in thousands with "K": $999, $1,000, $2,500K.
void FormatMoney(StringC& out, double value);
