// What the model needs of the application object: the object-id counter and the game-running flag.
#pragma once

#include <cstdint>

// One counter numbers every universe object, ship, design serial and officer: raise it, then
// read it, so ids are consecutive and none is reused within a game.
void IncrementObjectCounter();
int32_t GetObjectCounter();
void SetObjectCounter(int32_t value);  // a loaded game restores it; a new game starts at 0

// Set while a game exists; while it is clear, teardown code reaches no other player or object.
bool IsGameRunning();
void SetGameRunning(bool running);
