// The game's running battles seen as combat's own.
#include "combat/GameCombats.h"

#include "combat/Combat.h"
#include "game/Game.h"

// Narrows the game's running battles to Combat with one dynamic_cast, which the three lookups
// below share: a null or a battle of another type comes out as null or is left out.
Combat* AsCombat(RunningBattle* battle) { return dynamic_cast<Combat*>(battle); }

std::vector<Combat*> GetCombats(const Game& game) {
    std::vector<Combat*> battles;
    for (RunningBattle* battle : game.GetBattles()) {
        if (Combat* combat = AsCombat(battle)) battles.push_back(combat);
    }
    return battles;
}

Combat* FindCombatByKey(const Game& game, int32_t key) { return AsCombat(game.FindBattleByKey(key)); }

Combat* GetNewestCombat(const Game& game) { return AsCombat(game.GetNewestBattle()); }
