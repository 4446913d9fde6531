// The application state the model reads.
#include "game/AppState.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/HashStream.h"
#include "foundation/Random.h"
#include "foundation/Report.h"
#include "foundation/Stream.h"
#include "game/Game.h"
#include "game/GameTimer.h"
#include "game/NetworkLink.h"
#include "universe/BattleStarter.h"
#include "universe/OwnerRoster.h"
#include "universe/Universe.h"

namespace {
int32_t gObjectCounter = 0;
int32_t gBattleCounter = 0;
int32_t gCombatUnitCounter = 0;
constexpr int32_t kRetreatCounterStart = 1;
int32_t gRetreatCounter = kRetreatCounterStart;
int32_t gInstallationCounter = 0;
// Where the search for a free id goes on once a counter is full.
int32_t gObjectCursor = 1;
int32_t gInstallationCursor = 0;
bool gGameRunning = false;
std::unique_ptr<Game> gOwnedGame;
std::unique_ptr<GameTimer> gGameTimer;

constexpr uint8_t kStartSpeed = 3;
constexpr uint8_t kNetworkStartSpeed = 5;
}  // namespace

namespace {

// The lowest id from `from` up (then from `least` up) that is not in `used`; `from` when every
// id is used, which no game can reach.
int32_t FirstFreeId(std::vector<int32_t>& used, int32_t least, int32_t from) {
    std::sort(used.begin(), used.end());
    used.erase(std::unique(used.begin(), used.end()), used.end());
    for (const int32_t start : {from, least}) {
        int32_t id = start;
        auto at = std::lower_bound(used.begin(), used.end(), id);
        while (at != used.end() && *at == id && id < Stream::kMaxCounter) {
            ++id;
            ++at;
        }
        if (at == used.end() || *at != id) return id;
    }
    return from;
}

// The game's answers to what the universe and the empires ask of it.
class AppStateContext final : public GameContext {
public:
    int32_t TakeObjectId() override {
        if (gObjectCounter < Stream::kMaxCounter) return ++gObjectCounter;
        // Full, as no load accepts more: the next id no object holds. The cursor passes ids given
        // out since, which their objects may not hold yet.
        std::vector<int32_t> used;
        if (const Game* game = GetGame()) game->CollectObjectIds(used);
        const int32_t id = FirstFreeId(used, 1, gObjectCursor);
        gObjectCursor = id < Stream::kMaxCounter ? id + 1 : 1;
        return id;
    }
    int32_t GetObjectCounter() const override { return gObjectCounter; }
    void SetObjectCounter(int32_t value) override {
        gObjectCounter = value;
        gObjectCursor = 1;
    }

    int32_t TakeInstallationId() override {
        if (gInstallationCounter <= Stream::kMaxCounter) return gInstallationCounter++;
        // Full, as for object ids.
        std::vector<int32_t> used;
        if (const Game* game = GetGame()) game->CollectInstallationIds(used);
        const int32_t id = FirstFreeId(used, 0, gInstallationCursor);
        gInstallationCursor = id < Stream::kMaxCounter ? id + 1 : 0;
        return id;
    }
    void NoteInstallationId(int32_t id) override {
        ORV_ASSERT(id >= 0 && id <= Stream::kMaxCounter);
        if (id >= gInstallationCounter && id <= Stream::kMaxCounter) gInstallationCounter = id + 1;
    }

    bool IsGameRunning() const override { return gGameRunning; }
    void SetGameRunning(bool running) override { gGameRunning = running; }

    int32_t GetLocalPlayerIndex() const override {
        // This machine's player when no network game runs is the first.
        return IsNetworkGame() ? GetNetworkLink()->GetOwnPlayerIndex() & 0xFF : 0;
    }

    void AnnounceMeeting(BattleMeeting& meeting) override {
        if (Game* game = GetGame()) game->Broadcast(Game::kBattleAddedEvent, &meeting);
    }
};

// Never destroyed: a game held in a static is taken down at exit after this file's statics, and
// its players still ask whether a game runs.
AppStateContext& TheContext() {
    static auto* context = new AppStateContext;
    return *context;
}
// The starter each game installs for its hostile meetings; none records them only.
BattleStarter* gGamesStarter = nullptr;

}  // namespace

void InstallGameContexts() {
    SetGameContext(&TheContext());
    InstallEmpireContext();
}

void SetGamesBattleStarter(BattleStarter* starter) { gGamesStarter = starter; }

int32_t TakeBattleKey() { return gBattleCounter++; }
int32_t GetBattleCounter() { return gBattleCounter; }
void SetBattleCounter(int32_t value) { gBattleCounter = value; }
int32_t TakeCombatUnitId() { return gCombatUnitCounter++; }

int32_t GetRetreatCounter() { return gRetreatCounter; }
void SetRetreatCounter(int32_t value) { gRetreatCounter = value; }

void ResetGameCounters() {
    gObjectCounter = 0;
    gBattleCounter = 0;
    gCombatUnitCounter = 0;
    gRetreatCounter = kRetreatCounterStart;
    gInstallationCounter = 0;
    gObjectCursor = 1;
    gInstallationCursor = 0;
    ResetRollCounter();
}

namespace {

Game& BeginGame(const GameSetup* setup) {
    ORV_ASSERT(gOwnedGame == nullptr && gGameTimer == nullptr);
    EndGame();
    // Set before the game is built, so creating the universe and the home colonies sees it.
    gGameRunning = true;
    ResetGameCounters();
    gOwnedGame = std::make_unique<Game>();
    // Hostile meetings of this game become battles.
    SetBattleStarter(gGamesStarter);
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
    if (GetBattleStarter() == gGamesStarter) SetBattleStarter(nullptr);
    gOwnedGame.reset();
    gGameTimer.reset();
}

GameTimer* GetGameTimer() { return gGameTimer.get(); }

namespace {

// Everything a game keeps outside its own object.
struct SetAside {
    std::unique_ptr<Game> game;
    std::unique_ptr<GameTimer> timer;
    Game* current = nullptr;
    Universe* universe = nullptr;
    OwnerRoster* roster = nullptr;
    BattleStarter* starter = nullptr;
    int32_t objects = 0;
    int32_t battles = 0;
    int32_t units = 0;
    int32_t retreats = kRetreatCounterStart;
    int32_t installations = 0;
    int32_t objectCursor = 1;
    int32_t installationCursor = 0;
    int32_t rolls = 0;
    uint32_t seed = 0;
    bool running = false;
};

SetAside TakeAside() {
    SetAside taken;
    taken.game = std::move(gOwnedGame);
    taken.timer = std::move(gGameTimer);
    taken.current = GetGame();
    taken.universe = GetUniverse();
    taken.roster = GetOwnerRoster();
    taken.starter = GetBattleStarter();
    taken.objects = gObjectCounter;
    taken.battles = gBattleCounter;
    taken.units = gCombatUnitCounter;
    taken.retreats = gRetreatCounter;
    taken.installations = gInstallationCounter;
    taken.objectCursor = gObjectCursor;
    taken.installationCursor = gInstallationCursor;
    taken.rolls = GetRollCounter();
    taken.seed = GetRandomSeed();
    taken.running = gGameRunning;
    SetCurrentGame(nullptr);
    SetCurrentUniverse(nullptr);
    SetOwnerRoster(nullptr);
    SetBattleStarter(nullptr);
    gGameRunning = false;
    return taken;
}

void PutBack(SetAside& taken) {
    gOwnedGame = std::move(taken.game);
    gGameTimer = std::move(taken.timer);
    SetCurrentGame(taken.current);
    SetCurrentUniverse(taken.universe);
    SetOwnerRoster(taken.roster);
    SetBattleStarter(taken.starter);
    gObjectCounter = taken.objects;
    gBattleCounter = taken.battles;
    gCombatUnitCounter = taken.units;
    gRetreatCounter = taken.retreats;
    gInstallationCounter = taken.installations;
    gObjectCursor = taken.objectCursor;
    gInstallationCursor = taken.installationCursor;
    SetRollCounter(taken.rolls);
    SeedRandom(taken.seed);
    gGameRunning = taken.running;
}

}  // namespace

void ReadScratchGame(const std::function<void(Game&)>& read) {
    SetAside running = TakeAside();
    ResetGameCounters();
    gGameRunning = true;
    const auto discard = [&running] {
        // The scratch game goes as an ended game goes: touching nothing of any other.
        gGameRunning = false;
        SetBattleStarter(nullptr);
        gOwnedGame.reset();
        PutBack(running);
    };
    try {
        gOwnedGame = std::make_unique<Game>();
        SetBattleStarter(gGamesStarter);
        read(*gOwnedGame);
    } catch (...) {
        discard();
        throw;
    }
    discard();
}

Game& LoadGame(const std::function<void(Game&)>& read, uint8_t speed, const std::function<void()>& beforeSwitch) {
    SetAside running = TakeAside();
    ResetGameCounters();
    gGameRunning = true;
    try {
        gOwnedGame = std::make_unique<Game>();
        SetBattleStarter(gGamesStarter);
        read(*gOwnedGame);
    } catch (...) {
        // The partial game goes as an ended game goes: touching nothing of any other.
        gGameRunning = false;
        SetBattleStarter(nullptr);
        gOwnedGame.reset();
        PutBack(running);
        throw;
    }
    SetAside loaded = TakeAside();
    PutBack(running);
    if (beforeSwitch) beforeSwitch();
    EndGame();
    PutBack(loaded);
    Game& game = *gOwnedGame;
    HashStream digest;
    game.Write(digest);
    SeedRandom(static_cast<uint32_t>(digest.GetDigest() ^ (digest.GetDigest() >> 32)));
    ResetRollCounter();
    game.CreateTasks();
    gGameTimer = std::make_unique<GameTimer>();
    gGameTimer->SetSpeed(speed);
    return game;
}
