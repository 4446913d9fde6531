/*
 * Checks a string that holds a number as text grouped by commas and keeps the number itself beside
 * it. Decorate puts a prefix and a suffix around the text, adding commas where the text has none.
 * Either side may be null, and both may come as StringC or as TextSpan.
 */
#include "foundation/NumberString.h"

#include <gtest/gtest.h>

#include "foundation/Report.h"
#include "foundation/TextSpan.h"

namespace {

TEST(NumberStringTest, StartsWithRoomForSixteenCharacters) {
    NumberString empty;
    EXPECT_EQ(empty.GetLength(), 0);
    EXPECT_EQ(empty.GetCapacity(), 24);
    EXPECT_EQ(empty.GetValue(), 0);

    NumberString number(-1234567);
    EXPECT_TRUE(number.EqualsText("-1,234,567"));
    // The ten characters of the grouped text fit the starting capacity, so it does not grow.
    EXPECT_EQ(number.GetCapacity(), 24);
    EXPECT_EQ(number.GetValue(), -1234567);
}

TEST(NumberStringTest, DecorateRegroupsBetweenPrefixAndSuffix) {
    struct Case {
        int32_t value;
        const char* plain;  // the text as a caller may have set it
        const char* decorated;
    };
    const Case cases[] = {
        {5, "5", "$5 K"},
        {999, "999", "$999 K"},
        {1000, "1000", "$1,000 K"},
        {123456, "123456", "$123,456 K"},
        {1234567, "1234567", "$1,234,567 K"},
        {-42000, "-42000", "$-42,000 K"},
    };
    const StringC prefix("$");
    const StringC suffix(" K");
    for (const Case& c : cases) {
        NumberString number(c.value);
        // Replaces the grouped text made by the constructor with plain digits; the stored value
        // stays as it was.
        number.AssignCString(c.plain);
        number.Decorate(&prefix, &suffix);
        EXPECT_TRUE(number.EqualsText(c.decorated)) << number.Chars();
        EXPECT_EQ(number.GetValue(), c.value);
    }
}

TEST(NumberStringTest, DecorateDoesNotRegroupAGroupedText) {
    NumberString number(1234567);
    // The cast picks the StringC overload, since two bare nullptr arguments would fit the TextSpan
    // one equally well.
    number.Decorate(static_cast<const StringC*>(nullptr), nullptr);
    EXPECT_TRUE(number.EqualsText("1,234,567")) << number.Chars();
}

TEST(NumberStringTest, DecorateTakesSpansAndMissingSides) {
    NumberString number(2500);
    // The length of 8 ends the span before the exclamation mark, so the result shows that Decorate
    // goes by the length and not by the terminator.
    TextSpan credits(" credits!", 8);
    number.Decorate(nullptr, &credits);
    EXPECT_TRUE(number.EqualsText("2,500 credits")) << number.Chars();
    EXPECT_EQ(number.GetCapacity(), StringC::CapacityFor(number.GetLength()));

    NumberString other(-7);
    TextSpan open("(", 1);
    other.Decorate(&open, nullptr);
    EXPECT_TRUE(other.EqualsText("(-7")) << other.Chars();
}

TEST(NumberStringTest, DecorateStopsAtTheLengthLimit) {
    ClearRecentReports();
    StringC huge('p', StringC::kMaxLength);
    NumberString number(12);
    number.Decorate(&huge, nullptr);
    // The prefix alone fills the string to its limit, so the text is cut there and one Assert is
    // reported.
    EXPECT_EQ(number.GetLength(), StringC::kMaxLength);
    EXPECT_EQ(CountRecentReports(ReportType::Assert), 1);
}

}  // namespace
