/*
 * Checks that CommaNumber writes an int as text with a comma between groups of three digits,
 * returns the length without the terminator, and cuts the text to fit a small buffer.
 */
#include "foundation/CommaNumber.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "foundation/Report.h"

namespace {

TEST(CommaNumberTest, GroupsDigitsByThree) {
    struct Case {
        int32_t value;
        const char* text;
    };
    const Case cases[] = {
        {0, "0"},           {7, "7"},
        {999, "999"},       {1000, "1,000"},
        {-1, "-1"},         {-999, "-999"},
        {-1000, "-1,000"},  {123456, "123,456"},
        {1000000, "1,000,000"}, {-1234567, "-1,234,567"},
        {INT32_MAX, "2,147,483,647"}, {INT32_MIN, "-2,147,483,648"},
    };
    for (const Case& c : cases) {
        // The longest text is that of INT32_MIN, 14 characters, and the terminator needs one more.
        char out[CommaNumber::kTextSize];
        int length = CommaNumber(c.value).Format(out);
        EXPECT_STREQ(out, c.text);
        EXPECT_EQ(length, static_cast<int>(std::string(c.text).size()));
    }
}

TEST(CommaNumberTest, ShortBufferGetsWhatFits) {
    // Starts the count of reports from zero for the check below.
    ClearRecentReports();
    // Five characters and the terminator.
    char out[6];
    EXPECT_EQ(CommaNumber(1234567).Format(out), 5);
    EXPECT_STREQ(out, "1,234");
    EXPECT_EQ(CountRecentReports(ReportType::Assert), 1);
    EXPECT_EQ(CommaNumber(5).Format(std::span<char>()), 0);
}

}  // namespace
