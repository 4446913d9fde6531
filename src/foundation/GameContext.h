// What the model below the game asks of the running game: the counters that number its objects,
// whether a game runs, and which player this machine is. Declared here, so the universe and the
// empires need nothing of the game; the game defines them (AppState.cpp, NetworkLink.cpp).
#pragma once

#include <cstdint>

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
