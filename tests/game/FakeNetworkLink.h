// A network manager for tests: a network game whose readiness the test decides, the clock
// readings at which the game timer asked for a lock-step and at which a hold turned the network,
// and the commands handed to it.
#pragma once

#include <cstdint>
#include <vector>

#include "game/NetworkLink.h"
#include "platform/SystemServices.h"

class FakeNetworkLink : public NetworkLink {
public:
    FakeNetworkLink() { SetNetworkLink(this); }
    // A link made to replace this one is installed before this one dies: leave it in place.
    ~FakeNetworkLink() override {
        if (GetNetworkLink() == this) SetNetworkLink(nullptr);
    }

    bool IsNetworkGame() const override { return networkGame; }
    bool IsHost() const override { return host; }
    int32_t GetOwnPlayerIndex() const override { return ownIndex; }
    bool Tick() override {
        asks.push_back(platform::Milliseconds());
        return ready;
    }
    void QueuePacket(int32_t type, const uint8_t* bytes, int32_t length) override {
        queued.push_back({type, std::vector<uint8_t>(bytes, bytes + length)});
    }
    void SendSystem(int32_t type, const uint8_t* bytes, int32_t length) override {
        system.push_back({type, std::vector<uint8_t>(bytes, bytes + length)});
    }
    void Leave() override {
        ++leaves;
        networkGame = false;
    }
    void TurnWhileHeld() override { turned.push_back(platform::Milliseconds()); }

    struct Sent {
        int32_t type;
        std::vector<uint8_t> bytes;
    };

    bool networkGame = true;
    bool host = false;
    int32_t ownIndex = 0;
    bool ready = true;
    int leaves = 0;
    std::vector<uint32_t> asks;
    std::vector<uint32_t> turned;
    std::vector<Sent> queued;  // commands handed over for the next datagram
    std::vector<Sent> system;  // commands sent at once
};
