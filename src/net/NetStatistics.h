// What a network session counted: datagrams taken and refused, steps run and resent, joins refused.
#pragma once

#include <cstdint>

struct NetStatistics {
    int64_t received = 0;
    int64_t refused = 0;
    int64_t stepsRun = 0;
    int64_t resendsAsked = 0;
    int64_t resendsAnswered = 0;
    int64_t newGameRepeats = 0;
    // Joins refused: wrong answers and answers made to wait.
    int64_t joinsRefused = 0;
    // Wrong answers the host checked.
    int64_t wrongAnswers = 0;
    // Sealed datagrams the machines of the session sent, opened.
    int64_t fromPeers = 0;
};
