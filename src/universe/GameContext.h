// What the universe and the empires ask of the running game: the counters that number their
// objects, whether a game runs, which player this machine is, and the meetings that were only
// recorded. Declared here, so the floors below the game need nothing of it at compile or link
// time: the game implements the interface and each program installs it at start-up.
#pragma once

#include <cstdint>

struct BattleMeeting;

class GameContext {
public:
    virtual ~GameContext() = default;

    virtual int32_t TakeObjectId() = 0;
    virtual int32_t GetObjectCounter() const = 0;
    virtual void SetObjectCounter(int32_t value) = 0;
    virtual int32_t TakeInstallationId() = 0;
    virtual void NoteInstallationId(int32_t id) = 0;
    virtual bool IsGameRunning() const = 0;
    virtual void SetGameRunning(bool running) = 0;
    virtual int32_t GetLocalPlayerIndex() const = 0;
    virtual void AnnounceMeeting(BattleMeeting& meeting) = 0;
};

// The installed context (not owned). Without one no game can run: the calls below report that
// nothing was installed and answer as if no game existed.
void SetGameContext(GameContext* context);

// One counter numbers every universe object, ship, design serial and officer: each id is the
// raised counter, so ids are consecutive and none is reused within a game. The counter stops at
// Stream::kMaxCounter, the most a load accepts; from then on an id is one no object of the game
// holds.
int32_t TakeObjectId();
int32_t GetObjectCounter();
void SetObjectCounter(int32_t value);  // a loaded game restores it; a new game starts at 0

// Installation ids: each new installation takes the counter's value, then raises it. Battle units
// name installations by id. A loaded installation (its id at most Stream::kMaxCounter) raises the
// counter past its own id, so ids stay unique after a load. Past Stream::kMaxCounter a new
// installation takes an id no installation of the game holds.
int32_t TakeInstallationId();
void NoteInstallationId(int32_t id);

// Set while a game exists; while it is clear, teardown code reaches no other player or object.
bool IsGameRunning();
void SetGameRunning(bool running);

// In a network game the low byte of the network manager's own index, else 0.
int32_t GetLocalPlayerIndex();

// Tells the running game of a meeting that only was recorded (its battle-added event, with the
// meeting); without a game, nobody.
void AnnounceMeeting(BattleMeeting& meeting);
