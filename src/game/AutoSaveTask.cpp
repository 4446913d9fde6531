// The automatic save; a network game has no such task.
#include "game/AutoSaveTask.h"

#include "empire/EmpireContext.h"
#include "empire/player.h"
#include "game/Game.h"
#include "game/PlayerFeedback.h"
#include "game/SavedGame.h"

bool AutoSaveTask::MayReplaceLastSave(const Game* game) {
    if (game == nullptr || game->IsOver()) return false;
    const player* local = GetLocalPlayer();
    return local != nullptr && !local->IsEliminated();
}

bool AutoSaveTask::Execute() {
    // A game without a folder of saves (headless) keeps none; during a battle, which the record
    // cannot hold, the save waits for the next period.
    if (SavedGame::GetFolder().empty()) return true;
    const Game* game = GetGame();
    if (!MayReplaceLastSave(game)) return true;
    if (!game->GetBattles().empty()) return true;
    const SavedGame::Outcome outcome = SavedGame::Save(SavedGame::kAutoSave);
    if (outcome.done) {
        GetPlayerFeedback().AutoSaveKept();
    } else {
        GetPlayerFeedback().AutoSaveRefused(outcome.message);
    }
    return true;
}
