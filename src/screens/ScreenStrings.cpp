// The string lists of the screens, one line per list and reader.
#include "screens/ScreenStrings.h"

namespace {

constexpr ScreenStringUse kUses[] = {
    {104, 5, "list rows: money sign, per cent"},
    {105, 10, "research rows and comparator: technology kinds"},
    {107, 12, "game messages; advisor and personnel rows: \" System\""},
    {108, 9, "list rows: known, joining words, ships; capability lines: none, yes, no"},
    {10000, 11, "set-up screen: title, labels, buttons, default empire name"},
    {31000, 12, "start screen: title, subtitle, buttons"},
    {46000, 30, "set-up screen: computer empires' names"},
    {15000, 15, "player rows: treaty names"},
    {13000, 9, "selected-object pane: where a wormhole leads"},
    {13100, 18, "universe screen: help lines of the command buttons"},
    {13200, 30, "universe screen: button captions, skill names, panel notes"},
    {20000, 10, "selected-object pane: fleet figure labels"},
    {20002, 9, "selected-object pane: fleet at a training base"},
    {20005, 12, "selected-object pane: hull kinds"},
    {21000, 10, "selected-object pane: range"},
    {22100, 8, "hub: button names"},
    {109, 5, "selected-object pane: room for, a value not shown"},
    {47000, 4, "universe screen: governor notes"},
    {15050, 5, "personnel rows: posts"},
    {15100, 9, "espionage mission rows: mission names"},
    {18000, 16, "research window: field names, captions, list columns"},
    {18002, 26, "capability lines: labels"},
    {18003, 3, "research window: technology states"},
    {18202, 1, "research slots: after the percent"},
    {11000, 17, "species selection: captions, standard species names"},
    {11300, 57, "species design: captions, the full species file"},
    {3500, 49, "species design: help lines of the controls"},
    {11301, 3, "species design: research aptitudes"},
    {11001, 2, "species screens: custom, the new species' name prefix"},
    {14000, 15, "planet screen and selected-object pane: planet labels"},
    {14001, 21, "planet screen and selected-object pane: mineral richness"},
    {25001, 7, "combat screen: prompts of the command modes"},
    {25002, 20, "combat screen: help lines of the controls"},
    {25003, 33, "combat screen: button captions and the key list"},
    {44000, 6, "network provider screen: title and buttons"},
    {44300, 12, "network lobby: title, buttons and captions"},
    {44500, 11, "host screen: title, buttons and captions"},
    {44700, 11, "waiting room: title, buttons and captions"},
};

}  // namespace

std::span<const ScreenStringUse> ScreenStringUses() { return kUses; }
