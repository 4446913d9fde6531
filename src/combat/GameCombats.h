// The game's running battles as combat's own battles: the game keeps them as RunningBattles, and
// every one it holds is a Combat.
#pragma once

#include <cstdint>
#include <vector>

class Combat;
class Game;
class RunningBattle;

// The battle, or null for none (or a running battle that is no Combat).
Combat* AsCombat(RunningBattle* battle);
// The game's battles, newest first.
std::vector<Combat*> GetCombats(const Game& game);
Combat* FindCombatByKey(const Game& game, int32_t key);
Combat* GetNewestCombat(const Game& game);
