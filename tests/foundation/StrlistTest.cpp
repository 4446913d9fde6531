/*
 * Tests Strlist, which packs its strings into one run of entries, each a 16-bit length followed by
 * the characters. Lists are filled by AddString, from a binary record or from designer text, then
 * read back through a TextSpan by index or by stepping to the next entry. The record starts with a
 * 16-bit count and a 16-bit total of the entry bytes, and reading must find the two in agreement
 * with the entries. Tests that use the class registry reset it before and after, since it is
 * shared state.
 */
#include "foundation/Strlist.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/ClassRegistry.h"
#include "foundation/FormatException.h"
#include "foundation/MemoryStream.h"
#include "foundation/Report.h"
#include "foundation/StringC.h"
#include "foundation/TextInStream.h"

namespace {

// Taking ints lets a test mix numbers and character literals in one list; each value is cut to a
// byte.
std::vector<uint8_t> Bytes(std::initializer_list<int> values) {
    std::vector<uint8_t> bytes;
    for (int value : values) bytes.push_back(static_cast<uint8_t>(value));
    return bytes;
}

std::vector<std::string> Strings(const Strlist& list) {
    std::vector<std::string> strings;
    for (int i = 0; i < list.GetCount(); ++i) {
        TextSpan span;
        list.GetString(span, i);
        strings.emplace_back(span.Chars());
    }
    return strings;
}

void AddStrings(Strlist& list, std::initializer_list<const char*> strings) {
    for (const char* text : strings) list.AddString(StringC(text));
}

}  // namespace

TEST(StrlistTest, RecordPacksTheStringsBackToBack) {
    Strlist list;
    AddStrings(list, {"ab", "xyz"});
    // (2 + 2) + (2 + 3) = 9: the length fields count towards the total. The stream size of 13 adds
    // the 4 bytes of count and total.
    EXPECT_EQ(list.GetTotal(), 9);
    MemoryStream stream;
    list.Write(stream);
    EXPECT_EQ(stream.GetBytes(), Bytes({0x02, 0x00, 0x09, 0x00, 0x02, 0x00, 'a', 'b', 0x03, 0x00, 'x', 'y', 'z'}));
    EXPECT_EQ(list.GetStreamSize(), 13);
}

TEST(StrlistTest, GetStringAndNextStringWalkTheEntries) {
    ClearRecentReports();
    Strlist list;
    AddStrings(list, {"ab", "", "xyz"});
    TextSpan span;
    ASSERT_TRUE(list.GetString(span, 2));
    EXPECT_EQ(span.Chars(), "xyz");
    // With three strings, index 3 is the first invalid one.
    EXPECT_FALSE(list.GetString(span, 3));
    EXPECT_EQ(span.Chars(), "xyz");  // left as it was
    EXPECT_EQ(CountRecentReports(ReportType::Assert), 1);

    // NextString finds its place from the span itself, so the span must first be set on an entry
    // of this list. An empty string is still an entry and does not end the walk.
    list.GetString(span, 0);
    ASSERT_TRUE(list.NextString(span));
    EXPECT_EQ(span.GetLength(), 0);
    ASSERT_TRUE(list.NextString(span));
    EXPECT_EQ(span.Chars(), "xyz");
    EXPECT_FALSE(list.NextString(span));

    TextSpan foreign("elsewhere", 9);
    EXPECT_FALSE(list.NextString(foreign));
    EXPECT_FALSE(Strlist().NextString(foreign));
}

TEST(StrlistTest, RegisteredListRoundTripsThroughAStream) {
    ResetClassRegistry();
    RegisterClass<Strlist>(Strlist::kClassId);
    Strlist list;
    // A length of 300 needs both bytes of the length field.
    AddStrings(list, {"Sol", "", "Alpha Centauri", std::string(300, 'q').c_str()});
    MemoryStream stream;
    WriteObject(stream, list);
    stream.Seek(0);
    std::unique_ptr<Persistent> read = ReadObject(stream);
    auto* copy = dynamic_cast<Strlist*>(read.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(Strings(*copy), Strings(list));
    EXPECT_EQ(copy->GetTotal(), list.GetTotal());
    ResetClassRegistry();
}

TEST(StrlistTest, InconsistentRecordsThrow) {
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    // In turn: the entries use 9 bytes, not 10; the second entry ends at 9, past a total of 8;
    // five strings need at least 10 bytes for their lengths alone; the header is consistent but
    // the stream ends two characters early.
    const std::vector<Case> cases = {
        {"total larger than the entries", Bytes({2, 0, 10, 0, 2, 0, 'a', 'b', 3, 0, 'x', 'y', 'z'})},
        {"entry beyond the total", Bytes({2, 0, 8, 0, 2, 0, 'a', 'b', 3, 0, 'x', 'y', 'z'})},
        {"more strings than the total can hold", Bytes({5, 0, 4, 0, 0, 0, 0, 0})},
        {"record cut short", Bytes({2, 0, 9, 0, 2, 0, 'a', 'b', 3, 0, 'x'})},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        MemoryStream stream(test.bytes);
        Strlist list;
        AddStrings(list, {"kept"});
        EXPECT_THROW(list.Read(stream), FormatException);
        // A failed Read must leave the former contents untouched.
        EXPECT_EQ(Strings(list), std::vector<std::string>{"kept"});
    }
}

// The builder reads lists from text; the game reads them from records: both must agree.
TEST(StrlistTest, ListReadFromTextEqualsTheListReadFromItsRecord) {
    const std::string text =
        "4\t@ number words\r\n"
        "one\ttwo\r\n"
        "three and a half\n"
        "~ the last one\r\n"
        "four\r\n";
    MemoryStream inner(text.data(), static_cast<int32_t>(text.size()));
    TextInStream fields(&inner);
    Strlist fromText;
    fromText.ReadText(fields);
    EXPECT_EQ(Strings(fromText), (std::vector<std::string>{"one", "two", "three and a half", "four"}));

    MemoryStream record;
    fromText.Write(record);
    record.Seek(0);
    Strlist fromRecord;
    fromRecord.Read(record);
    EXPECT_EQ(Strings(fromRecord), Strings(fromText));
    // Read consumes exactly what Write produced, so a following record would start in the right
    // place.
    EXPECT_TRUE(record.IsEof());
}

TEST(StrlistTest, TextCountMustBeOneTo149) {
    // 0 and 150 lie just outside the accepted range, and "abc" is no number at all.
    for (const char* count : {"0\t", "150\t", "abc\t"}) {
        SCOPED_TRACE(count);
        MemoryStream inner(count, static_cast<int32_t>(std::string(count).size()));
        TextInStream fields(&inner);
        Strlist list;
        EXPECT_THROW(list.ReadText(fields), FormatException);
    }
}

TEST(StrlistTest, StringThatWouldOverflowTheTotalIsNotAdded) {
    ClearRecentReports();
    Strlist list;
    StringC big('x', StringC::kMaxLength);
    EXPECT_EQ(list.AddString(big), 1);
    EXPECT_EQ(list.AddString(big), 2);
    // Two strings of the greatest length, 32758, make 2 * 32760 = 65520. Another 2 + 20 would give
    // 65542, more than the 16-bit total can hold, so the count returned stays at 2.
    EXPECT_EQ(list.AddString(StringC('y', 20)), 2);
    EXPECT_EQ(CountRecentReports(ReportType::Assert), 1);
    EXPECT_EQ(list.GetTotal(), 2 * (2 + StringC::kMaxLength));
}
