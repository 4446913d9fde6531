#include "foundation/Strutil.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(StrutilTest, MoneyIsWholeWithGroupsAndThousandsAboveOneThousand) {
    struct Case {
        double value;
        const char* text;
    };
    const std::vector<Case> cases = {
        {999.99, "$999"}, {1000, "$1,000"}, {1000.5, "$1K"}, {2500000, "$2,500K"},
        {-1500, "$-1,500"}, {0, "$0"}, {-0.5, "$0"}, {1e300, "$2,147,483,647K"},
    };
    for (const Case& test : cases) {
        StringC out;
        FormatMoney(out, test.value);
        EXPECT_EQ(std::string(out.Chars()), test.text) << test.value;
    }
}

TEST(StrutilTest, DecimalTexts) {
    StringC out;
    FormatMoneyExact(out, 12.5);
    EXPECT_TRUE(out.EqualsText("$12.50"));
    FormatOneDecimal(out, 3.14159);
    EXPECT_TRUE(out.EqualsText("3.1"));
    FormatTwoDecimals(out, 2.0);
    EXPECT_TRUE(out.EqualsText("2.00"));
    FormatTwoDecimals(out, 1e40);  // longer than the 32-byte buffer: cut, not overrun
    EXPECT_EQ(out.GetLength(), 31);
}
