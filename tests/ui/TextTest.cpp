// Text editing: the edit buffer's rules, the editable text field and the one-line entry, with the
// keyboard through the command chain.
#include <gtest/gtest.h>

#include "ControlFixture.h"
#include "ui/ClickLabel.h"
#include "ui/ControlEvents.h"
#include "ui/KeyCodes.h"
#include "ui/Modifiers.h"
#include "ui/TextEditBuffer.h"
#include "ui/TextEntry.h"
#include "ui/Textpane.h"

namespace {

TEST(TextEditBufferTest, EditsFollowTheCaretAndTheSelection) {
    struct Case {
        const char* what;
        void (*edit)(TextEditBuffer&);
        const char* text;
        int32_t caret;
    };
    // Every case starts from "hello world" with the caret at the end.
    const Case cases[] = {
        {"type", [](TextEditBuffer& b) { b.Insert("!"); }, "hello world!", 12},
        {"backspace", [](TextEditBuffer& b) { b.Backspace(); }, "hello worl", 10},
        {"delete at the end", [](TextEditBuffer& b) { b.Delete(); }, "hello world", 11},
        {"backspace at 0", [](TextEditBuffer& b) { b.SetCaret(0, false); b.Backspace(); }, "hello world", 0},
        {"delete inside", [](TextEditBuffer& b) { b.SetCaret(5, false); b.Delete(); }, "helloworld", 5},
        {"typing replaces the selection",
         [](TextEditBuffer& b) { b.SetCaret(0, false); b.SetCaret(5, true); b.Insert("J"); }, "J world", 1},
        {"shift-left selects, backspace removes it",
         [](TextEditBuffer& b) { for (int i = 0; i < 5; ++i) b.MoveLeft(true); b.Backspace(); }, "hello ", 6},
        {"left collapses a selection to its start",
         [](TextEditBuffer& b) { b.SelectAll(); b.MoveLeft(false); b.Insert(">"); }, ">hello world", 1},
        {"home and end", [](TextEditBuffer& b) { b.MoveHome(false); b.Insert("["); b.MoveEnd(false); b.Insert("]"); },
         "[hello world]", 13},
        {"undo", [](TextEditBuffer& b) { b.Insert("xyz"); b.Undo(); }, "hello world", 11},
    };
    for (const Case& c : cases) {
        TextEditBuffer buffer(100, false);
        buffer.SetText("hello world");
        c.edit(buffer);
        EXPECT_EQ(buffer.GetText(), c.text) << c.what;
        EXPECT_EQ(buffer.GetCaret(), c.caret) << c.what;
    }
}

TEST(TextEditBufferTest, TheFieldHoldsEveryCharacterUpToItsMaximumAndNoMore) {
    TextEditBuffer buffer(5, false);
    for (char c : std::string("abcdefg")) buffer.Insert(std::string(1, c));
    EXPECT_EQ(buffer.GetText(), "abcde") << "a full field keeps its last character";
    Clipboard::SetText("XYZ");
    buffer.SetCaret(2, false);
    EXPECT_FALSE(buffer.Paste()) << "nothing fits";
    buffer.SetCaret(1, false);
    buffer.SetCaret(3, true);
    EXPECT_TRUE(buffer.Paste());
    EXPECT_EQ(buffer.GetText(), "aXYde") << "a paste fills the room the selection leaves";
    buffer.SetText("line one\r\nline two");
    EXPECT_EQ(buffer.GetText(), "line ") << "cut to the maximum; a one-line field has no breaks";
}

TEST(TextEditBufferTest, CutCopyAndPasteGoThroughTheClipboard) {
    Clipboard::Clear();
    TextEditBuffer buffer(100, true);
    buffer.SetText("alpha\nbeta");
    buffer.SetCaret(0, false);
    buffer.MoveDown(true);
    EXPECT_EQ(buffer.GetSelectedText(), "alpha\n");
    EXPECT_TRUE(buffer.Cut());
    EXPECT_EQ(buffer.GetText(), "beta");
    EXPECT_EQ(Clipboard::GetText(), "alpha\n");
    buffer.MoveEnd(false);
    EXPECT_TRUE(buffer.Paste());
    EXPECT_EQ(buffer.GetText(), "betaalpha\n");
    buffer.SelectAll();
    buffer.Copy();
    EXPECT_EQ(Clipboard::GetText(), "betaalpha\n");
}

TEST(KeyCodesTest, PrintableCodesAreTheCharacterBytes) {
    EXPECT_FALSE(keys::IsPrintable(31));
    EXPECT_TRUE(keys::IsPrintable(32));
    EXPECT_TRUE(keys::IsPrintable(255));
    EXPECT_TRUE(keys::IsPrintable(-23)) << "byte 233, as a typed character arrives";
    EXPECT_FALSE(keys::IsPrintable(1000));
    EXPECT_EQ(keys::ToChar(-23), static_cast<char>(233));
    EXPECT_EQ(keys::ToUpperCase('q'), 'Q');
    EXPECT_EQ(keys::ToLowerCase('1'), '1');
}

// An editable field of at most 12 characters, a one-line entry, and a click label that gives
// the entry the keyboard.
const char* const kLayout = R"(
Window 900 0 0 640 480 1 1 0 "Text" {
	Textpane 901 20 20 200 22 1 1 12 1 2 255 0 0 5
	TextEntry 902 20 60 120 18 1 1 4 2 25 0
	ClickLabel 903 20 90 120 18 1 1 29900 6 4 0 2 14 0
	Textpane 904 300 20 200 80 1 1 200 0 2 255 0 0 5
}
)";

class TextTest : public ControlFixture {
protected:
    void SetUp() override {
        ControlFixture::SetUp();
        ASSERT_NE(Open(kLayout), nullptr);
        field_ = Find<Textpane>(901);
        entry_ = Find<TextEntry>(902);
        ASSERT_NE(field_, nullptr);
        ASSERT_NE(entry_, nullptr);
    }
    Textpane* field_ = nullptr;
    TextEntry* entry_ = nullptr;
};

TEST_F(TextTest, AClickGivesTheFieldTheKeyboardAndItTakesEveryCharacterThatFits) {
    Click(30, 30);
    ASSERT_TRUE(field_->HasKeyboard());
    EXPECT_TRUE(field_->WantsTextKeys());
    Type("Captain Kirk of the Enterprise");
    EXPECT_EQ(field_->GetText().Chars(), "Captain Kirk") << "all twelve characters";
    Key(KeyEvent::kBackspace);
    Key(KeyEvent::kHome, kModShift);
    ASSERT_TRUE(Cmnder::GetTargetCommander()->ObeyCommand(keys::kCutCommand, 0));
    EXPECT_EQ(field_->GetText().Chars(), "");
    EXPECT_EQ(Clipboard::GetText(), "Captain Kir");
    ASSERT_TRUE(Cmnder::GetTargetCommander()->ObeyCommand(keys::kPasteCommand, 0));
    ASSERT_TRUE(Cmnder::GetTargetCommander()->ObeyCommand(keys::kPasteCommand, 0));
    EXPECT_EQ(field_->GetText().Chars(), "Captain KirC") << "the second paste fills the field";
}

TEST_F(TextTest, ClickingPlacesTheCaretAndDraggingSelects) {
    field_->SetText(StringC("abcdef"));
    Click(22, 30);
    EXPECT_EQ(field_->GetBuffer().GetCaret(), 0);
    Press(22, 30);
    Drag(400, 30);
    Release(400, 30);
    EXPECT_EQ(field_->GetBuffer().GetSelectedText(), "abcdef");
    Key(keys::ToUpperCase('z'));
    EXPECT_EQ(field_->GetText().Chars(), "Z");
}

TEST_F(TextTest, ReturnBreaksALineInAManyLineFieldAndGoesUpTheChainInAOneLineField) {
    auto* notes = Find<Textpane>(904);
    Click(310, 30);
    ASSERT_TRUE(notes->HasKeyboard());
    Type("one");
    Key(KeyEvent::kReturn);
    Type("two");
    EXPECT_EQ(notes->GetText().Chars(), "one\ntwo");
    Click(30, 30);
    KeyEvent enter;
    enter.code = KeyEvent::kReturn;
    EXPECT_FALSE(field_->HandleKeyPress(enter)) << "nobody up the chain takes it here";
}

TEST_F(TextTest, TheEntryTypesTellsEveryKeyAndGivesTheKeyboardUpOnReturn) {
    EventLog log;
    entry_->AddListener(&log);
    Click(30, 65);
    ASSERT_TRUE(entry_->HasKeyboard());
    Type("Orv");
    Key(KeyEvent::kBackspace);
    Key(KeyEvent::kLeft);
    Key(KeyEvent::kDelete);
    EXPECT_EQ(entry_->GetText().Chars(), "O");
    Key(KeyEvent::kEnd);
    Key(KeyEvent::kBackspace);
    Key(KeyEvent::kBackspace);
    EXPECT_EQ(entry_->GetText().Chars(), "") << "backspace at 0 changes nothing";
    EXPECT_EQ(log.Messages(), std::vector<int32_t>(9, controls::kTextChanged)) << "but every key is told";
    Key(KeyEvent::kReturn);
    EXPECT_FALSE(entry_->HasKeyboard());
    EXPECT_EQ(Cmnder::GetTargetCommander(), app_->GetScreenWindow()) << "the keyboard goes to its superior";
}

TEST_F(TextTest, TheEntryKeepsTheEndOfALongTextInSightAndASecondClickGivesTheKeyboardUp) {
    Click(30, 65);
    Type("A name much longer than the entry is wide");
    // The end of the text is drawn at the frame's right edge: the last columns hold text pixels.
    bool inkAtRight = false;
    for (int32_t y = 60; y < 78; ++y) {
        for (int32_t x = 120; x < 140; ++x) inkAtRight = inkAtRight || Pixel(x, y) == 25;
    }
    EXPECT_TRUE(inkAtRight);
    Click(30, 65);
    EXPECT_FALSE(entry_->HasKeyboard());
}

TEST_F(TextTest, AClickLabelGivesTheEntryTheKeyboardAndIsCancelledByReleasingOutside) {
    auto* label = Find<ClickLabel>(903);
    label->AddListener(entry_);
    EventLog log;
    label->AddListener(&log);
    Press(30, 100);
    Release(400, 300);
    EXPECT_TRUE(log.events.empty()) << "released outside";
    EXPECT_FALSE(entry_->HasKeyboard());
    Click(30, 100);
    EXPECT_EQ(log.Messages(), std::vector<int32_t>{controls::kTextChanged});
    EXPECT_TRUE(entry_->HasKeyboard());
}

TEST_F(TextTest, ADisabledEntryAnswersKeysWithNo) {
    Click(30, 65);
    entry_->Enable(false);
    KeyEvent key;
    key.code = 'a';
    EXPECT_FALSE(entry_->HandleKeyPress(key));
    EXPECT_EQ(entry_->GetText().Chars(), "");
}

}  // namespace
