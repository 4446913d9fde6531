// A game set up from the species of the data files, as the headless programs start theirs.
#pragma once

#include <cstdint>

class GameSetup;

// Player i leads the species i of the data set, round again when there are more players; the
// first `humans` of them are human. Throws Exception when the data holds no species.
void FillSetupFromData(GameSetup& setup, int32_t seed, int32_t sectors, int32_t players, int32_t humans);
