// The automatic save; a network game has no such task.
#include "game/AutoSaveTask.h"

#include <memory>

#include "foundation/StringC.h"
#include "game/Game.h"
#include "game/PlayerFeedback.h"
#include "game/SavedGame.h"
#include "game/TextMessage.h"

bool AutoSaveTask::Execute() {
    // A game without a folder of saves (headless) keeps none; during a battle, which the record
    // cannot hold, the save waits for the next period.
    if (SavedGame::GetFolder().empty()) return true;
    const Game* game = GetGame();
    if (game && !game->GetBattles().empty()) return true;
    const SavedGame::Outcome outcome = SavedGame::Save(SavedGame::kAutoSave);
    if (!outcome.done) GetPlayerFeedback().PostMessage(std::make_unique<TextMessage>(StringC(outcome.message.c_str())));
    return true;
}
