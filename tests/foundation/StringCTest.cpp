/*
 * Exercises StringC, a counted, zero-terminated string held in a heap block, by calling its
 * operations and comparing text, block capacity and block address with worked-out values. Bad
 * positions and counts are not fatal: the string clips them and files an assert report. The tests
 * therefore check the resulting text and the number of reports together. That report list is
 * shared by the whole process, so the fixture empties it before each test, and loops over case
 * tables empty it again for each case whose reports they count.
 */
#include "foundation/StringC.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "foundation/CommaNumber.h"
#include "foundation/Report.h"
#include "foundation/TextSpan.h"

// Lets gtest show the text when an expectation fails. It stands in the global namespace beside
// StringC because gtest finds it by argument-dependent lookup; inside the unnamed namespace below
// it would not be found.
void PrintTo(const StringC& string, std::ostream* out) { *out << '"' << string.Chars() << '"'; }

namespace {

class StringCTest : public ::testing::Test {
protected:
    void SetUp() override { ClearRecentReports(); }
    static int Asserts() { return CountRecentReports(ReportType::Assert); }
};

TEST_F(StringCTest, NewStringHasNoBlockAndReadsAsEmpty) {
    StringC string;
    EXPECT_EQ(string.GetText(), nullptr);
    EXPECT_EQ(string.GetLength(), 0);
    EXPECT_EQ(string.GetCapacity(), 0);
    EXPECT_TRUE(string.EqualsText(""));
    EXPECT_TRUE(string.EqualsText(nullptr));
    EXPECT_FALSE(StringDiffersFromText(string, ""));
    EXPECT_EQ(string.Chars(), "");
    // Both calls must cope with a string that has no block, and neither may allocate one.
    string.Clear().Remove(0, 0);
    EXPECT_EQ(string.GetText(), nullptr);
}

// An empty source still gives the target a block, unlike default construction, so GetText turns
// from null into a real empty string.
TEST_F(StringCTest, AssigningEmptySourceTakesSmallestBlock) {
    StringC empty;
    StringC string;
    string.AssignString(empty);
    ASSERT_NE(string.GetText(), nullptr);
    EXPECT_STREQ(string.GetText(), "");
    EXPECT_EQ(string.GetCapacity(), 8);
    EXPECT_EQ(Asserts(), 0);
}

TEST_F(StringCTest, BlockSizeFollowsCapacityRule) {
    struct Case {
        int length;
        int capacity;
    };
    // Each pair fits one rule: length plus 6, rounded up to a multiple of 4. Length 2 gives 8 and
    // stays at 8, length 3 gives 9 and becomes 12, and length 32758 gives exactly 32764.
    const Case cases[] = {{1, 8},   {2, 8},     {3, 12},    {6, 12},       {7, 16},
                          {8, 16},  {16, 24},   {100, 108}, {32758, 32764}};
    for (const Case& c : cases) {
        StringC string('x', c.length);
        EXPECT_EQ(string.GetLength(), c.length);
        EXPECT_EQ(string.GetCapacity(), c.capacity) << "length " << c.length;
        EXPECT_EQ(string.GetText()[c.length], '\0');
    }
    EXPECT_EQ(Asserts(), 0);
}

// A block is kept while the new length is below its capacity, which leaves room for the
// terminator. At 12 characters a block of 12 is full, so a new one of 12 + 6 = 18, rounded up to
// 20, is taken. Assigning a shorter text later keeps the 20.
TEST_F(StringCTest, BlockIsReusedUntilLengthReachesCapacityAndNeverShrinks) {
    StringC string("abc");
    ASSERT_EQ(string.GetCapacity(), 12);
    const char* block = string.GetText();
    string.AppendCString("defgh");  // length 8 < 12
    EXPECT_EQ(string.GetText(), block);
    EXPECT_EQ(string, "abcdefgh");

    string.AssignCString("abc").AppendCString("123456789");  // length 12 reaches 12
    EXPECT_EQ(string.GetCapacity(), 20);
    EXPECT_EQ(string, "abc123456789");

    string.AssignCString("z");
    EXPECT_EQ(string.GetCapacity(), 20);
    EXPECT_EQ(string, "z");
}

TEST_F(StringCTest, AppendingOneCharacterAtATimeGrowsByEightBytes) {
    StringC string;
    std::vector<int> capacities;
    for (int i = 0; i < 40; ++i) {
        string.AppendChar(static_cast<char>('a' + i % 26));
        // Records a capacity only when it changes. A new block comes when the length reaches the
        // old capacity: at 8 the rule gives 14, rounded to 16, and at 40 it gives 46, rounded to
        // 48.
        if (capacities.empty() || string.GetCapacity() != capacities.back()) {
            capacities.push_back(string.GetCapacity());
        }
    }
    EXPECT_EQ(capacities, (std::vector<int>{8, 16, 24, 32, 40, 48}));
    EXPECT_EQ(string.GetLength(), 40);
}

TEST_F(StringCTest, SubstringAssignmentClipsToTheSource) {
    struct Case {
        int len;
        int pos;
        const char* expected;
        int asserts;
    };
    // Length comes before position here. A position equal to the source length (6) is valid and
    // yields an empty text without a report, while 7 is reported. A negative position is clipped
    // to 0, so {3, -1} still yields three characters.
    const Case cases[] = {
        {3, 2, "cde", 0},
        {StringC::kAllRest, 4, "ef", 0},
        {StringC::kAllRest, 6, "", 0},
        {2, 7, "", 1},   // position beyond the source
        {0, 1, "", 1},   // nothing asked for
        {-5, 1, "", 1},
        {3, -1, "abc", 1},
    };
    const StringC source("abcdef");
    for (const Case& c : cases) {
        ClearRecentReports();
        StringC fromText;
        fromText.AssignCSubstring("abcdef", c.len, c.pos);
        EXPECT_EQ(fromText, c.expected) << c.len << "," << c.pos;
        EXPECT_EQ(Asserts(), c.asserts) << c.len << "," << c.pos;

        ClearRecentReports();
        // Starts with old text so that the cases with an empty result prove the former contents
        // are replaced, not left behind.
        StringC fromString("old text");
        fromString.AssignSubstring(source, c.len, c.pos);
        EXPECT_EQ(fromString, c.expected) << c.len << "," << c.pos;
        EXPECT_EQ(Asserts(), c.asserts) << c.len << "," << c.pos;
    }
}

TEST_F(StringCTest, ConstructorsMatchTheirAssignments) {
    StringC copy(StringC("abcdef"), 2, 1);
    EXPECT_EQ(copy, "bc");
    EXPECT_EQ(StringC("abcdef", 3), "abc");
    EXPECT_EQ(StringC('-', 3), "---");
    EXPECT_EQ(StringC(CommaNumber(-4500)), "-4,500");
    TextSpan span("hello world", 5);
    EXPECT_EQ(StringC(span), "hello");
    StringC fill;
    fill.AssignChar('q');
    EXPECT_EQ(fill, "q");
    fill.AssignFill('q', 0);
    EXPECT_EQ(fill, "");
    // The one report comes from AssignFill with a count of 0; assigning nothing by count is
    // reported, whereas AppendFill with such a count is silent.
    EXPECT_EQ(Asserts(), 1);
}

TEST_F(StringCTest, CopiesAreDeepAndMovesEmptyTheSource) {
    StringC original("fleet");
    StringC copy(original);
    StringC assigned;
    assigned = original;
    // Changing each copy in turn would show up in the original if they shared a block.
    copy.AppendChar('s');
    assigned.ReplaceFill(0, 1, 'F', 1);
    EXPECT_EQ(original, "fleet");
    EXPECT_EQ(copy, "fleets");
    EXPECT_EQ(assigned, "Fleet");
    EXPECT_NE(copy.GetText(), original.GetText());

    StringC moved(std::move(copy));
    EXPECT_EQ(moved, "fleets");
    EXPECT_EQ(copy.GetText(), nullptr);  // NOLINT: checking the moved-from state
    EXPECT_EQ(copy.GetCapacity(), 0);
    // A moved-from string is back in the blockless state of a new one and can be used again.
    copy.AppendCString("again");
    EXPECT_EQ(copy, "again");
}

TEST_F(StringCTest, AppendAddsTheClippedSourceRange) {
    StringC string("$");
    string.AppendNumber(CommaNumber(1234567));
    EXPECT_EQ(string, "$1,234,567");

    // Takes "de" (two characters from position 1) and then "ij" (the rest from position 2).
    string.AssignCString("ab").AppendSubstring(StringC("cdef"), 2, 1).AppendCSubstring("ghij", StringC::kAllRest, 2);
    EXPECT_EQ(string, "abdeij");
    // The octal escape ends after three digits, so the literal holds '1', a zero byte and '2'. The
    // explicit count carries the zero byte through, giving 6 + 3 + 2 + 3 = 14 characters.
    string.AppendFill('.', 3).AppendSpan(TextSpan("xyz", 2)).AppendBytes("1\0002", 3);
    EXPECT_EQ(string.Chars(), std::string_view("abdeij...xy1\0002", 14));
    EXPECT_EQ(Asserts(), 0);

    // A count of 0 or less appends nothing and takes no block.
    StringC empty;
    empty.AppendSubstring(StringC("abc"), 0, 0).AppendCSubstring("abc", -2, 0).AppendFill('x', -1);
    EXPECT_EQ(empty.GetText(), nullptr);
    EXPECT_EQ(Asserts(), 0);

    string.AssignCString("ab").AppendCSubstring("cd", 1, 5);
    EXPECT_EQ(string, "ab");
    EXPECT_EQ(Asserts(), 1);
}

TEST_F(StringCTest, InsertFillMovesTheTailInOrOutOfTheBlock) {
    StringC roomy("abcd");
    roomy.AppendCString("efghijk").Remove(7, 4);  // abcd in a block of 16
    const char* block = roomy.GetText();
    // The new length of 7 fits, so the tail "bcd" is shifted within the block and the address
    // stays the same.
    roomy.InsertFill(1, '-', 3);
    EXPECT_EQ(roomy, "a---bcd");
    EXPECT_EQ(roomy.GetText(), block);

    StringC tight("abcd");  // block of 12
    // 4 + 8 = 12 reaches the capacity of 12, so the head, the fill and the tail have to be put
    // together in a new block.
    tight.InsertFill(1, '-', 8);
    EXPECT_EQ(tight, "a--------bcd");
    EXPECT_EQ(tight.GetCapacity(), 20);
    EXPECT_EQ(Asserts(), 0);
}

TEST_F(StringCTest, InsertTakesSourcesAtAnyPosition) {
    StringC string("ace");
    // Each position refers to the result of the call before it: "ace" becomes "abce", then
    // "abcde", and then the number goes in front.
    string.InsertCSubstring(1, "bXY", 1).InsertSubstring(3, StringC("_d_"), 1, 1).InsertCommaNumber(0, CommaNumber(1000));
    EXPECT_EQ(string, "1,000abcde");
    EXPECT_EQ(Asserts(), 0);

    string.AssignCString("abc").InsertFill(9, '!', 1);  // beyond the end: clipped to the end
    EXPECT_EQ(string, "abc!");
    string.InsertFill(-3, '<', 1);
    EXPECT_EQ(string, "<abc!");
    EXPECT_EQ(Asserts(), 2);
}

TEST_F(StringCTest, ReplaceResizesAroundTheTail) {
    struct Case {
        int pos;
        int count;
        const char* with;
        const char* expected;
        int asserts;
    };
    // With {8, 1} the position is first clipped to 5, which leaves nothing to replace, so the
    // count is clipped to 0 as well: two reports. A count of -1 becomes 0 and the replacement
    // turns into a plain insertion.
    const Case cases[] = {
        {1, 2, "XYZ", "aXYZde", 0},
        {1, 3, "Q", "aQe", 0},
        {1, 2, "QR", "aQRde", 0},
        {0, 5, "", "", 0},
        {5, 0, "fg", "abcdefg", 0},
        {3, 9, "Z", "abcZ", 1},   // the replaced range is clipped to the end
        {8, 1, "Z", "abcdeZ", 2},  // so are the position and then the count
        {2, -1, "Z", "abZcde", 1},
    };
    for (const Case& c : cases) {
        ClearRecentReports();
        StringC string("abcde");
        string.ReplaceCSubstring(c.pos, c.count, c.with, StringC::kAllRest, 0);
        EXPECT_EQ(string, c.expected) << c.pos << "," << c.count << "," << c.with;
        EXPECT_EQ(Asserts(), c.asserts) << c.pos << "," << c.count << "," << c.with;

        StringC fromString("abcde");
        fromString.ReplaceSubstring(c.pos, c.count, StringC(c.with));
        EXPECT_EQ(fromString, c.expected);
    }
    ClearRecentReports();
    StringC string("total: N");
    string.ReplaceCommaNumber(7, 1, CommaNumber(25000)).ReplaceFill(0, 5, '*', 2);
    EXPECT_EQ(string, "**: 25,000");
    EXPECT_EQ(Asserts(), 0);
}

TEST_F(StringCTest, RemoveClipsTheCountToTheEnd) {
    struct Case {
        int count;
        int pos;
        const char* expected;
        int asserts;
    };
    // Remove takes the count first and the position second, the reverse of Replace. Removing 0 at
    // position 5, the end, is valid; position 9 costs two reports, one for the position and one
    // for the count.
    const Case cases[] = {
        {2, 1, "ade", 0}, {5, 0, "", 0},   {0, 5, "abcde", 0},
        {10, 3, "abc", 1}, {1, 9, "abcde", 2}, {-1, 2, "abcde", 1},
    };
    for (const Case& c : cases) {
        ClearRecentReports();
        StringC string("abcde");
        string.Remove(c.count, c.pos);
        EXPECT_EQ(string, c.expected) << c.count << "," << c.pos;
        EXPECT_EQ(Asserts(), c.asserts) << c.count << "," << c.pos;
        EXPECT_EQ(string.GetText()[string.GetLength()], '\0');
    }
}

// The source may lie in the very block being changed, so it must be read before it is overwritten,
// moved or freed.
TEST_F(StringCTest, OperationsMayTakeTheStringItselfAsSource) {
    StringC string("abcdef");
    string.AssignSubstring(string, 3, 2);
    EXPECT_EQ(string, "cde");

    // The first append makes 6 characters and fits the block of 12; the second makes 12 and does
    // not, so the old block must outlive the copy.
    string.AppendString(string).AppendString(string);  // the second one needs a new block
    EXPECT_EQ(string, "cdecdecdecde");

    string.AssignCString("abc");
    string.InsertSubstring(1, string);
    EXPECT_EQ(string, "aabcbc");
    // The source is a raw pointer to the final "bc" inside the string's own block, so the string
    // can't recognise it by comparing objects.
    string.ReplaceCSubstring(0, 2, string.GetText() + 4, 2, 0);
    EXPECT_EQ(string, "bcbcbc");
    string.AssignCString(string.GetText() + 1);
    EXPECT_EQ(string, "cbcbc");
    EXPECT_EQ(Asserts(), 0);
}

TEST_F(StringCTest, LengthStopsAtTheLimit) {
    StringC longest('x', StringC::kMaxLength);
    EXPECT_EQ(Asserts(), 0);
    longest.AppendChar('y');
    EXPECT_EQ(longest.GetLength(), StringC::kMaxLength);
    EXPECT_EQ(longest.GetCapacity(), 32764);
    EXPECT_EQ(Asserts(), 1);

    // Inserted characters give way; the tail is kept whole.
    longest.ReplaceFill(StringC::kMaxLength - 1, 1, 'E', 1).InsertFill(10, '-', 5);
    EXPECT_EQ(longest.GetLength(), StringC::kMaxLength);
    EXPECT_EQ(longest.Chars().back(), 'E');
    EXPECT_EQ(longest.Chars().find('-'), std::string_view::npos);

    std::string text(40000, 'z');
    StringC fromText(text.c_str());
    EXPECT_EQ(fromText.GetLength(), StringC::kMaxLength);
    StringC fill('q', 40000);
    EXPECT_EQ(fill.GetLength(), StringC::kMaxLength);
    fill.AppendString(fromText);
    EXPECT_EQ(fill.GetLength(), StringC::kMaxLength);
    EXPECT_EQ(fill.GetText()[StringC::kMaxLength], '\0');
    // Adds three to the two above: the long text, the long fill, and the append to a full string.
    EXPECT_EQ(Asserts(), 5);

    StringC small("abc");
    // 3 + INT32_MAX does not fit an int, so the count has to be limited without forming that sum.
    // It comes down to kMaxLength - 3, with "ab" before the fill and "c" after it.
    small.InsertFill(2, '+', INT32_MAX);
    EXPECT_EQ(small.GetLength(), StringC::kMaxLength);
    EXPECT_EQ(small.Chars().substr(0, 3), "ab+");
    EXPECT_EQ(small.Chars().back(), 'c');
}

TEST_F(StringCTest, ComparisonIsByBytes) {
    StringC string("Alpha");
    EXPECT_TRUE(string.EqualsText("Alpha"));
    EXPECT_FALSE(string.EqualsText("alpha"));
    EXPECT_FALSE(string.EqualsText("Alph"));
    EXPECT_FALSE(string.EqualsText("Alphas"));
    EXPECT_TRUE(StringDiffersFromText(string, "Beta"));
    StringC high;
    high.AssignBytes("\xE9t\xE9", 3);
    EXPECT_TRUE(high.EqualsText("\xE9t\xE9"));
    EXPECT_EQ(high, StringC("\xE9t\xE9"));
    StringC withNul;
    // The stored length counts, not the first zero byte: these 4 bytes differ from "ab" although a
    // C string comparison would call them equal.
    withNul.AssignBytes("ab\0c", 4);
    EXPECT_FALSE(withNul.EqualsText("ab"));
    EXPECT_FALSE(withNul == StringC("ab"));
}

TEST_F(StringCTest, ConcatenationLeavesBothSidesAlone) {
    StringC star("Sol");
    StringC suffix(" Prime");
    EXPECT_EQ(ConcatStrings(star, suffix), "Sol Prime");
    EXPECT_EQ(ConcatStringText(star, " II"), "Sol II");
    EXPECT_EQ(ConcatTextString("New ", star), "New Sol");
    EXPECT_EQ(ConcatTextString(nullptr, star), "Sol");
    EXPECT_EQ(star, "Sol");
    EXPECT_EQ(suffix, " Prime");
}

TEST_F(StringCTest, PascalFormHasLengthByteAndNoTerminator) {
    const StringC string("abcdef");
    uint8_t out[8];
    // The 0xEE filler reveals a write past the last character; out[4] is where a terminator would
    // land.
    std::memset(out, 0xEE, sizeof out);
    // Cutting to the maximum the caller asks for is silent. Cutting because the buffer is too
    // small, as in the next call, is reported.
    string.ToPascal(out, 3);
    EXPECT_EQ(out[0], 3);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(out + 1), 3), "abc");
    EXPECT_EQ(out[4], 0xEE);
    EXPECT_EQ(Asserts(), 0);

    std::memset(out, 0xEE, sizeof out);
    string.ToPascal(std::span<uint8_t>(out, 4), 255);  // room for three characters only
    EXPECT_EQ(out[0], 3);
    EXPECT_EQ(out[4], 0xEE);
    EXPECT_EQ(Asserts(), 1);

    StringC().ToPascal(out, 10);
    EXPECT_EQ(out[0], 0);
}

TEST_F(StringCTest, ReaderFillsAFreshBlockOfTheGivenLength) {
    StringC string("old contents that are long");
    // Here the old block is given up even though 3 characters would fit it, as the capacity of 12
    // shows. The span covers just the characters, and the terminator behind it is already set.
    std::span<char> chars = string.SetLengthForRead(3);
    ASSERT_EQ(chars.size(), 3u);
    EXPECT_EQ(string.GetCapacity(), 12);
    EXPECT_EQ(std::string(chars.data(), 3), std::string(3, '\0'));
    std::memcpy(chars.data(), "xyz", 3);
    EXPECT_EQ(string, "xyz");
    EXPECT_EQ(string.GetText()[3], '\0');

    EXPECT_EQ(string.SetLengthForRead(-1).size(), 0u);
    EXPECT_EQ(string.SetLengthForRead(40000).size(), static_cast<size_t>(StringC::kMaxLength));
    EXPECT_EQ(Asserts(), 2);
}

TEST_F(StringCTest, SpanViewsBorrowedCharacters) {
    const char entries[] = "OneTwo";
    TextSpan span;
    EXPECT_EQ(span.Set(entries + 3, 3), 3);
    // The same address proves that the span points into the caller's array, which must therefore
    // outlive it.
    EXPECT_EQ(span.GetChars(), entries + 3);
    StringC string("x");
    string.AssignSpan(span);
    EXPECT_EQ(string, "Two");
    EXPECT_EQ(span.Set(nullptr, 4), 0);
    string.AssignSpan(span);
    EXPECT_EQ(string, "");
}

}  // namespace
