// A saved game from bytes that quick load accepts must play and be saved again: whatever the
// reader lets in, play keeps within what the reader takes. The game is loaded, plays a few
// hundred ticks (battles stepped to their end, as a save waits for them), and is saved; that
// save must load. The sanitizers stop any undefined behaviour on the way. (Debug reports of the
// model's checks are not findings here: a mutated game may hold, say, an installation whose
// owner knows no weapon of its kind, which play reports and goes on with.)
//
// Input: the file's bytes.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "foundation/Exception.h"
#include "foundation/MemoryStream.h"
#include "game/Game.h"
#include "game/GameTimer.h"
#include "game/SavedGame.h"
#include "support/FuzzWorld.h"

namespace {

constexpr int kTicks = 300;
// Battle steps after the ticks: a battle that still runs then is left unsaved.
constexpr int kBattleSteps = 3000;

void Fail(const char* what) {
    std::fprintf(stderr, "accepted saved game, then: %s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzWorld::Enter();
    if (size > static_cast<size_t>(SavedGame::kMaxFileSize)) return 0;
    MemoryStream stream(data, static_cast<int32_t>(size));
    try {
        SavedGame::LoadGameFromStream(stream, 3);
    } catch (const Exception&) {
        return 0;
    }
    Game& game = *GetGame();
    FuzzWorld::Play(game, kTicks);
    for (int step = 0; step < kBattleSteps && !game.GetCombats().empty(); ++step) game.StepCombat();
    if (!game.GetCombats().empty()) return 0;

    MemoryStream saved;
    SavedGame::WriteGameToStream(saved);
    MemoryStream again(saved.GetBytes());
    try {
        SavedGame::LoadGameFromStream(again, 3);
    } catch (const Exception&) {
        Fail("its own save after play is refused");
    }
    return 0;
}
