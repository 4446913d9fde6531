// Everything one game keeps: the game with its timer, the counters that number its objects and
// battles, whether it runs, and the random stream it draws from.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>

#include "foundation/Random.h"

class BattleStarter;
class Game;
class GameTimer;
class Packet;

// The floors below reach the game through current pointers (game, universe, roster, battle
// starter, random stream); one state is active at a time and sets them all from itself, so a
// second game read beside the running one touches nothing of it, and nothing is copied aside.
class GameState {
public:
    // A fresh game's counters.
    struct Counters {
        int32_t objects = 0;
        int32_t battles = 0;
        int32_t combatUnits = 0;
        // Retreating moves of all battles; a new game starts it at 1.
        int32_t retreats = 1;
        int32_t installations = 0;
        // Where the search for a free id goes on once a counter is full.
        int32_t objectCursor = 1;
        int32_t installationCursor = 0;
        bool operator==(const Counters&) const = default;
    };

    // Fresh counters, no game yet, not running; draws from `stream`, and its hostile meetings go
    // to `starter` (none: they are only recorded).
    GameState(RandomStream stream, BattleStarter* starter);
    // Ends the game as an ended game goes: with this state active, so its players and objects
    // reach only their own game as they go; then the one active before is again.
    ~GameState();
    GameState(const GameState&) = delete;
    GameState& operator=(const GameState&) = delete;

    // The active state; the idle one until a game's is activated.
    static GameState& Active();
    // The state while no game runs (program-wide, never destroyed): fixtures and tools number
    // objects without a game, and draw from the program's own stream.
    static GameState& Idle();
    // Makes this state the active one and sets the floors' current pointers from it.
    void Activate();

    // The game of this state, made while it is active (a game makes itself current as it is made).
    Game& CreateGame();
    Game* GetGame() const { return game_.get(); }
    GameTimer* GetTimer() const { return timer_.get(); }
    // A new timer at the speed, as a game starts or loads.
    void StartTimer(uint8_t speed);

    Counters counters;
    RandomStream random;  // not the idle state's
    bool running = false;
    // The spare byte of the saved record the game was loaded from; its own saves write it again.
    uint8_t savedSpare = 0;
    // The commands waiting for the step that runs them (PacketQueue).
    std::deque<std::unique_ptr<Packet>> packets;

private:
    BattleStarter* starter_;
    std::unique_ptr<Game> game_;
    std::unique_ptr<GameTimer> timer_;
};
