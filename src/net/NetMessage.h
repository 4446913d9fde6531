// The numbers of the network: message types of datagrams and the events the network manager
// broadcasts to the network screens.
#pragma once

#include <cstdint>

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
};

enum NetEvent : int32_t {
    kNetEventQueryReply = 3010,
    kNetEventJoined = 3011,
    kNetEventCommitAccepted = 3012,
    kNetEventCommitRefused = 3013,
    kNetEventAllCommitted = 3014,
    kNetEventSessionFull = 3015,
    kNetEventPlayerLeft = 3016,
    kNetEventWrongPassword = 3017,
    kNetEventHostClosed = 3018,
    kNetEventText = 3019,
    kNetEventPlayerCount = 3020,
    // The machines' games differ: the game stops; the data is the message text (const char*).
    kNetEventLostSync = 3021,
    // A machine of the running game went silent or left: the game stops; the data is the message
    // text (const char*), naming the machine.
    kNetEventPeerGone = 3022,
    // The host checked a wrong answer, or the number of joins it makes wait changed: the data is
    // the one line (const char*) that tells the host's player both. Also the line that tells of
    // a join of another network version refused (both versions named).
    kNetEventJoinRefused = 3023,
    // The host takes no answers from this joining machine for a while (too many wrong passwords
    // of late): the data is the refusal (its sequence field the seconds). The join asks again by
    // itself once the wait is over; NetMan::GetJoinWait says how long is left.
    kNetEventJoinWaits = 3024,
    // The join gave up: the host gave no seat within the join's patience. The data is the reason
    // (const char*), also NetMan::GetStopMessage.
    kNetEventJoinGivenUp = 3025,
    // The host runs another network version and refused the join: the data is the refusal (its
    // first field the host's version); NetMan::GetStopMessage names both versions.
    kNetEventOtherVersion = 3026,
};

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
