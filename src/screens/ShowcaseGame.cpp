// The showcase game.
#include "screens/ShowcaseGame.h"

#include <memory>

#include "empire/RaceResource.h"
#include "empire/Racetmpl.h"
#include "foundation/Exception.h"
#include "foundation/Gameres.h"
#include "game/AppState.h"
#include "game/Game.h"
#include "game/GameSetup.h"
#include "game/GameTimer.h"
#include "game/PlayerSetup.h"
#include "screens/MessageBar.h"
#include "shell/OrvApp.h"

namespace showcase {

namespace {
// Starts a fixed game and opens one screen or dialog of it for display. FillSetup gives each
// player slot a species, Show starts the game from that setup, runs ticks until the message bar
// has enough to show, stops the timer and only then opens the screen. Screens that come before a
// game skip all of this.
constexpr int32_t kPlayers = 4;
constexpr int32_t kSectors = 16;
constexpr int32_t kSeed = 20251;
constexpr int32_t kMessages = 9;
constexpr uint16_t kTicksAtOnce = 200;
constexpr int kMostChunks = 60;
}  // namespace

void FillSetup(GameSetup& setup, int32_t players, int32_t sectors, int32_t seed) {
    setup.seed = seed;
    setup.sectorCount = sectors;
    // The setup wants the last index, not a count: 4 players give 3.
    setup.lastPlayerIndex = players - 1;
    setup.humanCount = 1;
    const uint16_t races = CountRaces();
    // Tested before the loop, where i % races would divide by zero.
    if (races == 0) throw Exception("the game data holds no species");
    for (int32_t i = 0; i < players; ++i) {
        // Species repeat when there are fewer than players: with 3 of them, players 0 to 3 get 0,
        // 1, 2, 0.
        auto* resource = dynamic_cast<RaceResource*>(GetRaceByIndex(static_cast<uint16_t>(i % races)));
        if (resource == nullptr) throw Exception("a species record of the game data is not a species");
        const Racetmpl& race = resource->GetRace();
        setup.SetSlot(i, std::make_unique<PlayerSetup>(race, race.GetName(), i, i));
    }
}

bool Show(int32_t screenId, int32_t dialogKind) {
    OrvApp* app = OrvApp::GetApp();
    if (app == nullptr) return false;
    // The screens before a game show without one: the galaxy preview never draws beside a game.
    if (screenId < OrvApp::kHubScreen && screenId != OrvApp::kVictoryScreen) return app->SetScreen(screenId, false) != nullptr;
    GameSetup setup;
    FillSetup(setup, kPlayers, kSectors, kSeed);
    app->StartNewGame(setup);
    MessageBar* bar = app->GetMessageBar();
    // The chunk limit ends the wait in a quiet game after at most 60 x 200 = 12000 ticks.
    for (int chunk = 0; chunk < kMostChunks && bar->CountMessages() < kMessages; ++chunk) GetGame()->RunTicks(kTicksAtOnce);
    // The picture holds still: no tick moves the date or the news.
    if (GameTimer* timer = GetGameTimer()) timer->Unregister();
    if (app->SetScreen(screenId, true) == nullptr) return false;
    if (dialogKind >= 0) return app->OpenDialog(dialogKind) != nullptr;
    if (screenId >= OrvApp::kFirstBarScreen) {
        bar->SetMode(MessageBar::kUnfolded);
        bar->Refresh();
    }
    return true;
}

}  // namespace showcase
