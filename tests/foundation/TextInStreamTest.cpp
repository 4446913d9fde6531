#include "foundation/TextInStream.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/FormatException.h"
#include "foundation/MemoryStream.h"
#include "foundation/StringC.h"

namespace {

MemoryStream Text(const std::string& text) { return MemoryStream(text.data(), static_cast<int32_t>(text.size())); }

std::vector<int32_t> ReadInts(const std::string& text, int count) {
    MemoryStream inner = Text(text);
    TextInStream stream(&inner);
    std::vector<int32_t> values(count);
    for (int32_t& value : values) stream.ReadInt(value);
    return values;
}

}  // namespace

TEST(TextInStreamTest, FieldsEndAtTabsAndEveryLineEnd) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<int32_t> values;
    };
    const std::vector<Case> cases = {
        {"tab and CR LF", "12\t34\r\n56", {12, 34, 56}},
        {"Unix line ends", "12\t34\n56\t78\n", {12, 34, 56, 78}},
        {"lone CR", "12\r34\r56", {12, 34, 56}},
        {"comment line before a field", "@ ships of the first fleet\r\n7\t8", {7, 8}},
        {"comment after a field's tab", "7\t~ the speed\r\n8\r\n", {7, 8}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(ReadInts(test.text, static_cast<int>(test.values.size())), test.values);
    }
}

TEST(TextInStreamTest, IntegerFieldsAreAMinusDigitsAndGroupingCommas) {
    struct Case {
        const char* field;
        int32_t value;
    };
    const std::vector<Case> cases = {
        {"1,500", 1500}, {"12,345,678", 12345678}, {" -42 ", -42}, {"0", 0},
        {"2147483647", INT32_MAX}, {"-2147483648", INT32_MIN},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.field);
        EXPECT_EQ(ReadInts(std::string(test.field) + "\t", 1), std::vector<int32_t>{test.value});
    }
}

// A character that is no part of a number would otherwise vanish and turn a typo into another
// number: "1.5" into 15, "+5abc" into 5, "abc" into 0.
TEST(TextInStreamTest, IntegerFieldsWithOtherCharactersAreRefused) {
    for (const char* field : {"1.5", "+5abc", "+5", "abc", "12x-3", "-", "1-2", "4 2", "1,50", ",500", "1,", "1,5000", "0x10",
                              "1234,567", "-1234,567", "12,3456"}) {
        SCOPED_TRACE(field);
        MemoryStream inner = Text(std::string(field) + "\t7\t");
        TextInStream stream(&inner);
        int32_t value = 0;
        try {
            stream.ReadInt(value);
            ADD_FAILURE() << "read as " << value;
        } catch (const FormatException& e) {
            EXPECT_STREQ(e.GetMessage(), TextInStream::kBadNumber);
        }
    }
}

// The builder names the line of the field that failed: where the field's text began.
TEST(TextInStreamTest, FieldPositionIsWhereTheFieldsTextBegins) {
    MemoryStream inner = Text("12\t@ comment\r\n34\n");
    TextInStream stream(&inner);
    int32_t value = 0;
    stream.ReadInt(value);
    EXPECT_EQ(stream.GetFieldPosition(), 0);
    stream.ReadInt(value);
    EXPECT_EQ(value, 34);
    EXPECT_EQ(stream.GetFieldPosition(), 14);
}

// A narrow field takes what its type holds, signed or not: a number past it would be taken as
// another (a homing of 128 as -128, unguided; an accuracy of -1 as 255).
TEST(TextInStreamTest, NarrowFieldsTakeTheirWidthAndRefuseWhatDoesNotFit) {
    MemoryStream inner = Text("255\t0\t65535\t-32768\t32767\t-128\t127\r\n");
    TextInStream stream(&inner);
    uint8_t byte = 0, zero = 1;
    uint16_t word = 0;
    int16_t lowest = 0, highest = 0;
    char low = 0, high = 0;
    stream.ReadUChar(byte).ReadUChar(zero).ReadUShort(word).ReadShort(lowest).ReadShort(highest).ReadChar(low).ReadChar(high);
    EXPECT_EQ(byte, 255);
    EXPECT_EQ(zero, 0);
    EXPECT_EQ(word, 65535);
    EXPECT_EQ(lowest, -32768);
    EXPECT_EQ(highest, 32767);
    EXPECT_EQ(low, -128);
    EXPECT_EQ(high, 127);

    const struct {
        const char* field;
        void (*read)(TextInStream&);
        const char* words;
    } refused[] = {
        {"256", [](TextInStream& s) { uint8_t v = 0; s.ReadUChar(v); }, "number 256 outside 0..255, the field's width"},
        {"-1", [](TextInStream& s) { uint8_t v = 0; s.ReadUChar(v); }, "number -1 outside 0..255, the field's width"},
        {"128", [](TextInStream& s) { char v = 0; s.ReadChar(v); }, "number 128 outside -128..127, the field's width"},
        {"-129", [](TextInStream& s) { char v = 0; s.ReadChar(v); }, "number -129 outside -128..127, the field's width"},
        {"32768", [](TextInStream& s) { int16_t v = 0; s.ReadShort(v); }, "number 32768 outside -32768..32767, the field's width"},
        {"-1", [](TextInStream& s) { uint16_t v = 0; s.ReadUShort(v); }, "number -1 outside 0..65535, the field's width"},
        {"2147483648", [](TextInStream& s) { int32_t v = 0; s.ReadInt(v); }, nullptr},
        {"99999999999999999999", [](TextInStream& s) { int32_t v = 0; s.ReadInt(v); }, nullptr},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.field);
        MemoryStream text = Text(std::string(c.field) + "\t");
        TextInStream fields(&text);
        try {
            c.read(fields);
            ADD_FAILURE() << "accepted";
        } catch (const FormatException& e) {
            if (c.words != nullptr) {
                EXPECT_EQ(e.GetWholeText(), c.words);
            }
        }
    }
}

TEST(TextInStreamTest, DoublesReadAtFullPrecision) {
    MemoryStream inner = Text("0.1\t-2.5\t .25 \t7\t3.\r\n");
    TextInStream stream(&inner);
    double tenth = 0, negative = 0, quarter = 0, whole = 0, point = 0;
    stream.ReadDouble(tenth).ReadDouble(negative).ReadRawDouble(quarter).ReadDouble(whole).ReadDouble(point);
    EXPECT_EQ(tenth, 0.1);
    EXPECT_EQ(negative, -2.5);
    EXPECT_EQ(quarter, 0.25);
    EXPECT_EQ(whole, 7.0);
    EXPECT_EQ(point, 3.0);
}

// A number field is read whole, in integer and decimal fields alike: letters, an empty field,
// trailing text or a second sign would otherwise be read as another number ("4o" as 4, "" and
// "--4" as 0, "1e3x" as 13, "1e3" as 1000: a decimal field takes no exponent). The refusal quotes the field and stands on the field's own line,
// also where a comment ends the line before it.
TEST(TextInStreamTest, NumberFieldsThatAreNotWholeNumbersAreRefusedOnTheirOwnLine) {
    struct Reader {
        const char* kind;
        void (*read)(TextInStream&);
    };
    const Reader readers[] = {
        {"integer", [](TextInStream& s) { int32_t v = 0; s.ReadInt(v); }},
        {"byte", [](TextInStream& s) { uint8_t v = 0; s.ReadUChar(v); }},
        {"decimal", [](TextInStream& s) { double v = 0; s.ReadDouble(v); }},
    };
    const std::string fields[] = {"4o", "", "  ", "1e3x", "1e3", "2.5E2", "-1e-3", "--4", "abc", "-", "4-", "1.5.2", "+4", "4 2", "inf"};
    const std::string before = "7\t@ first field\r\n";
    for (const Reader& reader : readers) {
        for (const std::string& field : fields) {
            SCOPED_TRACE(std::string(reader.kind) + " field \"" + field + "\"");
            MemoryStream inner = Text(before + field + "\t@ second field\r\n8\r\n");
            TextInStream stream(&inner);
            int32_t first = 0;
            stream.ReadInt(first);
            try {
                reader.read(stream);
                ADD_FAILURE() << "accepted";
            } catch (const FormatException& e) {
                EXPECT_STREQ(e.GetMessage(), TextInStream::kBadNumber);
                EXPECT_EQ(e.GetWholeText(), "\"" + field + "\" is not a number");
            }
            // Where line 2 begins, right after the first line's comment.
            EXPECT_EQ(stream.GetFieldPosition(), static_cast<int32_t>(before.size()));
        }
    }
}

TEST(TextInStreamTest, StringFieldsKeepSpaces) {
    MemoryStream inner = Text("Hello World\tNew Terra\r\n\tlast");
    TextInStream stream(&inner);
    StringC first, second, empty, last;
    stream.ReadString(first).ReadString(second).ReadString(empty).ReadString(last);
    EXPECT_TRUE(first.EqualsText("Hello World"));
    EXPECT_TRUE(second.EqualsText("New Terra"));
    EXPECT_EQ(empty.GetLength(), 0);
    EXPECT_TRUE(last.EqualsText("last"));
}

// A record with a missing field must not read as zeros.
TEST(TextInStreamTest, FieldAfterTheEndOfTheTextThrows) {
    MemoryStream inner = Text("5\r\n");
    TextInStream stream(&inner);
    int32_t value = 0;
    stream.ReadInt(value);
    EXPECT_EQ(value, 5);
    EXPECT_THROW(stream.ReadInt(value), FormatException);
    StringC text;
    EXPECT_THROW(stream.ReadString(text), FormatException);
}
