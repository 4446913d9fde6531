// The accelerator table and its matching.
#include "shell/AcceleratorTable.h"

#include "platform/VirtualKey.h"

namespace {

using K = Accelerator::Kind;
using platform::FunctionKey;
constexpr uint8_t S = Accelerator::kShift;
constexpr uint8_t C = Accelerator::kControl;
constexpr uint8_t A = Accelerator::kAlt;

constexpr Accelerator kTable[] = {
    {2, K::Char, 'N', A},
    {2, K::Char, 'n', A},
    {10, K::Char, 'X', A},
    {10, K::Char, 'x', A},
    {11, K::Char, 0x1A, 0},  // Ctrl+Z
    {11, K::Key, platform::kKeyBackspace, A},
    {12, K::Char, 0x18, 0},  // Ctrl+X
    {12, K::Key, platform::kKeyDelete, S},
    {13, K::Char, 0x03, 0},  // Ctrl+C
    {13, K::Key, platform::kKeyInsert, C},
    {14, K::Char, 0x16, 0},  // Ctrl+V
    {14, K::Key, platform::kKeyInsert, S},
    {200, K::Char, 'D', A},
    {200, K::Char, 'd', A},
    {300, K::Key, FunctionKey(1), 0},
    {301, K::Key, FunctionKey(2), 0},
    {302, K::Key, FunctionKey(3), 0},
    {303, K::Key, FunctionKey(4), 0},
    {304, K::Key, FunctionKey(5), 0},
    {305, K::Key, FunctionKey(6), 0},
    {306, K::Key, FunctionKey(7), 0},
    {307, K::Key, FunctionKey(8), 0},
    {308, K::Key, FunctionKey(9), 0},
    {309, K::Key, FunctionKey(12), C | S | A},
    {1000, K::Key, 'I', C},
    {1001, K::Key, 'T', C},
    {1002, K::Key, 'S', C},
    {1003, K::Key, 'G', C},
    {1004, K::Key, 'P', C},
    {1050, K::Key, 'M', C | A},
    {1051, K::Key, 'U', C | A},
    {1052, K::Key, 'C', C | A},
    {1053, K::Key, 'S', C | A},
    {1054, K::Key, 'I', C | A},
    {1055, K::Key, 'A', C | A},
    {1056, K::Key, 'T', C | A},
    {1057, K::Key, 'E', C | A},
    {1058, K::Key, 'P', C | A},
    {1059, K::Key, 'K', C | A},
    {1100, K::Key, 'F', C},
    {1101, K::Key, platform::kKeyTab, 0},
    {1102, K::Key, FunctionKey(1), C},
    {1103, K::Key, FunctionKey(2), C},
    {1104, K::Key, FunctionKey(3), C},
    {1105, K::Key, 'F', C | A},
    {1200, K::Char, '=', 0},
    {1201, K::Char, '-', 0},
};
static_assert(std::size(kTable) == AcceleratorTable::kEntryCount);

// Tab moves within a text field. The clipboard keys (11-14) stay commands: they go to the
// field, which is the target.
bool IsTextKey(int16_t command) { return command == 1101; }

}  // namespace

std::span<const Accelerator> AcceleratorTable::Entries() { return kTable; }

std::optional<int16_t> AcceleratorTable::Translate(const platform::WindowEvent& event, uint8_t mods, bool textFocus) {
    using Kind = platform::WindowEvent::Kind;
    const bool isKey = event.kind == Kind::KeyDown;
    const bool isChar = event.kind == Kind::Char || event.kind == Kind::SysChar;
    if (!isKey && !isChar) return std::nullopt;
    for (const Accelerator& entry : kTable) {
        bool match = false;
        if (isKey && entry.kind == K::Key) {
            match = entry.code == event.key && entry.mods == mods;
        } else if (isChar && entry.kind == K::Char) {
            match = entry.code == event.character && (entry.mods & A) == (mods & A);
        }
        if (!match) continue;
        // Printable characters typed without alt are text ('=' and '-' included).
        if (textFocus && (IsTextKey(entry.command) || (isChar && (entry.mods & A) == 0 && entry.code >= 0x20))) {
            return std::nullopt;
        }
        return entry.command;
    }
    return std::nullopt;
}
