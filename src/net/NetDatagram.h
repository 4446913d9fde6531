// One message between the machines of a network game: a 44-byte header of five little-endian
// 32-bit fields (sync or parameter, sender, sequence or parameter, type, total length), the
// 64-bit counter of its seal and the 16-byte tag, then up to 3000 bytes of payload (and a step's
// digest of the game, every kDigestEvery steps and on a machine's last step). A datagram
// after the join is sealed under its sender's key (the counter never 0); the few that pass
// before it carry counter and tag 0. Decode checks everything a datagram from outside says
// before use.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/PlayerLimit.h"
#include "game/GameTimer.h"

class NetDatagram {
public:
    static constexpr int32_t kHeaderBytes = 44;
    static constexpr int32_t kCounterOffset = 20;
    static constexpr int32_t kTagOffset = 28;
    // A machine's step whose number is a multiple of kDigestEvery carries, after its packet, the
    // digest of the game its sender held as it sent the step (SavedGame::DigestForSession), which
    // every machine compares as it runs the step. So any difference of the games is found within
    // kDigestEvery ticks, under a second at the fastest speed; the most steps apart that allows,
    // since a digest costs about five ticks of a 16-player game.
    static constexpr int32_t kDigestBytes = 8;
    static constexpr int32_t kFoundWithinMs = 1000;
    static constexpr int32_t kDigestEvery = (kFoundWithinMs - 1) / GameTimer::PeriodOfSpeed(GameTimer::kFastestSpeed);
    // A command packet's area; the packet leaves its last byte free.
    static constexpr int32_t kPacketArea = 3000;
    static constexpr int32_t kMaxPacketPayload = kPacketArea - 1;
    static constexpr int32_t kMaxPayload = kPacketArea + kDigestBytes;
    static constexpr int32_t kMaxBytes = kHeaderBytes + kMaxPayload;
    static constexpr int32_t kSystemSender = 255;
    static constexpr int32_t kMaxPlayers = kPlayerLimit;
    // The network version, raised with every change of what travels. A join carries it in its
    // first header field and the host's challenge carries the host's; builds from before it send
    // 0 there. Every version keeps the header, the join's type with its ticket first and the
    // version refusal as they are, so machines of any two versions learn each other's.
    static constexpr int32_t kVersion = 6;
    // Every datagram of a join and every reply of the host to it before the seat (challenge,
    // session full, refusal) begins with the join's ticket, a fresh random value of the join.
    static constexpr int32_t kTicketBytes = 16;
    // A join: the ticket, then the joiner's answer to the host's challenge (zeros before), then
    // what decides the joiner's game (its build's rules, its maths and its data), which the host
    // checks before any key work.
    static constexpr int32_t kAnswerBytes = 112;
    static constexpr int32_t kIdentityOffset = kTicketBytes + kAnswerBytes;
    static constexpr int32_t kIdentityBytes = 24;
    static constexpr int32_t kJoinBytes = kIdentityOffset + kIdentityBytes;
    // The host's refusal of a join of another game: the ticket, then the host's identity.
    static constexpr int32_t kOtherGameBytes = kTicketBytes + kIdentityBytes;
    // A challenge: the ticket, then the host's challenge.
    static constexpr int32_t kChallengeBytes = kTicketBytes + 96;
    // The joiner's key in a join (after the ticket and the cookie): fresh with each answer, so a
    // refusal of an answer (354) carries it back after the ticket, which one sent before the
    // answer existed cannot.
    static constexpr int32_t kAnswerKeyOffset = kTicketBytes + 16;
    static constexpr int32_t kAnswerKeyBytes = 32;
    static constexpr int32_t kRefusalBytes = kTicketBytes + kAnswerKeyBytes;
    // A cookie reply: the ticket, then the cookie the next join echoes.
    static constexpr int32_t kCookieReplyBytes = kTicketBytes + 16;
    // A peer's address and the keys of both directions between it and the machine told.
    static constexpr int32_t kPeerRecordBytes = 70;
    static constexpr int32_t kQueryFigures = 4;
    // A keep-alive's machine field when a movie holds its sender, which then waits for nobody.
    static constexpr int32_t kHeldMark = kMaxPlayers + 1;
    // A refusal of a join's answer (354) names the seconds the host takes no answers from the
    // joiner (0: it checked the answer, and the password is wrong); never more than a minute.
    static constexpr int32_t kMaxWaitSeconds = 60;
    // A stop notice (353 in a running game) may carry the seconds its sender saw pass (silent,
    // or holding the game up), a little-endian 32-bit figure; out of sync it carries the step
    // whose games differ and then the machines whose games differ (bit i: machine i + 1).
    static constexpr int32_t kStopSecondsBytes = 4;
    static constexpr int32_t kStopOutOfSyncBytes = 8;
    static constexpr int32_t kMaxStopSeconds = 1000000;

    NetDatagram() = default;
    NetDatagram(int32_t type, int32_t sender, int32_t sequence = 0, int32_t parameter = 0)
        : parameter(parameter), sender(sender), sequence(sequence), type(type) {}

    // Field 0: a step's sync value, the latency of a new game, a player index or number, a seed.
    int32_t parameter = 0;
    int32_t sender = 0;
    // Field 2: a step number, a player count or index, a probe number.
    int32_t sequence = 0;
    int32_t type = 0;
    // The counter of its seal; 0 on the few messages that pass unsealed.
    uint64_t counter = 0;
    std::vector<uint8_t> payload;
    // The sender's digest of its game, on the steps that carry one.
    uint64_t digest = 0;

    int32_t GetLength() const {
        return kHeaderBytes + static_cast<int32_t>(payload.size()) + (CarriesDigest() ? kDigestBytes : 0);
    }
    bool IsSystem() const { return sender == kSystemSender; }
    // A lock-step datagram: a command packet's type id, the empty tick or a machine's last step.
    bool IsStep() const;
    // A machine's step of a number that carries its digest of the game, and its last step.
    bool CarriesDigest() const {
        return IsStep() && !IsSystem() && sequence >= 0 && (sequence % kDigestEvery == 0 || IsLastStep());
    }
    bool IsLastStep() const;
    // A command packet that may travel as a step: the packet factory table's word. The set-up
    // packets (the new game, a species choice) never do: a step runs inside a running game, which
    // they would replace.
    static bool IsPacketType(int32_t type);

    // The bytes as sent unsealed: counter and tag 0 (the transport seals them).
    std::vector<uint8_t> Encode() const;
    // The counter of received bytes, read before anything else; 0 when they are too short.
    static uint64_t PeekCounter(const uint8_t* bytes, int32_t count);
    // What the header of received bytes says of their length holds: the length field is the bytes
    // received, and what follows the header is a size its type (with its fields) allows. Decode
    // checks this first, reading no payload byte, so a sealed datagram is checked before it is
    // opened: whatever fails it Decode refuses too.
    static bool HasItsLength(const uint8_t* bytes, int32_t count);
    // Takes received bytes: the length field must match the bytes that arrived, the sender be a
    // player index or 255, the type known, and its fields and payload what the type allows (a
    // step that carries a digest, the digest after its payload).
    // False with the reason otherwise; out is then unspecified.
    static bool Decode(const uint8_t* bytes, int32_t count, NetDatagram& out, std::string& why);

    // A text message's text (up to its NUL) and the payload that carries one.
    std::string GetText() const;
    void SetText(std::string_view text);
};
