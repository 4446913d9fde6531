// A game set up the same way every time and played on for a while, shown on one screen with its
// clock held: what the screenshot checks photograph, in the game window and headless alike.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/Point.h"
#include "game/ScreenId.h"
#include "screens/DialogKind.h"

class Game;
class GameSetup;

namespace showcase {

// Player i leads species i of the data set (round again past the last), with flag i and ship
// style i; the first player is the one human. Throws Exception when the data holds no species.
void FillSetup(GameSetup& setup, int32_t players, int32_t sectors, int32_t seed);

// The standard game holds no battle, so the combat screen gets one of its own: the player's fleet
// of every design meets the second player's at that player's first colony, at war, and the battle
// is fought until the first unit is lost. False when no battle starts or it is over by then.
bool StageBattle(Game& game);

// Starts the standard game (4 players, 16 sectors, seed 20251) and plays it as a player would
// before showing it: until the message bar holds nine messages (at most 12,000 ticks), then the
// player explores the galaxy and meets every empire, has newer designs of its fleets' hulls drawn
// up and finished (so a fleet can be refitted) and plays on a year, in which the statistics gather and the computers make their
// proposals (one of them proposes a treaty if none did). Throws Exception when the game has not
// passed its first economy step by then: every figure of a screen would still read 0.
void PlayStandardGame();

// Opens the screen over the standard game as PlayStandardGame left it, with what a player has
// selected or filled in by then (a species chosen, a lobby's host answered, the own colonies on the
// domestic screen, the fleet at a yard picked for a refit, a trade offer with items, every line on
// the graph, a battle fought on until both sides are in one view), and with a dialog kind the
// dialog over it. The screen of a dialog is the one that opens it; the question opens over the
// ship design screen, as its Delete Design asks it. A screen before
// the hub but the end-of-game screen opens without a game; the combat screen gets a battle of the
// first two players. False when the screen or the dialog cannot be opened.
bool Stage(ScreenId screen, DialogKind dialogKind = DialogKind::None);

// What keeps Show from showing a screen, a dialog kind (0: none) and the message bar unfolded
// that a command line names, in words; empty when it can try. Asked before any window opens.
std::string RequestFault(int32_t screen, int32_t dialogKind, bool unfoldBar);

// A new standard game (PlayStandardGame), its clock held, then Stage. The message bar stays
// folded unless unfoldBar asks for the bar itself in the picture.
bool Show(ScreenId screen, DialogKind dialogKind = DialogKind::None, bool unfoldBar = false);

// On the universe screen: where a click on the map showing the current system picks one of its
// planets, one of the player's fleets, its star and one of its wormholes ("planet", "fleet",
// "star", "wormhole"); a kind the system lacks is left out.
struct MapPoint {
    std::string kind;
    Point at;
};
std::vector<MapPoint> SelectionPoints();

}  // namespace showcase
