// The game's 47 keyboard shortcuts: which typed character or key, with which modifiers, runs
// which application command.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "platform/WindowEvent.h"

struct Accelerator {
    enum class Kind : uint8_t { Char, Key };
    enum Mods : uint8_t { kNone = 0, kShift = 1, kControl = 2, kAlt = 4 };

    int16_t command;
    Kind kind;
    int32_t code;  // the character, or the VirtualKey number
    uint8_t mods;
};

class AcceleratorTable {
public:
    static constexpr int kEntryCount = 47;

    static std::span<const Accelerator> Entries();

    // The command a key event or typed character stands for. A key entry needs exactly its
    // modifiers (shift, control, alt); a character entry needs alt exactly as it says, since the
    // character already tells shift and control. With textFocus the typed characters and Tab
    // belong to the text field and match nothing; the clipboard keys stay commands, which reach
    // the field as the target.
    static std::optional<int16_t> Translate(const platform::WindowEvent& event, uint8_t mods, bool textFocus);
};
