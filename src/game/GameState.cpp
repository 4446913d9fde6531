// One game's state, and the one active state that the floors below read through their pointers.
#include "game/GameState.h"

#include "foundation/Report.h"
#include "game/Game.h"
#include "game/GameTimer.h"
#include "game/Packet.h"
#include "universe/BattleStarter.h"
#include "universe/OwnerRoster.h"
#include "universe/Universe.h"

namespace {
GameState* gActive = nullptr;
}  // namespace

GameState::GameState(RandomStream stream, BattleStarter* starter) : random(stream), starter_(starter) {}

GameState::~GameState() {
    GameState& back = gActive == this ? Idle() : Active();
    if (game_ || timer_) {
        Activate();
        running = false;
        SetBattleStarter(nullptr);
        game_.reset();
        timer_.reset();
    }
    if (gActive == this) back.Activate();
}

GameState& GameState::Active() { return gActive ? *gActive : Idle(); }

GameState& GameState::Idle() {
    static auto* const idle = new GameState(RandomStream{}, nullptr);
    return *idle;
}

void GameState::Activate() {
    gActive = this;
    Game* game = game_.get();
    SetCurrentGame(game);
    SetCurrentUniverse(game ? &game->GetUniverse() : nullptr);
    SetOwnerRoster(game);
    SetBattleStarter(starter_);
    // The idle state draws from the program's own stream, as everything did before any game.
    SetRandomStream(this == &Idle() ? nullptr : &random);
}

Game& GameState::CreateGame() {
    ORV_ASSERT(gActive == this && !game_);
    game_ = std::make_unique<Game>();
    return *game_;
}

void GameState::StartTimer(uint8_t speed) {
    timer_ = std::make_unique<GameTimer>();
    timer_->SetSpeed(speed);
}
