// The string lists of the screens, one line per list and reader.
#include "screens/ScreenStrings.h"

namespace {

constexpr ScreenStringUse kUses[] = {
    {104, 5, "list rows: money sign, per cent"},
    {105, 10, "research rows and comparator: technology kinds"},
    {107, 12, "game messages; advisor and personnel rows: \" System\""},
    {108, 9, "list rows: known, joining words, ships; capability lines: none, yes, no"},
    {15000, 15, "player rows: treaty names"},
    {15050, 5, "personnel rows: posts"},
    {15100, 9, "espionage mission rows: mission names"},
    {18000, 16, "research window: field names, captions, list columns"},
    {18002, 26, "capability lines: labels"},
    {18003, 3, "research window: technology states"},
    {18202, 1, "research slots: after the percent"},
    {14000, 15, "planet screen: labels"},
    {14001, 21, "planet screen: mineral richness"},
};

}  // namespace

std::span<const ScreenStringUse> ScreenStringUses() { return kUses; }
