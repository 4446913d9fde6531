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
#include "game/GameState.h"
#include "game/GameTimer.h"
#include "game/NetworkLink.h"

namespace {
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
        GameState::Counters& counters = GameState::Active().counters;
        if (counters.objects < Stream::kMaxCounter) return ++counters.objects;
        // Full, as no load accepts more: the next id no object holds. The cursor passes ids given
        // out since, which their objects may not hold yet.
        std::vector<int32_t> used;
        if (const Game* game = GetGame()) game->CollectObjectIds(used);
        const int32_t id = FirstFreeId(used, 1, counters.objectCursor);
        counters.objectCursor = id < Stream::kMaxCounter ? id + 1 : 1;
        return id;
    }
    int32_t GetObjectCounter() const override { return GameState::Active().counters.objects; }
    void SetObjectCounter(int32_t value) override {
        GameState::Counters& counters = GameState::Active().counters;
        counters.objects = value;
        counters.objectCursor = 1;
    }

    int32_t TakeInstallationId() override {
        GameState::Counters& counters = GameState::Active().counters;
        if (counters.installations <= Stream::kMaxCounter) return counters.installations++;
        // Full, as for object ids.
        std::vector<int32_t> used;
        if (const Game* game = GetGame()) game->CollectInstallationIds(used);
        const int32_t id = FirstFreeId(used, 0, counters.installationCursor);
        counters.installationCursor = id < Stream::kMaxCounter ? id + 1 : 0;
        return id;
    }
    void NoteInstallationId(int32_t id) override {
        ORV_ASSERT(id >= 0 && id <= Stream::kMaxCounter);
        int32_t& counter = GameState::Active().counters.installations;
        if (id >= counter && id <= Stream::kMaxCounter) counter = id + 1;
    }

    bool IsGameRunning() const override { return GameState::Active().running; }
    void SetGameRunning(bool running) override { GameState::Active().running = running; }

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
    static auto* const context = new AppStateContext;
    return *context;
}
// The starter each game installs for its hostile meetings; none records them only. Program-wide,
// not part of a game: each program wires it at start-up.
BattleStarter* gGamesStarter = nullptr;

}  // namespace

void InstallGameContexts() {
    SetGameContext(&TheContext());
    InstallEmpireContext();
}

void SetGamesBattleStarter(BattleStarter* starter) { gGamesStarter = starter; }

namespace {
GameState::Counters& Counters() { return GameState::Active().counters; }
}  // namespace

int32_t TakeBattleKey() { return Counters().battles++; }
int32_t GetBattleCounter() { return Counters().battles; }
void SetBattleCounter(int32_t value) { Counters().battles = value; }
int32_t TakeCombatUnitId() { return Counters().combatUnits++; }

int32_t GetRetreatCounter() { return Counters().retreats; }
void SetRetreatCounter(int32_t value) { Counters().retreats = value; }

void ResetGameCounters() {
    Counters() = {};
    ResetRollCounter();
}

namespace {

// The running game's state (null without one); the idle state is active then.
std::unique_ptr<GameState> gOwnedState;

// A new game's state: fresh counters, running, and a stream that goes on from the generator as it
// stands with no draws counted (a set-up or a load seeds it).
std::unique_ptr<GameState> FreshState() {
    auto state = std::make_unique<GameState>(RandomStream{GetRandomSeed(), 0}, gGamesStarter);
    state->running = true;
    return state;
}

// Makes a state active while a game is read into it; the one active before is active again
// afterwards, also when the read throws.
class ActiveWhileReading {
public:
    explicit ActiveWhileReading(GameState& reading) : before_(GameState::Active()) { reading.Activate(); }
    ~ActiveWhileReading() { before_.Activate(); }
    ActiveWhileReading(const ActiveWhileReading&) = delete;
    ActiveWhileReading& operator=(const ActiveWhileReading&) = delete;

private:
    GameState& before_;
};

Game& BeginGame(const GameSetup* setup) {
    ORV_ASSERT(gOwnedState == nullptr);
    EndGame();
    // Running before the game is built, so creating the universe and the home colonies sees it.
    gOwnedState = FreshState();
    gOwnedState->Activate();
    Game& game = gOwnedState->CreateGame();
    if (setup) game.SetUpNewGame(*setup);
    game.CreateTasks();
    if (setup) game.ApplyStartingExploration();
    gOwnedState->StartTimer(IsNetworkGame() ? kNetworkStartSpeed : kStartSpeed);
    return game;
}

}  // namespace

Game& StartNewGame() { return BeginGame(nullptr); }

Game& StartNewGame(const GameSetup& setup) { return BeginGame(&setup); }

void EndGame() {
    gOwnedState.reset();
    // No game runs afterwards, also where a fixture raised the flag without a game of its own.
    GameState::Active().running = false;
}

GameTimer* GetGameTimer() { return GameState::Active().GetTimer(); }

std::unique_ptr<GameState> SetAsideGame() {
    std::unique_ptr<GameState> state = std::move(gOwnedState);
    GameState::Idle().Activate();
    return state;
}

void ResumeGame(std::unique_ptr<GameState> state) {
    EndGame();
    gOwnedState = std::move(state);
    if (gOwnedState) gOwnedState->Activate();
}

void ReadScratchGame(const std::function<void(Game&)>& read) {
    // Declared first, so it goes (with its game, as an ended game goes) after the running state
    // is active again.
    const std::unique_ptr<GameState> scratch = FreshState();
    ActiveWhileReading reading(*scratch);
    read(scratch->CreateGame());
}

Game& LoadGame(const std::function<void(Game&)>& read, uint8_t speed, const std::function<void()>& beforeSwitch) {
    std::unique_ptr<GameState> loaded = FreshState();
    {
        ActiveWhileReading reading(*loaded);
        read(loaded->CreateGame());
    }
    if (beforeSwitch) beforeSwitch();
    EndGame();
    gOwnedState = std::move(loaded);
    gOwnedState->Activate();
    Game& game = *gOwnedState->GetGame();
    // Chance goes on from the game's own state: what the saving machine's screens kept (the view
    // fields) must not steer the loaded game.
    HashStream digest(HashStream::Form::kSession);
    game.Write(digest);
    SeedRandom(static_cast<uint32_t>(digest.GetDigest() ^ (digest.GetDigest() >> 32)));
    ResetRollCounter();
    game.CreateTasks();
    gOwnedState->StartTimer(speed);
    return game;
}
