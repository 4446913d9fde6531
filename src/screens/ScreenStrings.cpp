// The string lists of the screens, one line per list and reader.
#include "screens/ScreenStrings.h"

namespace {

constexpr ScreenStringUse kUses[] = {
    {104, 5, "list rows: money sign, per cent"},
    {105, 10, "research rows and comparator: technology kinds"},
    {107, 12, "game messages; advisor and personnel rows: \" System\""},
    {108, 7, "list rows: known, joining words, ships"},
    {10000, 11, "set-up screen: title, labels, buttons, default empire name"},
    {31000, 12, "start screen: title, subtitle, buttons"},
    {46000, 30, "set-up screen: computer empires' names"},
    {15000, 15, "player rows: treaty names"},
    {15050, 5, "personnel rows: posts"},
    {15100, 9, "espionage mission rows: mission names"},
};

}  // namespace

std::span<const ScreenStringUse> ScreenStringUses() { return kUses; }
