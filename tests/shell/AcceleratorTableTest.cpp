// The accelerator table: every entry, exact modifiers, and the keys a text field keeps.
#include <gtest/gtest.h>

#include <optional>

#include "platform/VirtualKey.h"
#include "platform/WindowEvent.h"
#include "shell/AcceleratorTable.h"

namespace {

using platform::WindowEvent;
using Kind = WindowEvent::Kind;
// These one-letter masks combine with | into the mods argument, so C | S means Control and Shift
// held together and 0 means no modifier at all.
constexpr uint8_t S = Accelerator::kShift;
constexpr uint8_t C = Accelerator::kControl;
constexpr uint8_t A = Accelerator::kAlt;

// Makes a key press, never a release; a test that needs another kind changes the field afterwards.
WindowEvent Key(int32_t key) {
    WindowEvent event;
    event.kind = Kind::KeyDown;
    event.key = key;
    return event;
}

// The alt flag only picks the event kind, SysChar instead of Char. It doesn't put A into the
// modifiers, so a caller must pass that to Translate as well.
WindowEvent Char(uint8_t character, bool alt = false) {
    WindowEvent event;
    event.kind = alt ? Kind::SysChar : Kind::Char;
    event.character = character;
    return event;
}

// With two arguments this asks as if no text field had the focus; the text field test passes true
// as the third.
std::optional<int16_t> Translate(const WindowEvent& event, uint8_t mods, bool textFocus = false) {
    return AcceleratorTable::Translate(event, mods, textFocus);
}

TEST(AcceleratorTableTest, EveryEntryTranslatesToItsCommand) {
    // The loop below takes its expectations from the table itself, so it would still pass if an
    // entry were lost. This count catches that, and has to change whenever an entry is added or
    // removed.
    ASSERT_EQ(AcceleratorTable::Entries().size(), 47u);
    for (const Accelerator& entry : AcceleratorTable::Entries()) {
        const WindowEvent event = entry.kind == Accelerator::Kind::Key
                                      ? Key(entry.code)
                                      : Char(static_cast<uint8_t>(entry.code), (entry.mods & A) != 0);
        // If two entries with different commands answered the same event and modifiers, one of
        // them would fail here.
        EXPECT_EQ(Translate(event, entry.mods), entry.command) << "command " << entry.command;
    }
}

// Modifiers are compared as a whole, not as a minimum. F1 gives 300 alone and 1102 with C, but C |
// S gives nothing, although the Control bit is still set.
TEST(AcceleratorTableTest, KeyEntriesNeedExactlyTheirModifiers) {
    const struct {
        WindowEvent event;
        uint8_t mods;
        std::optional<int16_t> command;
    } cases[] = {
        {Key(platform::FunctionKey(1)), 0, 300},
        {Key(platform::FunctionKey(1)), C, 1102},
        {Key(platform::FunctionKey(1)), C | S, std::nullopt},
        {Key(platform::FunctionKey(1)), S, std::nullopt},
        {Key(platform::FunctionKey(9)), 0, 308},
        {Key(platform::FunctionKey(10)), 0, std::nullopt},
        {Key(platform::FunctionKey(12)), C | S | A, 309},
        {Key(platform::FunctionKey(12)), C | A, std::nullopt},
        {Key('F'), C, 1100},
        {Key('F'), C | A, 1105},
        {Key('F'), 0, std::nullopt},
        {Key('S'), C, 1002},
        {Key('S'), C | A, 1053},
        {Key('K'), C | A, 1059},
        {Key(platform::kKeyTab), 0, 1101},
        {Key(platform::kKeyTab), S, std::nullopt},
        {Key(platform::kKeyDelete), S, 12},
        {Key(platform::kKeyDelete), 0, std::nullopt},
        {Key(platform::kKeyInsert), C, 13},
        {Key(platform::kKeyInsert), S, 14},
        {Key(platform::kKeyBackspace), A, 11},
        {Key(platform::kKeyBackspace), 0, std::nullopt},
    };
    for (const auto& c : cases) {
        // The braces turn the uint8_t into an int, so a failure prints the modifiers as a number
        // and not as a raw character.
        EXPECT_EQ(Translate(c.event, c.mods), c.command) << "key " << c.event.key << " mods " << int{c.mods};
    }
}

// For characters Alt has to match but Shift does not count: '=' gives 1200 with 0 and with S, yet
// as a SysChar with A it gives nothing.
TEST(AcceleratorTableTest, CharacterEntriesNeedAltExactlyAsTheySay) {
    EXPECT_EQ(Translate(Char('x', true), A), 10);
    EXPECT_EQ(Translate(Char('X', true), A | S), 10) << "shift is already in the character";
    EXPECT_EQ(Translate(Char('x'), 0), std::nullopt) << "a plain x is text";
    EXPECT_EQ(Translate(Char('n', true), A), 2);
    EXPECT_EQ(Translate(Char('d', true), A), 200);
    EXPECT_EQ(Translate(Char('='), 0), 1200);
    EXPECT_EQ(Translate(Char('='), S), 1200);
    EXPECT_EQ(Translate(Char('=', true), A), std::nullopt);
    EXPECT_EQ(Translate(Char('-'), 0), 1201);
    // Control characters come as plain Char events with C in the modifiers, and lead to the same
    // commands 11 and 13 as Alt+Backspace and Control+Insert do in the key table.
    EXPECT_EQ(Translate(Char(0x1A), C), 11);
    EXPECT_EQ(Translate(Char(0x03), C), 13);
    // Key-up events and mouse events are never commands.
    WindowEvent up = Key(platform::FunctionKey(1));
    // Only the kind changes: the same key with the same modifiers gives 300 as a KeyDown, so the
    // empty result comes from the kind alone.
    up.kind = Kind::KeyUp;
    EXPECT_EQ(Translate(up, 0), std::nullopt);
}

// The first three cases are commands without the focus, 1200, 1201 and 1101, and must give nothing
// with it. The others must give the same command either way.
TEST(AcceleratorTableTest, ATextFieldKeepsTypedCharactersAndTabButGetsItsClipboardCommands) {
    const struct {
        WindowEvent event;
        uint8_t mods;
        std::optional<int16_t> command;
    } cases[] = {
        {Char('='), 0, std::nullopt},
        {Char('-'), 0, std::nullopt},
        {Key(platform::kKeyTab), 0, std::nullopt},
        // Undo, cut, copy and paste go to the field as commands.
        {Char(0x1A), C, 11},
        {Char(0x18), C, 12},
        {Char(0x03), C, 13},
        {Char(0x16), C, 14},
        {Key(platform::kKeyBackspace), A, 11},
        {Key(platform::kKeyDelete), S, 12},
        {Key(platform::kKeyInsert), C, 13},
        {Key(platform::kKeyInsert), S, 14},
        // Screen keys and Alt commands still work.
        {Key(platform::FunctionKey(2)), 0, 301},
        {Char('x', true), A, 10},
        {Key('F'), C, 1100},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Translate(c.event, c.mods, true), c.command) << "key " << c.event.key << " char " << int{c.event.character};
    }
}

}  // namespace
