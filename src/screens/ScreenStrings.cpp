// The string lists of the screens, one line per list and reader.
#include "screens/ScreenStrings.h"

namespace {

constexpr ScreenStringUse kUses[] = {
    {104, 5, "list rows: money sign, per cent"},
    {105, 10, "research rows and comparator: technology kinds"},
    {107, 12, "game messages; advisor and personnel rows: \" System\""},
    {108, 7, "list rows: known, joining words, ships"},
    {15000, 15, "player rows: treaty names"},
    {15050, 5, "personnel rows: posts"},
    {15100, 9, "espionage mission rows: mission names"},
    {25001, 7, "combat screen: prompts of the command modes"},
    {25002, 20, "combat screen: help lines of the controls"},
    {25003, 33, "combat screen: button captions and the key list"},
};

}  // namespace

std::span<const ScreenStringUse> ScreenStringUses() { return kUses; }
