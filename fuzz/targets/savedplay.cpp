// A saved game from bytes that quick load accepts must play and be saved again: whatever the
// reader lets in, play keeps within what the reader takes. The game is loaded, plays a few
// hundred ticks (battles stepped to their end, as a save waits for them), and is saved; that
// save must load. A check of the model that fails during play of a game the reader accepted is a
// finding too: the reader let in a value play cannot handle.
//
// Input: the file's bytes.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "foundation/Exception.h"
#include "foundation/MemoryStream.h"
#include "foundation/Report.h"
#include "game/Game.h"
#include "game/GameTimer.h"
#include "game/SavedGame.h"
#include "support/FuzzWorld.h"

namespace {

constexpr int kTicks = 300;
// Battle steps after the ticks: a battle that still runs then is left unsaved.
constexpr int kBattleSteps = 3000;
// How a refused command is reported.
constexpr const char* kRefused = "Packet refused";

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
    // What loading itself reports belongs to the load; from here on the game plays.
    ClearRecentReports();
    Game& game = *GetGame();
    FuzzWorld::Play(game, kTicks);
    for (int step = 0; step < kBattleSteps && !game.GetCombats().empty(); ++step) game.StepCombat();
    // A refused command changes nothing: computer players may send one the game turns down.
    for (const ReportRecord& report : RecentReports()) {
        if (report.type == ReportType::Assert && report.text.rfind(kRefused, 0) != 0) Fail(report.text.c_str());
    }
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
