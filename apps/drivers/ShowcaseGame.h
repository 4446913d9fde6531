// A game set up the same way every time and played on for a while, shown on one screen with its
// clock held: what the screenshot checks photograph, in the game window and headless alike.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/Point.h"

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

// Starts the standard game (4 players, 16 sectors, seed 20251), plays it until the message bar
// holds nine messages (at most 12,000 ticks), holds the game clock, opens the screen and, on a
// screen with the bar, unfolds it; a screen before the hub but the end-of-game screen opens without
// a game. With a dialog kind (22..31) the dialog opens over the screen and the bar stays folded.
// The combat screen gets a battle of the first two players started for it. False when the screen
// or the dialog cannot be opened.
bool Show(int32_t screenId, int32_t dialogKind = -1);

// On the universe screen: where a click on the map showing the current system picks one of its
// planets, one of the player's fleets, its star and one of its wormholes ("planet", "fleet",
// "star", "wormhole"); a kind the system lacks is left out.
struct MapPoint {
    std::string kind;
    Point at;
};
std::vector<MapPoint> SelectionPoints();

}  // namespace showcase
