// A network manager for tests: a network game whose readiness the test decides, and the clock
// readings at which the game timer asked for a lock-step.
#pragma once

#include <cstdint>
#include <vector>

#include "game/NetworkLink.h"
#include "platform/SystemServices.h"

class FakeNetworkLink : public NetworkLink {
public:
    FakeNetworkLink() { SetNetworkLink(this); }
    ~FakeNetworkLink() override { SetNetworkLink(nullptr); }

    bool IsNetworkGame() const override { return networkGame; }
    bool IsHost() const override { return host; }
    int32_t GetOwnPlayerIndex() const override { return ownIndex; }
    bool Tick() override {
        asks.push_back(platform::Milliseconds());
        return ready;
    }

    bool networkGame = true;
    bool host = false;
    int32_t ownIndex = 0;
    bool ready = true;
    std::vector<uint32_t> asks;
};
