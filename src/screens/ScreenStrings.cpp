// The string lists of the screens, one line per list and reader.
#include "screens/ScreenStrings.h"

#include "empire/EspionageMission.h"
#include "game/P_ShipAction.h"
#include "universe/Fleet.h"

namespace {

// A refusal's text is entry refusal - 1 of its list, so the list holds one per refusal: one added
// without its text fails the data check instead of showing an empty bar.
constexpr int32_t kFleetRefusals = static_cast<int32_t>(Fleet::Refusal::kLast);
// Counts the same way for the ships' list 13011: a refusal reads entry refusal - 1, so the value
// of kLast is also the number of entries. Were kLast 5, the list would need entries 0 to 4 and
// refusal 5 would read entry 4. This holds while refusals with a text are numbered from 1 and
// kLast names the highest one.
constexpr int32_t kShipRefusals = static_cast<int32_t>(P_ShipAction::Refusal::kLast);

// The second value is a number of entries, not the last index. The ship pane reads labels 0 to 11
// of list 21000, which makes 12; design rows read hull classes of list 20010 from entry 23 on, one
// for each of six hull kinds, which makes 29. A list with several readers has a single row here,
// so its count has to serve the reader that goes furthest. The rows are in no numeric order, so a
// search must not assume one. The two refusal lists and the mission names take their counts from
// constants of the code; the other counts are literals to change by hand.
constexpr ScreenStringUse kUses[] = {
    {104, 7, "list rows: money sign, per cent; foreign screen: unknown figures, no contact"},
    {105, 10, "research rows and comparator: technology kinds"},
    {107, 16, "game messages; advisor and personnel rows: \" System\""},
    {108, 11, "list rows: known, joining words, ship and ships; capability lines: none, yes, no"},
    {10000, 11, "set-up screen: title, labels, buttons, default empire name"},
    {31000, 12, "start screen: title, subtitle, buttons"},
    {46000, 30, "set-up screen: computer empires' names"},
    {15000, 42, "player rows: treaty names; espionage dialog: area titles"},
    {13000, 9, "selected-object pane: where a wormhole leads"},
    {13100, 18, "universe screen: help lines of the command buttons"},
    {13010, kFleetRefusals, "map pane: why a fleet took no order"},
    {13011, kShipRefusals, "fleet screen and its dialogs: why a ship took no order"},
    {13200, 30, "universe screen: button captions, skill names, panel notes"},
    {20000, 10, "selected-object pane: fleet figure labels"},
    {20002, 9, "ship pane: crew levels, crew label; selected-object pane: fleet at a training base"},
    {20005, 12, "selected-object pane: hull kinds"},
    {21000, 12, "ship pane: figure labels; selected-object pane: range"},
    {22100, 8, "hub: button names"},
    {109, 5, "selected-object pane: room for, a value not shown"},
    {47000, 4, "universe screen: governor notes"},
    {15050, 5, "personnel rows: posts"},
    {15100, EspionageMission::kTypeCount, "espionage mission rows: mission names"},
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
    {15001, 26, "foreign screen: captions and buttons"},
    {15701, 4, "message dialog: title and buttons"},
    {42000, 14, "compare dialog: series names, title and buttons"},
    {32000, 72, "options screen: menu, pages, key list"},
    {27000, 12, "developer screen: title, list caption, button captions"},
    {16000, 7, "end-of-game screen: outcome texts and titles, button captions"},
    {38000, 4, "advisor report: captions, the skill separator"},
    {39000, 8, "advisor appointment: captions, columns"},
    {40000, 19, "espionage mission dialog: captions"},
    {41000, 14, "trade dialog: captions"},
    {43000, 6, "proposal dialog: captions, a proposal gone, nothing pending"},
    {26200, 34, "ship design screen: captions, figure labels, space used"},
    {26000, 53, "ship design screen: hull kinds, design options"},
    {110, 5, "ship design screen: between a count and a component"},
    {20010, 29, "fleet screen: button captions, list columns, hull classes"},
    {13400, 6, "ship transfer dialog: title, buttons, captions"},
    {20700, 7, "ship upgrade dialog: title, buttons, captions, why an upgrade is not made"},
    {17000, 18, "domestic screen: captions"},
    {17001, 11, "domestic screen: sort captions of the planet strip"},
    {13700, 6, "build-ship dialog: captions"},
    {44000, 6, "network provider screen: title and buttons"},
    {44300, 12, "network lobby: title, buttons and captions"},
    {44500, 11, "host screen: title, buttons and captions"},
    {44700, 11, "waiting room: title, buttons and captions"},
};

}  // namespace

// The span views the constant table itself and copies nothing. The table lives as long as the
// program, so a caller may keep the span, and its length comes from the array, so a row added
// above is covered without another change.
std::span<const ScreenStringUse> ScreenStringUses() { return kUses; }
