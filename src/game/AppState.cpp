// The application state the model reads.
#include "game/AppState.h"

namespace {
int32_t gObjectCounter = 0;
bool gGameRunning = false;
}  // namespace

void IncrementObjectCounter() { ++gObjectCounter; }
int32_t GetObjectCounter() { return gObjectCounter; }
void SetObjectCounter(int32_t value) { gObjectCounter = value; }

bool IsGameRunning() { return gGameRunning; }
void SetGameRunning(bool running) { gGameRunning = running; }
