// The application state the model reads.
#include "game/AppState.h"

#include <cstdint>
#include <memory>

#include "combat/CombatStarter.h"
#include "foundation/Random.h"
#include "foundation/Report.h"
#include "game/Game.h"
#include "game/GameTimer.h"
#include "game/NetworkLink.h"

namespace {
int32_t gObjectCounter = 0;
int32_t gBattleCounter = 0;
int32_t gCombatUnitCounter = 0;
constexpr int32_t kRetreatCounterStart = 1;
int32_t gRetreatCounter = kRetreatCounterStart;
int32_t gInstallationCounter = 0;
bool gGameRunning = false;
std::unique_ptr<Game> gOwnedGame;
std::unique_ptr<GameTimer> gGameTimer;

constexpr uint8_t kStartSpeed = 3;
constexpr uint8_t kNetworkStartSpeed = 5;
}  // namespace

void IncrementObjectCounter() { ++gObjectCounter; }
int32_t GetObjectCounter() { return gObjectCounter; }
void SetObjectCounter(int32_t value) { gObjectCounter = value; }

int32_t TakeBattleKey() { return gBattleCounter++; }
int32_t TakeCombatUnitId() { return gCombatUnitCounter++; }

int32_t GetRetreatCounter() { return gRetreatCounter; }
void SetRetreatCounter(int32_t value) { gRetreatCounter = value; }

int32_t TakeInstallationId() { return gInstallationCounter++; }

void NoteInstallationId(int32_t id) {
    if (id >= gInstallationCounter && id < INT32_MAX) gInstallationCounter = id + 1;
}

void ResetGameCounters() {
    gObjectCounter = 0;
    gBattleCounter = 0;
    gCombatUnitCounter = 0;
    gRetreatCounter = kRetreatCounterStart;
    gInstallationCounter = 0;
    ResetRollCounter();
}

bool IsGameRunning() { return gGameRunning; }
void SetGameRunning(bool running) { gGameRunning = running; }

namespace {

Game& BeginGame(const GameSetup* setup) {
    ORV_ASSERT(gOwnedGame == nullptr && gGameTimer == nullptr);
    EndGame();
    // Set before the game is built, so creating the universe and the home colonies sees it.
    gGameRunning = true;
    ResetGameCounters();
    gOwnedGame = std::make_unique<Game>();
    // Hostile meetings of this game become battles.
    SetBattleStarter(&CombatStarter::Get());
    if (setup) gOwnedGame->SetUpNewGame(*setup);
    gOwnedGame->CreateTasks();
    if (setup) gOwnedGame->ApplyStartingExploration();
    gGameTimer = std::make_unique<GameTimer>();
    gGameTimer->SetSpeed(IsNetworkGame() ? kNetworkStartSpeed : kStartSpeed);
    return *gOwnedGame;
}

}  // namespace

Game& StartNewGame() { return BeginGame(nullptr); }

Game& StartNewGame(const GameSetup& setup) { return BeginGame(&setup); }

void EndGame() {
    gGameRunning = false;
    if (GetBattleStarter() == &CombatStarter::Get()) SetBattleStarter(nullptr);
    gOwnedGame.reset();
    gGameTimer.reset();
}

GameTimer* GetGameTimer() { return gGameTimer.get(); }

void SaveGame(const char* /*name*/) {}
