// The numbers of the network: message types of datagrams and the events the network manager
// broadcasts to the network screens.
#pragma once

#include <cstdint>

#include "foundation/EventCodes.h"
#include "game/Packet.h"

enum NetMessage : int32_t {
    // Below kPacketTypeCount: a step carrying the command packet of that type id, of the types
    // the packet factory table lets travel; the new game sent by the host as a system message
    // starts the game.
    kNetNewGame = kNewGamePacket,
    kNetSessionInfo = 343,
    kNetQuery = 344,
    kNetQueryReply = 345,
    kNetPlayerCount = 346,
    // A machine asks the host to join: its answer to the host's challenge (zeros until the host
    // has challenged it).
    kNetJoin = 347,
    // The host tells every machine every player's address and the keys between them, so all can
    // reach all.
    kNetPeers = 348,
    kNetEmptyTick = 349,
    kNetCommit = 350,
    kNetCommitRefused = 351,
    kNetSessionFull = 352,
    kNetLeave = 353,
    // The host refuses a joiner's answer: the sequence field 0 when it checked the answer and the
    // password is wrong, else the seconds it takes no answers from that machine. Like the
    // challenge and session full, it carries the join's ticket; then the key of the answer it
    // refuses.
    kNetWrongPassword = 354,
    kNetHostClosed = 355,
    kNetText = 356,
    // The host's challenge to a machine that asks to join: a cookie only that address receives,
    // the session's salt, and the host's part of the key exchange.
    kNetChallenge = 357,
    // Every machine of a session says so every second, so a silent one is noticed; in a game it
    // tells the step it waits to run and the machine (number, 0 none) it waits for.
    kNetKeepAlive = 358,
    // The host refuses a join of another network version: the first field the host's version,
    // the sequence field the join's, then the join's ticket. Its form never changes, so a
    // joiner of any version reads it.
    kNetOtherVersion = 359,
    // The host under a flood of joins answers a join it cannot tie to a round trip with a cookie
    // alone (after the join's ticket): only a machine that receives at the address can echo it in
    // its next join, which then gets the challenge.
    kNetCookie = 360,
    kNetResend = 361,
    kNetPing = 362,
    kNetPingReply = 363,
    // The host refuses a join of its version whose game would differ from its own (the build's
    // rules or the data): the join's ticket, then the host's identity.
    kNetOtherGame = 364,
    // A machine's last step, once its game has ended (its last tick played, or won): no packet,
    // the digest of the game as it ended, so the end is compared before any machine reports it.
    kNetLastStep = 365,
};

// The host's replies to a join before its seat: unsealed, each carrying the join's ticket.
inline constexpr NetMessage kNetJoinReplies[] = {kNetChallenge, kNetCookie,       kNetSessionFull,
                                                 kNetWrongPassword, kNetOtherVersion, kNetOtherGame};

constexpr bool IsJoinReply(int32_t type) {
    for (const NetMessage reply : kNetJoinReplies) {
        if (type == reply) return true;
    }
    return false;
}

ORV_NET_EVENTS(ORV_EVENT_CONSTANT)

// Why a running game stopped, in the notice a stopping machine sends (353, the sequence field),
// so every machine names the machine at fault and the reason, not the one that passed it on.
enum NetStopReason : int32_t {
    kNetStopLeft = 0,
    kNetStopSilent = 1,
    kNetStopStalling = 2,
    kNetStopOutOfSync = 3,
    kNetStopUnreadable = 4,
    kNetStopReasons = 5,
};
