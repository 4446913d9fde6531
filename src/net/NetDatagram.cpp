// The datagram format and its checks.
#include "net/NetDatagram.h"

#include <algorithm>
#include <cstring>

#include "foundation/LittleEndian.h"
#include "game/PacketFactoryTable.h"
#include "net/NetMessage.h"
#include "net/PlayerSlot.h"

namespace {

bool IsPlayerIndex(int32_t value) { return value >= 0 && value < NetDatagram::kMaxPlayers; }

// The unsealed messages of a join: the join, the host's cookie and challenge, its refusals.
const char* CheckJoinExchange(const NetDatagram& d) {
    const auto size = static_cast<int32_t>(d.payload.size());
    switch (d.type) {
        case kNetJoin:
            if (d.parameter < 0) return "version out of range";
            // Another version's join may be laid out otherwise: only its ticket is read, to refuse it.
            if (d.parameter != NetDatagram::kVersion) {
                return size >= NetDatagram::kTicketBytes ? nullptr : "join of another version without its ticket";
            }
            return size == NetDatagram::kJoinBytes ? nullptr : "join request without its ticket, answer and game";
        case kNetChallenge:
            if (d.parameter < 0) return "version out of range";
            return size == NetDatagram::kChallengeBytes ? nullptr : "challenge is not the ticket and 96 bytes";
        case kNetOtherGame:
            if (d.parameter != NetDatagram::kVersion) return "a refusal for another game of another version";
            return size == NetDatagram::kOtherGameBytes ? nullptr : "a game refusal is not the ticket and the host's game";
        case kNetOtherVersion:
            if (d.parameter < 0 || d.sequence < 0) return "version out of range";
            if (d.parameter == d.sequence) return "a refusal for another version naming one version";
            return size == NetDatagram::kTicketBytes ? nullptr : "a refusal without the join's ticket alone";
        case kNetCookie:
            return size == NetDatagram::kCookieReplyBytes ? nullptr : "cookie is not the ticket and 16 bytes";
        case kNetSessionFull:
            return size == NetDatagram::kTicketBytes ? nullptr : "a refusal without the join's ticket alone";
        case kNetWrongPassword:
            if (size != NetDatagram::kRefusalBytes) return "a refusal without the join's ticket and the answer's key";
            return d.sequence >= 0 && d.sequence <= NetDatagram::kMaxWaitSeconds ? nullptr : "wait out of range";
        default:
            return "unknown message type";
    }
}

// The payload size and fields a type allows; null when they hold, else why not.
const char* CheckType(const NetDatagram& d) {
    const auto size = static_cast<int32_t>(d.payload.size());
    const bool empty = size == 0;
    if (NetDatagram::IsPacketType(d.type)) {
        return size <= NetDatagram::kMaxPacketPayload ? nullptr : "packet longer than the packet area";
    }
    if (d.type == kNetJoin || IsJoinReply(d.type)) return CheckJoinExchange(d);
    switch (d.type) {
        case kNetNewGame:
            if (!d.IsSystem()) return "a new game that is not the system's";
            return size <= NetDatagram::kMaxPacketPayload ? nullptr : "packet longer than the packet area";
        case kNetKeepAlive:
            if (!empty) return "payload on a message that has none";
            return d.sequence >= 0 && d.sequence <= NetDatagram::kHeldMark ? nullptr : "machine number out of range";
        case kNetEmptyTick:
            return empty ? nullptr : "payload on a message that has none";
        case kNetLastStep:
            if (d.IsSystem()) return "a last step that is no machine's";
            if (d.sequence < 0) return "negative step number";
            return empty ? nullptr : "payload on a message that has none";
        case kNetSessionInfo:
            if (d.sequence < 2 || d.sequence > NetDatagram::kMaxPlayers) return "player count out of range";
            if (d.parameter < 0 || d.parameter > 65535) return "port of the seats out of range";
            return size == (d.sequence - 1) * PlayerSlot::kSessionRecordBytes ? nullptr
                                                                              : "session records do not match the count";
        case kNetQuery:
            // As long as its reply, so a query with a forged sender gets no more bytes sent.
            return size == NetDatagram::kQueryFigures ? nullptr : "query is not as long as its reply";
        case kNetQueryReply:
            return size == NetDatagram::kQueryFigures ? nullptr : "query reply is not four figures";
        case kNetPlayerCount:
            if (!empty) return "payload on a message that has none";
            return d.sequence >= 1 && d.sequence <= NetDatagram::kMaxPlayers ? nullptr : "player count out of range";
        case kNetPeers:
            if (d.sequence < 1 || d.sequence > NetDatagram::kMaxPlayers) return "player count out of range";
            return size == d.sequence * NetDatagram::kPeerRecordBytes ? nullptr : "addresses do not match the count";
        case kNetCommit:
            if (!IsPlayerIndex(d.parameter)) return "player index out of range";
            return size == PlayerSlot::kCommitBytes ? nullptr : "commit is not 19 bytes";
        case kNetCommitRefused:
            if (!empty) return "payload on a message that has none";
            return IsPlayerIndex(d.sequence) ? nullptr : "player index out of range";
        case kNetLeave: {
            if (d.sequence < 0 || d.sequence >= kNetStopReasons) return "unknown reason for stopping";
            if (!IsPlayerIndex(d.parameter)) return "player index out of range";
            if (d.sequence == kNetStopOutOfSync) {
                // The step, then the machines whose games differ, the one in the first field among them.
                if (size != NetDatagram::kStopOutOfSyncBytes) return "out of sync without its step and machines";
                if (little_endian::Load<int32_t>(d.payload.data()) < 0) return "negative step number";
                const auto machines = little_endian::Load<uint32_t>(d.payload.data() + 4);
                if (machines >> NetDatagram::kMaxPlayers != 0) return "machine out of range";
                return (machines >> d.parameter & 1u) != 0 ? nullptr : "out of sync naming a machine not among those that differ";
            }
            if (!empty && size != NetDatagram::kStopSecondsBytes) return "a leave with more than its seconds";
            const int32_t seconds = empty ? 0 : little_endian::Load<int32_t>(d.payload.data());
            return seconds >= 0 && seconds <= NetDatagram::kMaxStopSeconds ? nullptr : "seconds out of range";
        }
        case kNetHostClosed:
            if (!empty) return "payload on a message that has none";
            return IsPlayerIndex(d.parameter) ? nullptr : "player index out of range";
        case kNetText:
            if (d.parameter < 1 || d.parameter > NetDatagram::kMaxPlayers) return "player number out of range";
            if (empty || size > NetDatagram::kMaxPacketPayload) return "text of no length or too long";
            return d.payload.back() == 0 ? nullptr : "text without its end";
        case kNetResend:
            if (!empty) return "payload on a message that has none";
            return d.sequence >= 0 ? nullptr : "negative step number";
        case kNetPing:
        case kNetPingReply:
            if (!empty) return "payload on a message that has none";
            return d.sequence >= 1 && d.sequence <= 3 ? nullptr : "probe number out of range";
        default:
            return "unknown message type";
    }
}

}  // namespace

bool NetDatagram::IsPacketType(int32_t type) { return PacketFactoryTable::TravelsAsStep(type); }

bool NetDatagram::IsStep() const { return IsPacketType(type) || type == kNetEmptyTick || type == kNetLastStep; }

bool NetDatagram::IsLastStep() const { return type == kNetLastStep; }

std::vector<uint8_t> NetDatagram::Encode() const {
    std::vector<uint8_t> bytes(static_cast<size_t>(GetLength()));
    little_endian::Store<int32_t>(&bytes[0], parameter);
    little_endian::Store<int32_t>(&bytes[4], sender);
    little_endian::Store<int32_t>(&bytes[8], sequence);
    little_endian::Store<int32_t>(&bytes[12], type);
    little_endian::Store<int32_t>(&bytes[16], GetLength());
    little_endian::Store<uint64_t>(&bytes[kCounterOffset], counter);
    if (!payload.empty()) std::memcpy(&bytes[kHeaderBytes], payload.data(), payload.size());
    if (CarriesDigest()) little_endian::Store<uint64_t>(&bytes[kHeaderBytes + payload.size()], digest);
    return bytes;
}

uint64_t NetDatagram::PeekCounter(const uint8_t* bytes, int32_t count) {
    return bytes != nullptr && count >= kHeaderBytes ? little_endian::Load<uint64_t>(bytes + kCounterOffset) : 0;
}

bool NetDatagram::Decode(const uint8_t* bytes, int32_t count, NetDatagram& out, std::string& why) {
    if (bytes == nullptr || count < kHeaderBytes) {
        why = "shorter than its header";
        return false;
    }
    if (count > kMaxBytes) {
        why = "longer than a datagram's most";
        return false;
    }
    const auto length = little_endian::Load<int32_t>(bytes + 16);
    if (length != count) {
        why = "length field does not match the bytes received";
        return false;
    }
    out.parameter = little_endian::Load<int32_t>(bytes);
    out.sender = little_endian::Load<int32_t>(bytes + 4);
    out.sequence = little_endian::Load<int32_t>(bytes + 8);
    out.type = little_endian::Load<int32_t>(bytes + 12);
    out.counter = little_endian::Load<uint64_t>(bytes + kCounterOffset);
    if (!IsPlayerIndex(out.sender) && out.sender != kSystemSender) {
        why = "sender is neither a player nor the system";
        return false;
    }
    const uint8_t* end = bytes + count;
    out.digest = 0;
    if (out.CarriesDigest()) {
        if (count - kHeaderBytes < kDigestBytes) {
            why = "a step of its number without its digest";
            return false;
        }
        end -= kDigestBytes;
        out.digest = little_endian::Load<uint64_t>(end);
    }
    out.payload.assign(bytes + kHeaderBytes, end);
    if (const char* fault = CheckType(out)) {
        why = fault;
        return false;
    }
    return true;
}

std::string NetDatagram::GetText() const {
    const auto end = std::find(payload.begin(), payload.end(), uint8_t{0});
    return std::string(payload.begin(), end);
}

void NetDatagram::SetText(std::string_view text) {
    const size_t size = std::min<size_t>(text.size(), kMaxPacketPayload - 1);
    payload.assign(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(size));
    // A NUL inside the text would end it early on every machine; cut it there now.
    payload.erase(std::find(payload.begin(), payload.end(), uint8_t{0}), payload.end());
    payload.push_back(0);
}
