// What the model asks of the network manager: whether a network game runs, which player this
// machine is, and the lock-step exchange that holds the game timer back.
#pragma once

#include <cstdint>

#include "universe/GameContext.h"

class NetworkLink {
public:
    virtual ~NetworkLink() = default;

    // Set while this machine hosts or has joined a network game.
    virtual bool IsNetworkGame() const = 0;
    virtual bool IsHost() const = 0;
    // The transport's own player number minus 1.
    virtual int32_t GetOwnPlayerIndex() const = 0;
    // True once every player's datagram for the next step is here; the received commands have
    // then been queued in player order and all of them run (PacketQueue::RunAll), and this
    // machine's next datagram is sent.
    virtual bool Tick() = 0;
    // A command of this machine for its next lock-step datagram (at most 2999 bytes).
    virtual void QueuePacket(int32_t type, const uint8_t* bytes, int32_t length) = 0;
    // A set-up command sent at once to every machine and handled on this one too.
    virtual void SendSystem(int32_t type, const uint8_t* bytes, int32_t length) = 0;
    // Ends this machine's part in the network game (the game ends on this machine).
    virtual void Leave() {}
    // Called every pass of a loop that holds this machine's game (a movie): the network keeps
    // turning, and the other machines learn that this one is held rather than stalling.
    virtual void TurnWhileHeld() {}
};

// The network manager the model talks to; null (a single machine) until one is installed. The
// link is not owned.
NetworkLink* GetNetworkLink();
void SetNetworkLink(NetworkLink* link);

bool IsNetworkGame();
// A single machine counts as host.
bool IsNetworkHost();
