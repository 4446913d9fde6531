// The datagram format and its checks.
#include "net/NetDatagram.h"

#include <algorithm>
#include <cstring>

#include "foundation/LittleEndian.h"
#include "game/PacketFactoryTable.h"
#include "net/NetMessage.h"
#include "net/PlayerSlot.h"

namespace {

// Indices count from 0, so kMaxPlayers itself fails. kNetText numbers its players from 1 and is
// checked without this helper.
bool IsPlayerIndex(int32_t value) { return value >= 0 && value < NetDatagram::kMaxPlayers; }

// The payload sizes a type allows, by its fields where the size follows from them: null when the
// size is one a datagram of these fields can have, else why not. Reads no payload byte, so it
// holds before a sealed payload is opened; a type no message has is no fault of its size.
const char* CheckSize(const NetDatagram& d, int32_t size) {
    const bool empty = size == 0;
    const char* none = "payload on a message that has none";
    // Packet types are settled before the switch, which lists none of them. A packet may have any
    // payload from 0 to 2999 bytes here; what the bytes say is not looked at.
    if (NetDatagram::IsPacketType(d.type)) return size <= NetDatagram::kMaxPacketPayload ? nullptr : "packet longer than the packet area";
    switch (d.type) {
        case kNetJoin:
            // Another version's join may be laid out otherwise: only its ticket is read, to refuse it.
            if (d.parameter != NetDatagram::kVersion) {
                // A lower bound, not an exact size: a join of another version may be longer than
                // this one's, and only the leading ticket has to be there for a refusal to carry
                // back.
                return size >= NetDatagram::kTicketBytes ? nullptr : "join of another version without its ticket";
            }
            return size == NetDatagram::kJoinBytes ? nullptr : "join request without its ticket, answer and game";
        case kNetChallenge:
            return size == NetDatagram::kChallengeBytes ? nullptr : "challenge is not the ticket and 96 bytes";
        case kNetOtherGame:
            return size == NetDatagram::kOtherGameBytes ? nullptr : "a game refusal is not the ticket and the host's game";
        case kNetOtherVersion:
        case kNetSessionFull:
            return size == NetDatagram::kTicketBytes ? nullptr : "a refusal without the join's ticket alone";
        case kNetCookie:
            return size == NetDatagram::kCookieReplyBytes ? nullptr : "cookie is not the ticket and 16 bytes";
        case kNetWrongPassword:
            return size == NetDatagram::kRefusalBytes ? nullptr : "a refusal without the join's ticket and the answer's key";
        case kNetNewGame:
            return size <= NetDatagram::kMaxPacketPayload ? nullptr : "packet longer than the packet area";
        case kNetKeepAlive:
        case kNetEmptyTick:
        case kNetLastStep:
        case kNetPlayerCount:
        case kNetCommitRefused:
        case kNetHostClosed:
        case kNetResend:
        case kNetPing:
        case kNetPingReply:
            return empty ? nullptr : none;
        case kNetSessionInfo:
            // A count out of range is a fault of the field.
            if (d.sequence < 2 || d.sequence > NetDatagram::kMaxPlayers) return nullptr;
            // One record fewer than the count: a count of 4 needs exactly 3 records. The range
            // test above runs first, so the product is only formed from a small positive count; a
            // count outside it passes here and CheckType refuses it with its own reason.
            return size == (d.sequence - 1) * PlayerSlot::kSessionRecordBytes ? nullptr : "session records do not match the count";
        case kNetQuery:
            // As long as its reply, so a query with a forged sender gets no more bytes sent.
            return size == NetDatagram::kQueryFigures ? nullptr : "query is not as long as its reply";
        case kNetQueryReply:
            return size == NetDatagram::kQueryFigures ? nullptr : "query reply is not four figures";
        case kNetPeers:
            if (d.sequence < 1 || d.sequence > NetDatagram::kMaxPlayers) return nullptr;
            // Unlike the session records, there is one for each machine counted: a count of 3
            // needs 3 * 70 = 210 bytes.
            return size == d.sequence * NetDatagram::kPeerRecordBytes ? nullptr : "addresses do not match the count";
        case kNetCommit:
            return size == PlayerSlot::kCommitBytes ? nullptr : "commit is not 19 bytes";
        case kNetLeave:
            if (d.sequence == kNetStopOutOfSync) {
                // CheckType reads both 32-bit figures of this payload without testing its length
                // again, so this exact size must hold first.
                return size == NetDatagram::kStopOutOfSyncBytes ? nullptr : "out of sync without its step and machines";
            }
            return empty || size == NetDatagram::kStopSecondsBytes ? nullptr : "a leave with more than its seconds";
        case kNetText:
            // The empty text is refused here because CheckType looks at the payload's last byte,
            // which an empty payload does not have.
            return !empty && size <= NetDatagram::kMaxPacketPayload ? nullptr : "text of no length or too long";
        default:
            // An unknown type passes at any size, so that Decode reports it through CheckType as
            // an unknown message type and not as a wrong length.
            return nullptr;
    }
}

// The unsealed messages of a join: the join, the host's cookie and challenge, its refusals.
const char* CheckJoinExchange(const NetDatagram& d) {
    switch (d.type) {
        case kNetJoin:
        case kNetChallenge:
            // Any version from 0 up passes, not just kVersion, so a join of another version still
            // decodes and can be answered.
            return d.parameter < 0 ? "version out of range" : nullptr;
        case kNetOtherGame:
            return d.parameter != NetDatagram::kVersion ? "a refusal for another game of another version" : nullptr;
        case kNetOtherVersion:
            if (d.parameter < 0 || d.sequence < 0) return "version out of range";
            // The two fields hold two versions, and the refusal only makes sense when they differ:
            // 5 and 6 pass, 6 and 6 do not.
            return d.parameter == d.sequence ? "a refusal for another version naming one version" : nullptr;
        case kNetCookie:
        case kNetSessionFull:
            return nullptr;
        case kNetWrongPassword:
            return d.sequence >= 0 && d.sequence <= NetDatagram::kMaxWaitSeconds ? nullptr : "wait out of range";
        default:
            return "unknown message type";
    }
}

// The fields and payload a type allows, its size aside (CheckSize); null when they hold, else why not.
const char* CheckType(const NetDatagram& d) {
    // Must come before the switch, where a packet type would fall to the default and be refused as
    // unknown.
    if (NetDatagram::IsPacketType(d.type)) return nullptr;
    // The join and its replies have no case in the switch below, so they have to be handed over
    // here.
    if (d.type == kNetJoin || IsJoinReply(d.type)) return CheckJoinExchange(d);
    switch (d.type) {
        case kNetNewGame:
            return d.IsSystem() ? nullptr : "a new game that is not the system's";
        case kNetKeepAlive:
            // The range runs one past the players: 0 names nobody, 1 to kMaxPlayers a machine, and
            // kHeldMark, which is kMaxPlayers + 1, a sender held by a movie.
            return d.sequence >= 0 && d.sequence <= NetDatagram::kHeldMark ? nullptr : "machine number out of range";
        case kNetEmptyTick:
            return nullptr;
        case kNetLastStep:
            // CarriesDigest is false for a system sender and for a negative number, so ReadHead
            // would accept such a last step without a digest. This check and the next make sure
            // that every last step that decodes has one.
            if (d.IsSystem()) return "a last step that is no machine's";
            return d.sequence < 0 ? "negative step number" : nullptr;
        case kNetSessionInfo:
            if (d.sequence < 2 || d.sequence > NetDatagram::kMaxPlayers) return "player count out of range";
            return d.parameter < 0 || d.parameter > 65535 ? "port of the seats out of range" : nullptr;
        case kNetQuery:
        case kNetQueryReply:
            return nullptr;
        case kNetPlayerCount:
            return d.sequence >= 1 && d.sequence <= NetDatagram::kMaxPlayers ? nullptr : "player count out of range";
        case kNetPeers:
            return d.sequence >= 1 && d.sequence <= NetDatagram::kMaxPlayers ? nullptr : "player count out of range";
        case kNetCommit:
            return IsPlayerIndex(d.parameter) ? nullptr : "player index out of range";
        case kNetCommitRefused:
            return IsPlayerIndex(d.sequence) ? nullptr : "player index out of range";
        case kNetLeave: {
            if (d.sequence < 0 || d.sequence >= kNetStopReasons) return "unknown reason for stopping";
            // Has to precede the out-of-sync branch, which shifts the machine mask by this field.
            if (!IsPlayerIndex(d.parameter)) return "player index out of range";
            if (d.sequence == kNetStopOutOfSync) {
                // The step, then the machines whose games differ, the one in the first field among them.
                if (little_endian::Load<int32_t>(d.payload.data()) < 0) return "negative step number";
                const auto machines = little_endian::Load<uint32_t>(d.payload.data() + 4);
                // Bits from kMaxPlayers up stand for no machine, so one set there refuses the
                // notice.
                if (machines >> NetDatagram::kMaxPlayers != 0) return "machine out of range";
                // The mask 5 (binary 101) names machines 1 and 3, so the field may be 0 or 2. With
                // 2, 5 >> 2 is 1 and the low bit is set; with 1, 5 >> 1 is 2, the low bit is clear
                // and the notice is refused.
                return (machines >> d.parameter & 1u) != 0 ? nullptr : "out of sync naming a machine not among those that differ";
            }
            // The seconds are optional: an empty payload counts as 0, and CheckSize has let
            // nothing but 0 or 4 bytes through.
            const int32_t seconds = d.payload.empty() ? 0 : little_endian::Load<int32_t>(d.payload.data());
            return seconds >= 0 && seconds <= NetDatagram::kMaxStopSeconds ? nullptr : "seconds out of range";
        }
        case kNetHostClosed:
            return IsPlayerIndex(d.parameter) ? nullptr : "player index out of range";
        case kNetText:
            if (d.parameter < 1 || d.parameter > NetDatagram::kMaxPlayers) return "player number out of range";
            // CheckSize has already refused an empty text, so there is a last byte. An earlier NUL
            // is allowed; GetText stops at the first one.
            return d.payload.back() == 0 ? nullptr : "text without its end";
        case kNetResend:
            return d.sequence >= 0 ? nullptr : "negative step number";
        case kNetPing:
        case kNetPingReply:
            return d.sequence >= 1 && d.sequence <= 3 ? nullptr : "probe number out of range";
        default:
            return "unknown message type";
    }
}

// The header's fields and the payload's size (a step's digest after it aside), checked as far as
// the header alone tells: the bytes received, the length field and the size the type allows.
bool ReadHead(const uint8_t* bytes, int32_t count, NetDatagram& out, int32_t& size, std::string& why) {
    // Every load below reads inside the 44 header bytes, so this test must stay first.
    if (bytes == nullptr || count < NetDatagram::kHeaderBytes) {
        why = "shorter than its header";
        return false;
    }
    // Also the only limit on a datagram of unknown type, for which CheckSize sets none.
    if (count > NetDatagram::kMaxBytes) {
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
    out.counter = little_endian::Load<uint64_t>(bytes + NetDatagram::kCounterOffset);
    size = count - NetDatagram::kHeaderBytes;
    // CarriesDigest looks at the type, sender and sequence, so those must be filled in by now. The
    // digest is taken off before CheckSize sees the size: an empty tick numbered 0 arrives as 52
    // bytes, 52 - 44 - 8 leaves 0, and it passes as a message without payload.
    if (out.CarriesDigest()) {
        if (size < NetDatagram::kDigestBytes) {
            why = "a step of its number without its digest";
            return false;
        }
        size -= NetDatagram::kDigestBytes;
    }
    if (const char* fault = CheckSize(out, size)) {
        why = fault;
        return false;
    }
    return true;
}

}  // namespace

bool NetDatagram::IsPacketType(int32_t type) { return PacketFactoryTable::TravelsAsStep(type); }

// CarriesDigest builds on this, and through it GetLength, Encode and ReadHead: a type added here
// also gains the 8 digest bytes on the steps that carry one, so both ends must agree on it.
bool NetDatagram::IsStep() const { return IsPacketType(type) || type == kNetEmptyTick || type == kNetLastStep; }

bool NetDatagram::IsLastStep() const { return type == kNetLastStep; }

std::vector<uint8_t> NetDatagram::Encode() const {
    // The vector starts zeroed, which leaves the 16 tag bytes at kTagOffset 0, as nothing below
    // writes them.
    std::vector<uint8_t> bytes(static_cast<size_t>(GetLength()));
    little_endian::Store<int32_t>(&bytes[0], parameter);
    little_endian::Store<int32_t>(&bytes[4], sender);
    little_endian::Store<int32_t>(&bytes[8], sequence);
    little_endian::Store<int32_t>(&bytes[12], type);
    little_endian::Store<int32_t>(&bytes[16], GetLength());
    little_endian::Store<uint64_t>(&bytes[kCounterOffset], counter);
    // With no payload and no digest the buffer ends at the header, so there is no element
    // kHeaderBytes to take the address of.
    if (!payload.empty()) std::memcpy(&bytes[kHeaderBytes], payload.data(), payload.size());
    if (CarriesDigest()) little_endian::Store<uint64_t>(&bytes[kHeaderBytes + payload.size()], digest);
    return bytes;
}

uint64_t NetDatagram::PeekCounter(const uint8_t* bytes, int32_t count) {
    return bytes != nullptr && count >= kHeaderBytes ? little_endian::Load<uint64_t>(bytes + kCounterOffset) : 0;
}

bool NetDatagram::HasItsLength(const uint8_t* bytes, int32_t count) {
    // The decoded head and the reason are thrown away; only the verdict counts. The sender is not
    // judged here, since Decode checks it after ReadHead.
    NetDatagram head;
    int32_t size = 0;
    std::string why;
    return ReadHead(bytes, count, head, size, why);
}

bool NetDatagram::Decode(const uint8_t* bytes, int32_t count, NetDatagram& out, std::string& why) {
    int32_t size = 0;
    // Once this holds, header, payload and digest together are exactly count bytes, so the reads
    // below stay inside the buffer.
    if (!ReadHead(bytes, count, out, size, why)) return false;
    if (!IsPlayerIndex(out.sender) && out.sender != kSystemSender) {
        why = "sender is neither a player nor the system";
        return false;
    }
    const uint8_t* begin = bytes + kHeaderBytes;
    out.payload.assign(begin, begin + size);
    // Set to 0 on other datagrams, so an out that is used again keeps no digest from before.
    out.digest = out.CarriesDigest() ? little_endian::Load<uint64_t>(begin + size) : 0;
    // Runs last because it reads the payload copied above and relies on the sizes ReadHead has
    // checked.
    if (const char* fault = CheckType(out)) {
        why = fault;
        return false;
    }
    return true;
}

std::string NetDatagram::GetText() const {
    // Without a NUL the search gives the end, and the whole payload is the text.
    const auto end = std::find(payload.begin(), payload.end(), uint8_t{0});
    return std::string(payload.begin(), end);
}

void NetDatagram::SetText(std::string_view text) {
    // Leaves room for the closing NUL: at most 2998 bytes of text make a payload of 2999, the
    // longest CheckSize allows.
    const size_t size = std::min<size_t>(text.size(), kMaxPacketPayload - 1);
    payload.assign(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(size));
    // A NUL inside the text would end it early on every machine; cut it there now.
    payload.erase(std::find(payload.begin(), payload.end(), uint8_t{0}), payload.end());
    // Added even to an empty text, which then travels as one byte and passes the check that
    // refuses an empty payload.
    payload.push_back(0);
}
