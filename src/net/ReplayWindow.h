// The counters a receiver has accepted under one key: each once, and none older than the 64
// before the highest.
#pragma once

#include <cstdint>

class ReplayWindow {
public:
    bool IsFresh(uint64_t counter) const;
    void Accept(uint64_t counter);

private:
    uint64_t highest_ = 0;
    uint64_t seen_ = 0;
};
