// Text editing: the edit buffer's rules, the editable text field and the one-line entry, with the
// keyboard through the command chain.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "ControlFixture.h"
#include "platform/sdl/SdlEvents.h"
#include "ui/ClickLabel.h"
#include "ui/ColumnText.h"
#include "ui/ControlEvents.h"
#include "ui/Command.h"
#include "ui/KeyCodes.h"
#include "ui/Modifiers.h"
#include "ui/TextEditBuffer.h"
#include "ui/TextEntry.h"
#include "ui/Textpane.h"

namespace {

TEST(TextEditBufferTest, EditsFollowTheCaretAndTheSelection) {
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas capture nothing; what they change
        // comes in through the parameter.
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
        // A new buffer for each case, so no caret, selection or undo step carries over. The false
        // makes it a one-line field.
        TextEditBuffer buffer(100, false);
        buffer.SetText("hello world");
        c.edit(buffer);
        EXPECT_EQ(buffer.GetText(), c.text) << c.what;
        // The caret counts characters from the start. Five steps left from 11 select "world" back
        // to 6, and removing it leaves the caret there. After "[" and "]" the text is 11 + 2 = 13
        // long, with the caret at its end.
        EXPECT_EQ(buffer.GetCaret(), c.caret) << c.what;
    }
}

TEST(TextEditBufferTest, TheFieldHoldsEveryCharacterUpToItsMaximumAndNoMore) {
    TextEditBuffer buffer(5, false);
    // Inserts one character at a time, as typing does. The field is full after "e"; "f" and "g"
    // are dropped and do not replace it.
    for (char c : std::string("abcdefg")) buffer.Insert(std::string(1, c));
    EXPECT_EQ(buffer.GetText(), "abcde") << "a full field keeps its last character";
    Clipboard::SetText("XYZ");
    // Without a selection a full field has no room at all, so the paste reports false instead of
    // pasting a part.
    buffer.SetCaret(2, false);
    EXPECT_FALSE(buffer.Paste()) << "nothing fits";
    buffer.SetCaret(1, false);
    // Selecting "bc" frees two places in a field of five, so "XY" goes in and the "Z" is cut off.
    buffer.SetCaret(3, true);
    EXPECT_TRUE(buffer.Paste());
    EXPECT_EQ(buffer.GetText(), "aXYde") << "a paste fills the room the selection leaves";
    buffer.SetText("line one\r\nline two");
    EXPECT_EQ(buffer.GetText(), "line ") << "cut to the maximum; a one-line field has no breaks";
}

TEST(TextEditBufferTest, CutCopyAndPasteGoThroughTheClipboard) {
    // The clipboard is shared by the whole program and can still hold another test's text.
    Clipboard::Clear();
    TextEditBuffer buffer(100, true);
    buffer.SetText("alpha\nbeta");
    buffer.SetCaret(0, false);
    // From the start of the first line down to the start of the second, the selection takes in the
    // line break as its sixth character.
    buffer.MoveDown(true);
    EXPECT_EQ(buffer.GetSelectedText(), "alpha\n");
    EXPECT_TRUE(buffer.Cut());
    EXPECT_EQ(buffer.GetText(), "beta");
    EXPECT_EQ(Clipboard::GetText(), "alpha\n");
    // After the cut "beta" is left. The paste goes in at its end, and the break comes along as the
    // text's last character.
    buffer.MoveEnd(false);
    EXPECT_TRUE(buffer.Paste());
    EXPECT_EQ(buffer.GetText(), "betaalpha\n");
    buffer.SelectAll();
    buffer.Copy();
    EXPECT_EQ(Clipboard::GetText(), "betaalpha\n");
}

// A text cut with an end to keep: the part before the end gives way first; a keep that does not
// end the text, or a width too narrow for it, falls back to the plain cut.
TEST(ColumnTextTest, ACutTextKeepsTheEndThatTellsItApart) {
    // Counts one unit for each character, so the widths in the table are simply numbers of
    // characters.
    const auto measure = [](const std::string& text) { return static_cast<int32_t>(text.size()); };
    const struct Case {
        const char* text;
        const char* keep;
        int32_t width;
        const char* shown;
    } cases[] = {
        {"Achernar Vey three", "three", 18, "Achernar Vey three"},  // fits whole
        {"Achernar Vey three", "three", 14, "Acher... three"},
        {"Achernar Vey one", "one", 14, "Acherna... one"},
        {"Achernar Vey three", "", 14, "Achernar Ve..."},
        {"Achernar Vey three", "Vey", 14, "Achernar Ve..."},  // not its end
        {"Achernar Vey three", "three", 10, "A... three"},
        {"Achernar Vey three", "three", 9, "three"},  // no letter of the head left: the end alone
        {"Achernar Vey three", "three", 4, "t..."},
    };
    // At width 14 the end "three" takes 5, the space before it 1 and the dots 3, which leaves 5
    // letters for the head: "Acher... three". At 10 one letter is left, and at 9 none, so the end
    // stands alone. The plain cut at 14 keeps 11 characters and the dots.
    for (const Case& c : cases) {
        EXPECT_EQ(ColumnText::Fitted(measure, c.text, c.keep, c.width), c.shown) << c.text << " in " << c.width;
    }
}

TEST(KeyCodesTest, PrintableCodesAreTheCharacterBytes) {
    EXPECT_FALSE(keys::IsPrintable(31));
    EXPECT_TRUE(keys::IsPrintable(32));
    EXPECT_TRUE(keys::IsPrintable(255));
    // A char that is signed holds byte 233 as 233 - 256 = -23, so a negative code must count as a
    // character and not as a key without one.
    EXPECT_TRUE(keys::IsPrintable(-23)) << "byte 233, as a typed character arrives";
    EXPECT_FALSE(keys::IsPrintable(1000));
    // The cast on the expected side gives the same char value whether the platform's char is
    // signed or not.
    EXPECT_EQ(keys::ToChar(-23), static_cast<char>(233));
    EXPECT_EQ(keys::ToUpperCase('q'), 'Q');
    // Characters without a case come back unchanged.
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
    // The text is longer than the 12 characters the layout allows, so everything after "Kirk" is
    // dropped.
    Type("Captain Kirk of the Enterprise");
    EXPECT_EQ(field_->GetText().Chars(), "Captain Kirk") << "all twelve characters";
    Key(KeyEvent::kBackspace);
    // Home with Shift selects from the caret at the end back to the start, so the cut takes all 11
    // characters.
    Key(KeyEvent::kHome, kModShift);
    // The command goes to whichever commander holds the keyboard and not to field_ by name, so
    // this also checks that the click made the field the target.
    ASSERT_TRUE(Cmnder::GetTargetCommander()->ObeyCommand(commands::kCut, 0));
    EXPECT_EQ(field_->GetText().Chars(), "");
    EXPECT_EQ(Clipboard::GetText(), "Captain Kir");
    ASSERT_TRUE(Cmnder::GetTargetCommander()->ObeyCommand(commands::kPaste, 0));
    // The first paste puts 11 characters into the empty field. One place is left for the second,
    // which adds just its "C".
    ASSERT_TRUE(Cmnder::GetTargetCommander()->ObeyCommand(commands::kPaste, 0));
    EXPECT_EQ(field_->GetText().Chars(), "Captain KirC") << "the second paste fills the field";
}

TEST_F(TextTest, ClickingPlacesTheCaretAndDraggingSelects) {
    field_->SetText(StringC("abcdef"));
    // The field's frame starts at x 20, so x 22 is at the very left of the text, before its first
    // letter.
    Click(22, 30);
    EXPECT_EQ(field_->GetBuffer().GetCaret(), 0);
    Press(22, 30);
    // x 400 is far beyond the field's right edge at 220. The drag still reaches the end of the
    // text, which shows that the field follows the pointer outside its frame.
    Drag(400, 30);
    Release(400, 30);
    EXPECT_EQ(field_->GetBuffer().GetSelectedText(), "abcdef");
    // Typing replaces the selection, here the whole text.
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
    // The event is handed to the field directly because its answer matters: false says that
    // neither the field nor a commander above it used the key.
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
    // The backspace removes the "v", Left moves before the "r", and Delete removes that, leaving
    // "O".
    Key(KeyEvent::kBackspace);
    Key(KeyEvent::kLeft);
    Key(KeyEvent::kDelete);
    EXPECT_EQ(entry_->GetText().Chars(), "O");
    Key(KeyEvent::kEnd);
    Key(KeyEvent::kBackspace);
    Key(KeyEvent::kBackspace);
    EXPECT_EQ(entry_->GetText().Chars(), "") << "backspace at 0 changes nothing";
    // Three typed letters and six editing keys make nine events. The last backspace is among them
    // although it finds nothing to remove.
    EXPECT_EQ(log.Messages(), std::vector<int32_t>(9, controls::kTextChanged)) << "but every key is told";
    // The log is compared before this key, so the count of nine does not depend on what Return
    // sends.
    Key(KeyEvent::kReturn);
    EXPECT_FALSE(entry_->HasKeyboard());
    EXPECT_EQ(Cmnder::GetTargetCommander(), app_->GetScreenWindow()) << "the keyboard goes to its superior";
}

TEST_F(TextTest, TheEntryKeepsTheEndOfALongTextInSightAndASecondClickGivesTheKeyboardUp) {
    Click(30, 65);
    Type("A name much longer than the entry is wide");
    // The end of the text is drawn at the frame's right edge: the last columns hold text pixels.
    bool inkAtRight = false;
    // The entry spans x 20 to 140 and y 60 to 78. Twenty columns are searched because a letter or
    // a gap may fall anywhere at the edge; colour 25 is the entry's text colour.
    for (int32_t y = 60; y < 78; ++y) {
        for (int32_t x = 120; x < 140; ++x) inkAtRight = inkAtRight || Pixel(x, y) == 25;
    }
    EXPECT_TRUE(inkAtRight);
    Click(30, 65);
    EXPECT_FALSE(entry_->HasKeyboard());
}

TEST_F(TextTest, AClickLabelGivesTheEntryTheKeyboardAndIsCancelledByReleasingOutside) {
    auto* label = Find<ClickLabel>(903);
    // The entry reacts to the label because it is registered as its listener; the label itself
    // knows nothing of the keyboard it hands over.
    label->AddListener(entry_);
    EventLog log;
    label->AddListener(&log);
    Press(30, 100);
    // A press alone sends nothing: the label speaks when the button is released over it, so moving
    // away first takes the click back.
    Release(400, 300);
    EXPECT_TRUE(log.events.empty()) << "released outside";
    EXPECT_FALSE(entry_->HasKeyboard());
    Click(30, 100);
    EXPECT_EQ(log.Messages(), std::vector<int32_t>{controls::kTextChanged});
    EXPECT_TRUE(entry_->HasKeyboard());
}

TEST_F(TextTest, ADisabledEntryAnswersKeysWithNo) {
    Click(30, 65);
    // Disabled after the click, while it is in use, so that a refused key is due to its state. The
    // key is then passed directly, to see the answer as well as the unchanged text.
    entry_->Enable(false);
    KeyEvent key;
    key.code = 'a';
    EXPECT_FALSE(entry_->HandleKeyPress(key));
    EXPECT_EQ(entry_->GetText().Chars(), "");
}

// One key as SDL reports it under some keyboard layout: the key, the modifiers held (and the lock
// keys on), and the text the layout typed with it, if any.
struct Stroke {
    SDL_Keycode key;
    // The defaults let a test write a key that types nothing as just {SDLK_END}.
    uint16_t mods = KMOD_NONE;
    const char* text = nullptr;
};

// The keyboard through the real path: SDL's events turned into the window's events, then the
// main loop's passes (accelerators, dispatch, the target's keys and commands).
class SdlKeysTest : public TextTest {
protected:
    void Send(const SDL_Event& sdl) {
        // One SDL event can leave several window events or none, so the translator's queue is
        // emptied into the application's before the main loop runs.
        sdl_.Translate(sdl);
        platform::WindowEvent event;
        while (sdl_.PollEvent(event)) events_->Push(event);
        // Runs the main loop until the events are used up, but at most 20 times, so a queue that
        // keeps refilling cannot hang the test.
        for (int guard = 0; guard < 20 && !events_->IsEmpty(); ++guard) app_->RunOnce();
    }
    // Puts key down, text and key up through the translator in the order the host sends them.
    // Nothing is polled before the key up, so the translator holds the key and its text together
    // when Send reads them.
    void Strike(const Stroke& stroke) {
        SDL_Event key{};
        key.type = SDL_KEYDOWN;
        key.key.state = SDL_PRESSED;
        key.key.keysym.sym = stroke.key;
        key.key.keysym.mod = stroke.mods;
        // The keys are still held when the queue is read, as on a busy machine.
        SDL_SetModState(static_cast<SDL_Keymod>(stroke.mods));
        // The host queues a key's text right behind it.
        sdl_.Translate(key);
        if (stroke.text != nullptr) {
            SDL_Event text{};
            text.type = SDL_TEXTINPUT;
            // Copies at most one byte less than the array holds. The event was zeroed, so the text
            // ends in a null in any case.
            std::strncpy(text.text.text, stroke.text, sizeof text.text.text - 1);
            sdl_.Translate(text);
        }
        key.type = SDL_KEYUP;
        key.key.state = SDL_RELEASED;
        Send(key);
        // The modifier state is global to SDL. It is cleared only after Send has run the main
        // loop, and it must be cleared, or the next key would seem to be struck with these
        // modifiers.
        SDL_SetModState(KMOD_NONE);
    }
    void Strike(const std::vector<Stroke>& strokes) {
        // Each stroke is processed to its end before the next one starts, so a later key finds the
        // text, caret and clipboard the earlier ones left.
        for (const Stroke& stroke : strokes) Strike(stroke);
    }

    platform::SdlEvents sdl_;
};

TEST_F(SdlKeysTest, AltGrTypesItsCharactersOnEveryLayout) {
    const uint16_t kRightAlt = KMOD_RALT;
    const uint16_t kWindowsAltGr = KMOD_LCTRL | KMOD_RALT;  // how AltGr reports itself there
    const struct {
        const char* layout;
        std::vector<Stroke> strokes;
        // The field holds one byte for a character, so the three UTF-8 bytes of the euro sign
        // arrive as the single byte 0x80. In the French case the literal is split before "a",
        // which is a hexadecimal digit and would otherwise be read as part of the escape.
        std::string typed;
    } cases[] = {
        {"German, AltGr as right Alt",
         {{'x', 0, "x"}, {'q', kRightAlt, "@"}, {'y', 0, "y"}, {'7', kRightAlt, "{"}, {'z', 0, "z"}, {'0', kRightAlt, "}"},
          {'e', kRightAlt, "€"}},
         "x@y{z}\x80"},
        {"German, AltGr as mode switch",
         {{'x', 0, "x"}, {'q', KMOD_MODE, "@"}, {'7', KMOD_MODE, "{"}, {'e', KMOD_MODE, "€"}},
         "x@{\x80"},
        {"German, AltGr as Ctrl+Alt",
         {{'x', 0, "x"}, {'q', kWindowsAltGr, "@"}, {'7', kWindowsAltGr, "{"}, {'e', kWindowsAltGr, "€"}},
         "x@{\x80"},
        {"French",
         {{'x', 0, "x"}, {0xE0, kRightAlt, "@"}, {'\'', kRightAlt, "{"}, {'=', kRightAlt, "}"}, {'e', kRightAlt, "€"},
          {'a', KMOD_LSHIFT | KMOD_CAPS, "a"}},
         "x@{}\x80" "a"},
        {"Polish, AltGr letters",
         {{'n', kRightAlt, "ń"}, {'x', kRightAlt, "ź"}, {'a', kRightAlt, "ą"}},
         ""},  // none of the three is in the game's characters: nothing typed, and no command
        {"US, shifted",
         {{'x', 0, "x"}, {'2', KMOD_LSHIFT, "@"}, {'[', KMOD_LSHIFT, "{"}, {'-', 0, "-"}, {'=', 0, "="}},
         "x@{-="},
    };
    for (const auto& c : cases) {
        field_->SetText(StringC());
        Click(30, 30);
        ASSERT_TRUE(field_->HasKeyboard()) << c.layout;
        // Cleared for each layout, so a command found below was started by this layout's strokes.
        app_->commands.clear();
        Strike(c.strokes);
        EXPECT_EQ(field_->GetText().Chars(), c.typed) << c.layout;
        EXPECT_EQ(app_->commands, std::vector<int16_t>{}) << c.layout << ": AltGr ran a command";
        // (400, 400) is outside all the controls, so the next round's click on the field follows a
        // click elsewhere.
        Click(400, 400);
    }
}

TEST_F(SdlKeysTest, AltAndCtrlShortcutsAreCommandsAndTypeNothing) {
    // Left Alt is told apart from AltGr even when the layout sends text with it: {'x', KMOD_LALT,
    // "x"} must run command 10 and leave the text alone, while right Alt with "@" types its
    // character.
    const struct {
        const char* layout;
        Stroke stroke;
        int16_t command;
    } cases[] = {
        {"X11 echoes Alt+letter as text", {'x', KMOD_LALT, "x"}, 10},
        {"X11, shifted", {'n', KMOD_LALT | KMOD_LSHIFT, "N"}, 2},
        {"no text with Alt", {'d', KMOD_LALT}, 200},
        {"German, left Alt", {'x', KMOD_LALT, "x"}, 10},
        {"French, Alt+N", {'n', KMOD_LALT, "n"}, 2},
        {"Ctrl+letter", {'f', KMOD_LCTRL}, 1100},
        {"Ctrl+Alt+letter", {'m', KMOD_LCTRL | KMOD_LALT}, 1050},
        {"function key", {SDLK_F2, 0}, 301},
    };
    // The shortcuts must act the same whether or not a text field holds the keyboard, so the whole
    // table runs once without focus and once with it.
    for (bool inField : {false, true}) {
        field_->SetText(StringC("ab"));
        if (inField) Click(30, 30);
        app_->commands.clear();
        // The hard case: no command uses the key, yet its echoed "q" must still not reach the
        // field.
        Strike({'q', KMOD_LALT, "q"});
        EXPECT_EQ(app_->commands, std::vector<int16_t>{}) << "Alt+Q names no command";
        EXPECT_EQ(field_->GetText().Chars(), "ab") << "and types nothing";
        if (inField) Click(400, 400);
        for (const auto& c : cases) {
            // Set again before each stroke, so a character typed by one case would not show up as
            // a failure of the next.
            field_->SetText(StringC("ab"));
            if (inField) Click(30, 30);
            app_->commands.clear();
            Strike(c.stroke);
            EXPECT_EQ(app_->commands, std::vector<int16_t>{c.command}) << c.layout << (inField ? ", in the field" : "");
            EXPECT_EQ(field_->GetText().Chars(), "ab") << c.layout;
            if (inField) Click(400, 400);
        }
    }
}

TEST_F(SdlKeysTest, TheClipboardKeysWorkInTheNameField) {
    field_->SetText(StringC("Abc"));
    Click(30, 30);
    // Right drops the selection and puts the caret at the end, so "x" gives "Abcx" instead of
    // replacing the text. The pastes make it "AbcxAbc" and "AbcxAbcAbc", 10 characters and within
    // the field's 12, and one undo takes back the second paste alone.
    Strike({{'a', KMOD_LCTRL}, {'c', KMOD_LCTRL}, {SDLK_RIGHT}, {'x', 0, "x"}, {'v', KMOD_LCTRL}, {SDLK_INSERT, KMOD_LSHIFT},
            {'z', KMOD_LCTRL}});
    EXPECT_EQ(field_->GetText().Chars(), "AbcxAbc") << "copy, paste twice, undo the last paste";
    EXPECT_EQ(Clipboard::GetText(), "Abc");
    // Cut through Shift+Delete, and a name another program put on the desktop's clipboard.
    Strike({{'a', KMOD_LCTRL}, {SDLK_DELETE, KMOD_LSHIFT}});
    EXPECT_EQ(field_->GetText().Chars(), "");
    EXPECT_EQ(Clipboard::GetText(), "AbcxAbc");
    // Written through the platform and not through Clipboard, so the paste must ask the desktop
    // for its text instead of using what the field itself cut last.
    platform::SetClipboardText("Caf\xE9");
    Strike({{SDLK_INSERT, KMOD_LSHIFT}});
    EXPECT_EQ(field_->GetText().Chars(), "Caf\xE9");
    // Never cleared in this test, so it speaks for all the strokes above: none of the clipboard
    // keys ran as a command as well.
    EXPECT_EQ(app_->commands, std::vector<int16_t>{}) << "the field took every one";
}

TEST_F(SdlKeysTest, TheEntryCopiesPastesAndUndoesItsWholeText) {
    Click(30, 65);
    ASSERT_TRUE(entry_->HasKeyboard());
    // Nothing selects the text before Ctrl+C, unlike in the field's test: the entry copies all of
    // it, and the paste adds it at the end.
    Strike({{'o', KMOD_LSHIFT, "O"}, {'r', 0, "r"}, {'v', 0, "v"}, {'c', KMOD_LCTRL}, {'v', KMOD_LCTRL}});
    EXPECT_EQ(entry_->GetText().Chars(), "OrvOrv");
    Strike({{'z', KMOD_LCTRL}});
    EXPECT_EQ(entry_->GetText().Chars(), "Orv");
    // The cut likewise takes the whole text without a selection.
    Strike({{'x', KMOD_LCTRL}});
    EXPECT_EQ(entry_->GetText().Chars(), "");
    EXPECT_EQ(Clipboard::GetText(), "Orv");
}

TEST_F(SdlKeysTest, TheKeypadMovesWithNumLockOffAndTypesDigitsWithItOn) {
    field_->SetText(StringC("abc"));
    Click(30, 30);
    // End puts the caret at 3, whatever place the click chose. Two steps left bring it to 1, so
    // the "x" lands between "a" and "b".
    Strike({{SDLK_END}, {SDLK_KP_4}, {SDLK_KP_4}, {'x', 0, "x"}});
    EXPECT_EQ(field_->GetText().Chars(), "axbc");
    // The caret starts at 2, after the "x", so the "4" goes in there. The same keypad key appears
    // with KMOD_NUM and a text, where it types, and without either, where it moves the caret: KP_6
    // first steps from 0 to 1 and then types its digit there.
    Strike({{SDLK_KP_4, KMOD_NUM, "4"}, {SDLK_KP_1}, {SDLK_KP_PERIOD}, {SDLK_KP_7}, {SDLK_KP_6}, {SDLK_KP_6, KMOD_NUM, "6"}});
    // "ax4bc": end, delete (nothing after the end), home, right, then a 6.
    EXPECT_EQ(field_->GetText().Chars(), "a6x4bc");
}

}  // namespace
