// Number and money texts for display.
#pragma once

#include "foundation/StringC.h"

// "%.1f" and "%.2f".
void FormatOneDecimal(StringC& out, double value);
void FormatTwoDecimals(StringC& out, double value);
// "$" and the value to the cent: $12.50.
void FormatMoneyExact(StringC& out, double value);
// "$" and whole money with grouped digits; above 1000 in thousands with "K": $999, $1,000, $2,500K.
void FormatMoney(StringC& out, double value);
