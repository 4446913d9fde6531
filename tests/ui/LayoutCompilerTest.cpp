// The layout compiler: what it writes, what it refuses (with the line), and printing back.
#include <gtest/gtest.h>

#include <string>

#include "foundation/BuildException.h"
#include "foundation/FormatException.h"
#include "foundation/MemoryStream.h"
#include "ui/LayoutCompiler.h"
#include "ui/PaneClass.h"

namespace {

// Tests the layout compiler in both directions, text to record and record to text, against three
// small pane classes registered just for these tests. The field tables drive everything: they give
// the order and width of the values in the record, and the names used in refusals. The subpanes
// entry marks where nested panes go in the record, while in the text the braces come after the
// other fields. So a window's stored byte and name are written before its "{" in the text, but
// after all its subpanes in the record.
constexpr LayoutField kWindowFields[] = {
    {"subpanes", LayoutFieldType::Subpanes}, {"stored", LayoutFieldType::UInt8}, {"name", LayoutFieldType::String}};
constexpr LayoutField kBoxFields[] = {
    {"picture", LayoutFieldType::Int32}, {"sound", LayoutFieldType::UInt16}, {"style", LayoutFieldType::UInt8}};
constexpr LayoutField kGroupFields[] = {{"picture", LayoutFieldType::Int32}, {"subpanes", LayoutFieldType::Subpanes}};

class LayoutCompilerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The class registry is shared by the whole process, so it is emptied first to let these
        // ids and names stand alone, and reset again afterwards.
        ResetPaneClasses();
        RegisterPaneClass({8000, "Window", kWindowFields});
        RegisterPaneClass({8900, "Box", kBoxFields});
        RegisterPaneClass({8901, "Group", kGroupFields});
    }
    void TearDown() override { ResetPaneClasses(); }

    // Returns the refusal's text, which carries file and line. An accepted layout gives a marker
    // string instead, so a table case that should fail shows up as a plain mismatch.
    static std::string Refusal(const std::string& text) {
        try {
            LayoutCompiler::CompileText(text, "test.lay");
        } catch (const BuildException& e) {
            EXPECT_STREQ(e.GetMessage(), LayoutCompiler::kBadLayout);
            return e.GetName();
        }
        return "(accepted)";
    }
};

// Mixes the freedoms of the format: tabs or spaces between values, comments after "@" or "~",
// escaped quotes, a negative number, and a class given by its number, 8901, instead of its name
// Group.
const char* const kGood =
    "@ a window with a box, and a group holding one more box\n"
    "Window\t1000\t0 0 640 480\t1 1\t0 \"Start \\\"screen\\\"\"\t{\t@ the window\n"
    "\tBox\t1001\t10 20 100 30\t1 0\t10005 30001 4\n"
    "\t8901\t1002\t200 200 200 100\t0 1\t0 {\n"
    "\t\tBox\t1003\t210 210 50 50\t1 1\t-1 0 0  ~ inside the group\n"
    "\t}\n"
    "}\n";

TEST_F(LayoutCompilerTest, CompilesTheRecordsTheClassesRead) {
    const LayoutCompiler::Compiled compiled = LayoutCompiler::CompileText(kGood, "good.lay");
    EXPECT_EQ(compiled.windowId, 1000);
    MemoryStream in(compiled.record);
    int32_t value = 0;
    int16_t count = 0;
    uint8_t byte = 0;
    // A pane starts with its class number, then id, left, top, width and height as 32-bit values,
    // then two flag bytes. For a window, the 16-bit count of subpanes follows at once.
    in.ReadInt(value);
    EXPECT_EQ(value, 8000);
    for (int32_t expected : {1000, 0, 0, 640, 480}) {
        in.ReadInt(value);
        EXPECT_EQ(value, expected);
    }
    in.ReadUChar(byte).ReadUChar(byte);
    in.ReadShort(count);
    EXPECT_EQ(count, 2) << "the compiler counts the subpanes";
    in.ReadInt(value);
    EXPECT_EQ(value, 8900);
    // The box: pane fields, then picture, sound (16 bits) and style (8 bits).
    for (int i = 0; i < 5; ++i) in.ReadInt(value);
    in.ReadUChar(byte);
    EXPECT_EQ(byte, 1);
    in.ReadUChar(byte);
    EXPECT_EQ(byte, 0);
    in.ReadInt(value);
    EXPECT_EQ(value, 10005);
    uint16_t sound = 0;
    in.ReadUShort(sound);
    EXPECT_EQ(sound, 30001);
    in.ReadUChar(byte);
    EXPECT_EQ(byte, 4);
    // The window's own fields come after its subpanes: the stored byte, then the name.
    const auto& bytes = compiled.record;
    // The stored byte 0, then the name's length as 16 bits with the low byte first: 14 for the
    // name with its quotes but without the backslashes. The explicit 3 is needed because the
    // literal starts with a zero byte, which would otherwise end the string at once.
    EXPECT_EQ(std::string(bytes.end() - 17, bytes.end() - 14), std::string("\x00\x0e\x00", 3));
    EXPECT_EQ(std::string(bytes.end() - 14, bytes.end()), "Start \"screen\"");
}

TEST_F(LayoutCompilerTest, PrintsARecordBackAsTextThatCompilesToTheSameBytes) {
    const LayoutCompiler::Compiled compiled = LayoutCompiler::CompileText(kGood, "good.lay");
    const std::string text = LayoutCompiler::PrintView(compiled.record);
    // The printed form is uniform: tabs throughout, no comments, and the name Group where the
    // source had 8901. It therefore differs from the source text, and only the records can be
    // compared.
    EXPECT_EQ(text,
              "Window\t1000\t0\t0\t640\t480\t1\t1\t0\t\"Start \\\"screen\\\"\"\t{\n"
              "\tBox\t1001\t10\t20\t100\t30\t1\t0\t10005\t30001\t4\n"
              "\tGroup\t1002\t200\t200\t200\t100\t0\t1\t0\t{\n"
              "\t\tBox\t1003\t210\t210\t50\t50\t1\t1\t-1\t0\t0\n"
              "\t}\n"
              "}\n");
    EXPECT_EQ(LayoutCompiler::CompileText(text, "printed.lay").record, compiled.record);
}

TEST_F(LayoutCompilerTest, RefusesBadLayoutsNamingFileAndLine) {
    // Each refusal is the start of the expected message. The line named is where the fault lies:
    // blank lines count, and an unclosed "{" is reported at the line that opened it, not at the
    // end. Frames must stay inside 640 by 480, so a box at 600 that is 41 wide reaches 641 and is
    // refused.
    const struct {
        const char* text;
        const char* refusal;
    } cases[] = {
        {"Window 1 0 0 640 480 1 1 0 \"w\" {\n Box 2 0 0 10 10 1 1 5 5\n}\n", "test.lay:2: Box is missing its field style"},
        {"Window 1 0 0 640 480 1 1 0 \"w\" {\n Box 2 0 0 10 10 1 1 5 5 5 5\n}\n", "test.lay:2: an extra field"},
        {"Window 1 0 0 640 480 1 1 0 \"w\" {\n Knob 2 0 0 10 10 1 1\n}\n", "test.lay:2: unknown pane class Knob"},
        {"Window 1 0 0 640 480 1 1 0 \"w\" {\n 8999 2 0 0 10 10 1 1\n}\n", "test.lay:2: unknown pane class 8999"},
        {"Window 1 0 0 640 480 1 1 0 \"w\" {\n Box 2 0 0 10 10 1 1 5 5 5\n\n Box 2 0 0 10 10 1 1 5 5 5\n}\n",
         "test.lay:4: pane id 2 is used twice"},
        {"Window 1 0 0 640 480 1 1 0 \"w\" {\n Box 1 0 0 10 10 1 1 5 5 5\n}\n", "test.lay:2: pane id 1 is used twice"},
        {"Window 1 0 0 640 480 1 1 0 \"w\" {\n Box 2 600 0 41 10 1 1 5 5 5\n}\n", "test.lay:2: the frame (600, 0, 41 x 10)"},
        {"Window 1 0 0 640 480 1 1 0 \"w\" {\n Box 2 0 -1 10 10 1 1 5 5 5\n}\n", "test.lay:2: the frame"},
        {"Window 1 0 0 640 481 1 1 0 \"w\" {\n}\n", "test.lay:1: the frame"},
        {"Window 1 0 0 640 480 1 1 0 \"w\" {\n Box 2 0 0 10 10 1 1 5 65536 5\n}\n", "test.lay:2: field sound must lie in 0 to 65535"},
        {"Window 1 0 0 640 480 1 1 0 \"w\" {\n Box 2 0 0 10 10 2 1 5 5 5\n}\n", "test.lay:2: field visible must lie in 0 to 1"},
        {"Window 1 0 0 640 480 1 1 0 \"w\" {\n Box 2 0 0 10 10 1 1 \"5\" 5 5\n}\n", "test.lay:2: field picture takes a number"},
        {"Window 1 0 0 640 480 1 1 0 7 {\n}\n", "test.lay:1: field name takes a text"},
        {"Window 1 0 0 640 480 1 1 0 \"w\n}\n", "test.lay:1: a text without its closing quote"},
        {"Window 1 0 0 640 480 1 1 0 \"w\" {\n Box 2 0 0 10 10 1 1 5 5 5\n", "test.lay:1: the \"{\" of this line is never closed"},
        {"Window 1 0 0 640 480 1 1 0 \"w\" {\n}\n}\n", "test.lay:3: a second window"},
        {"Window 1 0 0 640 480 1 1 0 \"w\"\n", "test.lay:1: Window is a view"},
        {"Window 1 0 0 640 480 1 1 0 \"w\" {\n Box 2 0 0 10 10 1 1 5 5 5 {\n }\n}\n", "test.lay:2: Box holds no subpanes"},
        {"Box 2 0 0 10 10 1 1 5 5 5\n", "test.lay:1: the layout must begin with a Window"},
        {"@ nothing\n", "test.lay:1: no window"},
        {"Window 70000 0 0 640 480 1 1 0 \"w\" {\n}\n", "test.lay:1: a window id must lie in 0 to 65535"},
        {"Window 1 0 0 640 480 1 1 0 \"w\" {\n Box 2 0 0 10 10 1 1 5 5 5 # x\n}\n", "test.lay:2: unexpected character '#'"},
        {"Window 1 0 0 640 480 1 1 0 \"w\" {\n Box 2 0 0 10 10 1 1 99999999999999 5 5\n}\n", "test.lay:2: the number"},
    };
    for (const auto& c : cases) {
        const std::string refusal = Refusal(c.text);
        // rfind with position 0 can only match at the very start, so this is a test for a prefix;
        // whatever follows in the message may change freely.
        EXPECT_EQ(refusal.rfind(c.refusal, 0), 0u) << "layout:\n" << c.text << "refusal: " << refusal;
    }
}

TEST_F(LayoutCompilerTest, RefusesViewsNestedDeeperThanTheReaderAllows) {
    std::string text = "Window 1 0 0 640 480 1 1 0 \"w\" {\n";
    // Opens kMaxDepth + 1 groups inside the window, with ids from 10 up so that none repeats or
    // meets the window's 1.
    for (int depth = 0; depth <= LayoutCompiler::kMaxDepth; ++depth) text += "Group " + std::to_string(10 + depth) + " 0 0 1 1 1 1 0 {\n";
    // One brace more than there are groups, for the window itself. The text is balanced, so depth
    // is the only reason left to refuse it.
    for (int depth = 0; depth <= LayoutCompiler::kMaxDepth + 1; ++depth) text += "}\n";
    EXPECT_NE(Refusal(text).find("views nested too deep"), std::string::npos);
}

TEST_F(LayoutCompilerTest, PrintingRefusesARecordItCannotRead) {
    const LayoutCompiler::Compiled compiled = LayoutCompiler::CompileText(kGood, "good.lay");
    // Cut short anywhere, or with an unknown class, or a negative count: FormatException.
    for (size_t cut : {size_t{0}, size_t{3}, size_t{20}, compiled.record.size() - 1}) {
        // The cuts leave nothing at all, part of the class number, a pane that ends just before
        // its height, and a name that lacks its last character.
        std::vector<uint8_t> shorter(compiled.record.begin(), compiled.record.begin() + static_cast<long>(cut));
        EXPECT_THROW(LayoutCompiler::PrintView(shorter), FormatException) << cut;
    }
    std::vector<uint8_t> unknown = compiled.record;
    // Changes the low byte of the class number: 8000 is 0x1F40, so this makes it 8001, which is
    // not registered.
    unknown[0] = 0x41;
    EXPECT_THROW(LayoutCompiler::PrintView(unknown), FormatException);
    std::vector<uint8_t> negative = compiled.record;
    // The offset skips the class number (4), id and frame (20), two flags (2) and the count's low
    // byte (1). The count 2 turns into 0x8002, which is -32766 as a signed 16-bit value.
    negative[4 + 20 + 2 + 1] = 0x80;  // high byte of the window's subpane count
    EXPECT_THROW(LayoutCompiler::PrintView(negative), FormatException);
    std::vector<uint8_t> longer = compiled.record;
    // The window itself is still complete here, so only a check for leftover bytes can refuse it.
    longer.push_back(0);
    EXPECT_THROW(LayoutCompiler::PrintView(longer), FormatException) << "bytes after the window";
}

}  // namespace
