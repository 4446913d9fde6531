// The accelerator table and its matching.
#include "shell/AcceleratorTable.h"

#include "platform/VirtualKey.h"
#include "ui/Command.h"

namespace {

using namespace commands;
using K = Accelerator::Kind;
using platform::FunctionKey;
// Turns one key press or typed character into a command number by searching a constant table from
// the top. Nothing is remembered between calls: the caller passes in the event, the modifier bits
// and whether a text field has the focus. Appl::RunOnce asks here before it hands an event on as
// input, so an empty answer means that the event goes on to InputDispatcher.
constexpr uint8_t S = Accelerator::kShift;
constexpr uint8_t C = Accelerator::kControl;
constexpr uint8_t A = Accelerator::kAlt;

// The entries given by number are commands no commander obeys: their keys do nothing.
constexpr Accelerator kTable[] = {
    {kEndGame, K::Char, 'N', A},
    {kEndGame, K::Char, 'n', A},
    {kQuit, K::Char, 'X', A},
    {kQuit, K::Char, 'x', A},
    {kUndo, K::Char, 0x1A, 0},  // Ctrl+Z
    {kUndo, K::Key, platform::kKeyBackspace, A},
    {kCut, K::Char, 0x18, 0},  // Ctrl+X
    {kCut, K::Key, platform::kKeyDelete, S},
    {kCopy, K::Char, 0x03, 0},  // Ctrl+C
    {kCopy, K::Key, platform::kKeyInsert, C},
    {kPaste, K::Char, 0x16, 0},  // Ctrl+V
    {kPaste, K::Key, platform::kKeyInsert, S},
    {200, K::Char, 'D', A},
    {200, K::Char, 'd', A},
    {kShowHub, K::Key, FunctionKey(1), 0},
    {kShowUniverse, K::Key, FunctionKey(2), 0},
    {kShowResearch, K::Key, FunctionKey(3), 0},
    {kShowFleets, K::Key, FunctionKey(4), 0},
    {kShowDomestic, K::Key, FunctionKey(5), 0},
    {kShowForeign, K::Key, FunctionKey(6), 0},
    {kShowPlanet, K::Key, FunctionKey(7), 0},
    {kShowShipDesign, K::Key, FunctionKey(8), 0},
    {kShowOptions, K::Key, FunctionKey(9), 0},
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
    {kTab, K::Key, platform::kKeyTab, 0},
    {kQuickSave, K::Key, FunctionKey(1), C},
    {kQuickLoad, K::Key, FunctionKey(2), C},
    {kLoadAutoSave, K::Key, FunctionKey(3), C},
    {1105, K::Key, 'F', C | A},
    {kFaster, K::Char, '=', 0},
    {kSlower, K::Char, '-', 0},
};
// The count in the header and the table must change together, or the build stops here.
static_assert(std::size(kTable) == AcceleratorTable::kEntryCount);

// Tab moves within a text field. The clipboard keys stay commands: they go to the
// field, which is the target.
bool IsTextKey(int16_t command) { return command == kTab; }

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
            // The modifiers must be equal, not merely contained: Ctrl+Alt+S gives 2 | 4 = 6, which
            // finds 1053 and passes over 1002, whose modifiers are 2.
            match = entry.code == event.key && entry.mods == mods;
        } else if (isChar && entry.kind == K::Char) {
            // Ctrl+Z arrives as character 0x1A with modifiers 2. Its entry says 0, and the two
            // still match because the alt bit alone is compared.
            match = entry.code == event.character && (entry.mods & A) == (mods & A);
        }
        if (!match) continue;
        // Printable characters typed without alt are text ('=' and '-' included).
        if (textFocus && (IsTextKey(entry.command) || (isChar && (entry.mods & A) == 0 && entry.code >= 0x20))) {
            // Giving up here lets the event reach the field as typing. '=' (0x3D) is held back
            // this way, while Ctrl+Z (0x1A) lies below 0x20 and Alt+N has the alt bit, so both
            // still run their commands.
            return std::nullopt;
        }
        return entry.command;
    }
    return std::nullopt;
}
