// The datagram format: every type survives writing and reading with its seal's counter, the two
// player records keep their byte orders, names are cut to 15 characters, and bad datagrams are
// refused.
#include "net/NetDatagram.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "foundation/LittleEndian.h"
#include "game/Packet.h"
#include "net/NetMessage.h"
#include "net/PlayerSlot.h"

namespace {

// Checks the datagram byte format from both sides: what Encode writes, Decode must read back, and
// what breaks a rule, Decode must refuse with a reason. Make and Filled build the inputs. The
// round-trip test holds samples that sit at the accepted limits, and the refusal test steps just
// past many of the same limits, so a changed limit usually needs both lists changed. Other tests
// pin exact byte positions, which a round trip alone cannot catch, because a writer and a reader
// that swap the same two fields still agree. The random test then looks for inputs nobody listed.
NetDatagram Make(int32_t type, int32_t sender, int32_t sequence, int32_t parameter, std::vector<uint8_t> payload,
                 uint64_t digest = 0) {
    NetDatagram datagram(type, sender, sequence, parameter);
    datagram.payload = std::move(payload);
    // Set whatever the type and number; it travels only in a datagram for which CarriesDigest
    // holds, so a digest given to another kind would read back as 0.
    datagram.digest = digest;
    return datagram;
}

// A step whose number is a multiple of this, 0 included, carries a digest after its payload;
// kEvery + 1 is used below as a number that carries none, except in a last step.
constexpr int32_t kEvery = NetDatagram::kDigestEvery;

// The parentheses matter: braces would ask for a vector of two elements, the size and the value,
// instead of size copies of value.
std::vector<uint8_t> Filled(size_t size, uint8_t value) { return std::vector<uint8_t>(size, value); }

// Encodes each sample, checks the counter and length in the raw bytes, then decodes and compares
// field by field. A new message type needs a sample here to be covered.
TEST(NetDatagramTest, EveryTypeReadsBackAsWritten) {
    // Many samples stand at a limit that BadDatagramsAreRefused crosses: sender 15 against 16, a
    // wait of 60 seconds against 61, the held mark against one more. The 38 bytes of session
    // information are two player records of 19.
    const std::vector<NetDatagram> samples = {
        Make(3, 2, 17, 49, {1, 2, 3, 4, 5}),
        Make(kNetNewGame, NetDatagram::kSystemSender, 0, 250, Filled(2999, 0xA5)),
        Make(16, 15, 0x7FFFFFFF, 0, {}),
        Make(kNetSessionInfo, 255, 3, 0, Filled(38, 7)),
        Make(kNetQuery, 255, 0, 0, Filled(4, 0)),
        Make(kNetQueryReply, 255, 0, 123456, {1, 2, 3, 40}),
        Make(kNetPlayerCount, 255, 16, 0, {}),
        Make(kNetJoin, 255, 0, NetDatagram::kVersion, Filled(152, 0xEE)),
        // Another version's join: only its ticket need be there.
        Make(kNetJoin, 255, 0, NetDatagram::kVersion + 1, Filled(16, 0xEE)),
        Make(kNetJoin, 255, 0, 0, Filled(112, 0xEE)),
        Make(kNetOtherVersion, 255, 0, NetDatagram::kVersion, Filled(16, 0x3C)),
        Make(kNetChallenge, 255, 0, NetDatagram::kVersion, Filled(112, 0x5A)),
        Make(kNetOtherGame, 255, 0, NetDatagram::kVersion, Filled(40, 0x3C)),
        Make(kNetKeepAlive, 3, 16, 9, {}),
        Make(kNetKeepAlive, 3, NetDatagram::kHeldMark, 9, {}),
        Make(kNetPeers, 255, 2, 0, Filled(140, 9)),
        Make(kNetEmptyTick, 4, 88, 12, {}),
        // The steps whose numbers carry a digest: after the packet, the largest one too.
        Make(kNetEmptyTick, 4, 0, 12, {}, 0x0123456789ABCDEFu),
        Make(kNetEmptyTick, 1, 5 * kEvery, 3, {}, ~0u),
        Make(3, 2, kEvery, 49, Filled(NetDatagram::kMaxPacketPayload, 0xC3), 0xFEDCBA9876543210u),
        // Out of sync: the step, then the machines whose games differ, the first field's among them.
        Make(kNetLeave, 3, kNetStopOutOfSync, 1, {0x39, 0, 0, 0, 0x03, 0, 0, 0}),
        Make(kNetLeave, 3, kNetStopOutOfSync, 15, {0x39, 0, 0, 0, 0, 0x80, 0, 0}),
        // A machine's last step carries its digest whatever its number.
        Make(kNetLastStep, 2, kEvery + 1, 0, {}, 0x0123456789ABCDEFu),
        Make(kNetLastStep, 2, 0, 0, {}, 7),
        Make(kNetCommit, 1, 0, 1, Filled(19, 65)),
        Make(kNetCommitRefused, 255, 15, 0, {}),
        Make(kNetSessionFull, 255, 0, 0, Filled(16, 0x3C)),
        Make(kNetLeave, 3, kNetStopUnreadable, 1, {}),
        Make(kNetWrongPassword, 255, 0, 0, Filled(48, 0x3C)),
        Make(kNetWrongPassword, 255, 60, 0, Filled(48, 0x3C)),
        Make(kNetHostClosed, 255, 0, 0, {}),
        Make(kNetText, 1, 0, 2, {'h', 'i', 0}),
        Make(kNetResend, 2, 41, 0, {}),
        Make(kNetPing, 255, 1, 0, {}),
        Make(kNetPingReply, 255, 3, 0, {}),
    };
    uint64_t counter = 0;
    // Taken by value, since the list is const and each sample is given its own counter below.
    for (NetDatagram sample : samples) {
        SCOPED_TRACE(sample.type);
        sample.counter = counter;
        // A linear congruential step that wraps modulo 2^64, as unsigned arithmetic may. The first
        // sample goes with counter 0 and the second with 1442695040888963407, so later samples
        // fill the high bytes of the counter too and a reader that kept 32 bits would fail.
        counter = counter * 6364136223846793005u + 1442695040888963407u;
        const std::vector<uint8_t> bytes = sample.Encode();
        EXPECT_EQ(NetDatagram::PeekCounter(bytes.data(), static_cast<int32_t>(bytes.size())), sample.counter);
        // Asserted rather than expected, because the next line reads four bytes at offset 16 and
        // needs a buffer of the right size.
        ASSERT_EQ(static_cast<int32_t>(bytes.size()), sample.GetLength());
        // The length field counts the whole datagram: header, payload and, where there is one, the
        // digest.
        EXPECT_EQ(little_endian::Load<int32_t>(bytes.data() + 16), sample.GetLength());
        NetDatagram read;
        std::string why;
        ASSERT_TRUE(NetDatagram::Decode(bytes.data(), static_cast<int32_t>(bytes.size()), read, why)) << why;
        EXPECT_EQ(read.parameter, sample.parameter);
        EXPECT_EQ(read.sender, sample.sender);
        EXPECT_EQ(read.sequence, sample.sequence);
        EXPECT_EQ(read.type, sample.type);
        EXPECT_EQ(read.counter, sample.counter);
        EXPECT_EQ(read.payload, sample.payload);
        // For a step with a digest, the payload compared above must also come back without the
        // digest's bytes in it.
        EXPECT_EQ(read.digest, sample.CarriesDigest() ? sample.digest : 0);
    }
}

// Pins the layout byte by byte: parameter at 0, sender at 4, sequence at 8, type at 12, length at
// 16, counter at 20, tag from 28 to the header's end at 44. The lambdas of the refusal test patch
// these offsets directly.
TEST(NetDatagramTest, HeaderFieldsAreLittleEndianInTheirOrderThenTheCounterAndTheTagLeftToTheSeal) {
    // The bytes within each large value differ, so a reversed byte order shows up; 0x0A0B0C0D must
    // appear as 0D 0C 0B 0A.
    NetDatagram resend = Make(kNetResend, 2, 0x01020304, 0x0A0B0C0D, {});
    resend.counter = 0x1122334455667788u;
    // The type bytes 0x69, 1 are 0x169, or 361, and the length is 44 because a resend request has
    // no payload.
    std::vector<uint8_t> expected = {0x0D, 0x0C, 0x0B, 0x0A, 2,    0,    0,    0,    4,    3,   2, 1, 0x69, 1,
                                     0,    0,    44,   0,    0,    0,    0x88, 0x77, 0x66, 0x55, 0x44, 0x33, 0x22, 0x11};
    // Pads the 28 listed bytes with 16 zeros, the tag that Encode leaves empty.
    expected.resize(NetDatagram::kHeaderBytes, 0);
    EXPECT_EQ(resend.Encode(), expected);
}

// The two records differ in their first two bytes alone, so mixing up their writers would swap
// flag and ship style without any length error. The values 7, 3 and 2 differ so that such a swap
// is seen.
TEST(NetDatagramTest, SessionRecordAndCommitKeepTheirOrders) {
    PlayerSlot slot;
    slot.shipStyle = 7;
    slot.flag = 3;
    slot.species = 2;
    slot.SetName("Ann");
    // Zero-filled, so the string built from byte 3 below finds an end within the array.
    uint8_t record[PlayerSlot::kSessionRecordBytes] = {};
    slot.WriteSessionRecord(record);
    EXPECT_EQ(record[0], 7);  // ship style first in session information
    EXPECT_EQ(record[1], 3);
    EXPECT_EQ(record[2], 2);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(record + 3)), "Ann");
    uint8_t commit[PlayerSlot::kCommitBytes] = {};
    slot.WriteCommit(commit);
    EXPECT_EQ(commit[0], 3);  // flag first in a commit
    EXPECT_EQ(commit[1], 7);
    EXPECT_EQ(commit[2], 2);

    // Reads into a fresh slot, so the values can come from the record alone.
    PlayerSlot read;
    read.ReadSessionRecord(record);
    EXPECT_EQ(read.shipStyle, 7);
    EXPECT_EQ(read.flag, 3);
    EXPECT_EQ(read.species, 2);
    EXPECT_EQ(read.GetName(), "Ann");
}

// A name has 16 bytes in a record: 15 characters and the zero that ends them. The cut must hold
// both for a name set locally and for one that arrives from another machine.
TEST(NetDatagramTest, NamesAreCutToFifteenCharacters) {
    PlayerSlot slot;
    slot.SetName("ABCDEFGHIJKLMNOPQRST");
    EXPECT_EQ(slot.GetName(), "ABCDEFGHIJKLMNO");
    // A commit whose 16 name bytes hold no end arrives cut to 15 as well.
    std::vector<uint8_t> commit = {1, 2, 3};
    // Fills the name field with 'a' to 'p', 16 letters and no zero; a reader that trusted the
    // field to end itself would run past the record.
    for (int i = 0; i < 16; ++i) commit.push_back(static_cast<uint8_t>('a' + i));
    PlayerSlot read;
    read.ReadCommit(commit.data());
    EXPECT_EQ(read.GetName(), "abcdefghijklmno");
    // The same 19 bytes serve as a session record, because both layouts keep the name at byte 3;
    // the flag and ship style merely trade places.
    read.ReadSessionRecord(commit.data());
    EXPECT_EQ(read.GetName(), "abcdefghijklmno");
}

// Each case breaks a rule of one message kind or of the header. Most are made by Encode itself,
// which must therefore go on writing out-of-range fields as given; the rest patch or cut encoded
// bytes.
TEST(NetDatagramTest, BadDatagramsAreRefused) {
    struct Case {
        // Printed when the case fails, since the bytes alone would not tell which rule was tested.
        const char* what;
        std::vector<uint8_t> bytes;
    };
    auto bytesOf = [](const NetDatagram& datagram) { return datagram.Encode(); };
    // Works on its own copy, so a shared source such as tick stays unchanged. The bytes must reach
    // at least offset 20.
    auto withLength = [](std::vector<uint8_t> bytes, int32_t length) {
        little_endian::Store<int32_t>(bytes.data() + 16, length);
        return bytes;
    };
    // Changes the number after encoding, so the bytes no longer match what that number calls for:
    // step kEvery + 1 is written with 7 payload bytes and no digest, then renamed kEvery, where 7
    // bytes cannot hold the 8 of a digest.
    auto withSequence = [](std::vector<uint8_t> bytes, int32_t sequence) {
        little_endian::Store<int32_t>(bytes.data() + 8, sequence);
        return bytes;
    };
    // Turns an encoded empty tick of step 3, which has no digest, into a last step, which needs
    // one whatever its number.
    auto withType = [](std::vector<uint8_t> bytes, int32_t type) {
        little_endian::Store<int32_t>(bytes.data() + 12, type);
        return bytes;
    };
    // Step 0 carries a digest, so this is longer than the bare header; its first 44 bytes make a
    // whole header whose digest is absent.
    const std::vector<uint8_t> tick = bytesOf(Make(kNetEmptyTick, 1, 0, 0, {}));
    std::vector<uint8_t> tooLong = bytesOf(Make(3, 1, 0, 0, Filled(3000, 1)));
    // Out-of-sync payloads hold the step, then a bit mask of machines, both little-endian. Bytes
    // 02 00 01 00 give 0x00010002, bits 1 and 16, and bit 16 would be a seventeenth machine. The
    // parameter must name a set bit, so parameter 0 with mask 2 is refused. Joins of this version
    // are accepted above at 152 bytes and refused here at 112 to 145; another version's join needs
    // just its 16-byte ticket, so 15 bytes fail.
    const std::vector<Case> cases = {
        {"shorter than the header", std::vector<uint8_t>(tick.begin(), tick.begin() + 43)},
        {"length field larger than received", withLength(tick, 48)},
        {"length field smaller than received", withLength(bytesOf(Make(3, 1, 0, 0, {1, 2, 3, 4})), 44)},
        {"packet of 3000 bytes", tooLong},
        {"sender 16", bytesOf(Make(kNetEmptyTick, 16, 0, 0, {}))},
        {"sender -1", bytesOf(Make(kNetEmptyTick, -1, 0, 0, {}))},
        {"type 5", bytesOf(Make(5, 1, 0, 0, {}))},
        {"the first type past the packet table", bytesOf(Make(kPacketTypeCount, 1, 0, 0, {}))},
        {"the species choice, a set-up packet", bytesOf(Make(kRaceInfoPacket, 1, 0, 0, {}))},
        {"type 360", bytesOf(Make(360, 1, 0, 0, {}))},
        {"empty tick with payload", bytesOf(Make(kNetEmptyTick, 1, 0, 0, {0}))},
        {"session information short of a record", bytesOf(Make(kNetSessionInfo, 255, 3, 0, Filled(37, 0)))},
        {"session information of 17 players", bytesOf(Make(kNetSessionInfo, 255, 17, 0, Filled(16 * 19, 0)))},
        {"commit of 18 bytes", bytesOf(Make(kNetCommit, 1, 0, 1, Filled(18, 0)))},
        {"commit for player 16", bytesOf(Make(kNetCommit, 1, 0, 16, Filled(19, 0)))},
        {"refusal of player 16", bytesOf(Make(kNetCommitRefused, 255, 16, 0, {}))},
        {"leave of player -1", bytesOf(Make(kNetLeave, 1, 0, -1, {}))},
        {"leave of an unknown reason", bytesOf(Make(kNetLeave, 1, kNetStopReasons, 1, {}))},
        {"keep-alive past the held mark", bytesOf(Make(kNetKeepAlive, 1, NetDatagram::kHeldMark + 1, 0, {}))},
        {"text without its end", bytesOf(Make(kNetText, 1, 0, 2, {'h', 'i'}))},
        {"text of player number 0", bytesOf(Make(kNetText, 1, 0, 0, {'h', 0}))},
        {"resend of a negative step", bytesOf(Make(kNetResend, 1, -1, 0, {}))},
        {"player count 0", bytesOf(Make(kNetPlayerCount, 255, 0, 0, {}))},
        {"join short of its answer", bytesOf(Make(kNetJoin, 255, 0, NetDatagram::kVersion, Filled(127, 0)))},
        {"join without its game", bytesOf(Make(kNetJoin, 255, 0, NetDatagram::kVersion, Filled(128, 0)))},
        {"join short of its game", bytesOf(Make(kNetJoin, 255, 0, NetDatagram::kVersion, Filled(143, 0)))},
        {"join longer than its game", bytesOf(Make(kNetJoin, 255, 0, NetDatagram::kVersion, Filled(145, 0)))},
        {"join without its ticket", bytesOf(Make(kNetJoin, 255, 0, NetDatagram::kVersion, Filled(112, 0)))},
        {"challenge without its ticket", bytesOf(Make(kNetChallenge, 255, 0, 0, Filled(96, 0)))},
        {"challenge of 8 bytes", bytesOf(Make(kNetChallenge, 255, 0, 0, Filled(8, 0)))},
        {"challenge of version -1", bytesOf(Make(kNetChallenge, 255, 0, -1, Filled(112, 0)))},
        {"join of version -1", bytesOf(Make(kNetJoin, 255, 0, -1, Filled(128, 0)))},
        {"join of another version without its ticket", bytesOf(Make(kNetJoin, 255, 0, NetDatagram::kVersion + 1, Filled(15, 0)))},
        {"version refusal naming one version", bytesOf(Make(kNetOtherVersion, 255, 1, 1, Filled(16, 0)))},
        {"version refusal of version -1", bytesOf(Make(kNetOtherVersion, 255, 1, -1, Filled(16, 0)))},
        {"version refusal with more than the ticket", bytesOf(Make(kNetOtherVersion, 255, 1, 2, Filled(17, 0)))},
        {"game refusal without the host's game", bytesOf(Make(kNetOtherGame, 255, 0, NetDatagram::kVersion, Filled(16, 0)))},
        {"game refusal short of the host's game", bytesOf(Make(kNetOtherGame, 255, 0, NetDatagram::kVersion, Filled(31, 0)))},
        {"game refusal of another version", bytesOf(Make(kNetOtherGame, 255, 0, NetDatagram::kVersion + 1, Filled(32, 0)))},
        {"session full without its ticket", bytesOf(Make(kNetSessionFull, 255, 0, 0, {}))},
        {"wrong password without its ticket", bytesOf(Make(kNetWrongPassword, 255, 0, 0, {}))},
        {"a wait without its ticket", bytesOf(Make(kNetWrongPassword, 255, 30, 0, {}))},
        {"a wait of 61 seconds", bytesOf(Make(kNetWrongPassword, 255, 61, 0, Filled(48, 1)))},
        {"a wait with the ticket alone", bytesOf(Make(kNetWrongPassword, 255, 30, 0, Filled(16, 1)))},
        {"keep-alive with payload", bytesOf(Make(kNetKeepAlive, 1, 0, 0, {0}))},
        {"query shorter than its reply", bytesOf(Make(kNetQuery, 255, 0, 0, {}))},
        {"addresses short of the count", bytesOf(Make(kNetPeers, 255, 3, 0, Filled(140, 0)))},
        {"probe 4", bytesOf(Make(kNetPing, 255, 4, 0, {}))},
        {"query reply of three figures", bytesOf(Make(kNetQueryReply, 255, 0, 0, {1, 2, 3}))},
        {"one byte past the most", std::vector<uint8_t>(NetDatagram::kMaxBytes + 1, 0)},
        {"a step of a digest's number without it", withLength(std::vector<uint8_t>(tick.begin(), tick.begin() + 44), 44)},
        {"a packet step of a digest's number short of it",
         withSequence(bytesOf(Make(3, 1, kEvery + 1, 0, {1, 2, 3, 4, 5, 6, 7})), kEvery)},
        {"a packet too long for the area once the digest is taken off",
         bytesOf(Make(3, 1, kEvery, 0, Filled(NetDatagram::kPacketArea, 1)))},
        {"out of sync at a negative step",
         bytesOf(Make(kNetLeave, 1, kNetStopOutOfSync, 1, {0xFF, 0xFF, 0xFF, 0xFF, 0x02, 0, 0, 0}))},
        {"out of sync without its machines", bytesOf(Make(kNetLeave, 1, kNetStopOutOfSync, 1, {0x39, 0, 0, 0}))},
        {"out of sync without its step", bytesOf(Make(kNetLeave, 1, kNetStopOutOfSync, 1, {}))},
        {"out of sync naming machine 17", bytesOf(Make(kNetLeave, 1, kNetStopOutOfSync, 1, {0x39, 0, 0, 0, 0x02, 0, 0x01, 0}))},
        {"out of sync naming no machine", bytesOf(Make(kNetLeave, 1, kNetStopOutOfSync, 1, {0x39, 0, 0, 0, 0, 0, 0, 0}))},
        {"out of sync whose first field is not among the machines",
         bytesOf(Make(kNetLeave, 1, kNetStopOutOfSync, 0, {0x39, 0, 0, 0, 0x02, 0, 0, 0}))},
        {"a last step without its digest", withType(bytesOf(Make(kNetEmptyTick, 1, 3, 0, {})), kNetLastStep)},
        {"a last step with a packet", bytesOf(Make(kNetLastStep, 1, 3, 0, {1}, 7))},
        {"a last step of the system", bytesOf(Make(kNetLastStep, 255, 3, 0, {}))},
        {"a last step of a negative number", bytesOf(Make(kNetLastStep, 1, -1, 0, {}))},
    };
    // The datagram and the reason are new for each case; a reason left from the case before would
    // hide a refusal that gave none.
    for (const Case& each : cases) {
        NetDatagram read;
        std::string why;
        // Expected rather than asserted, so one wrongly accepted case does not stop the rest from
        // being tried.
        EXPECT_FALSE(NetDatagram::Decode(each.bytes.data(), static_cast<int32_t>(each.bytes.size()), read, why))
            << each.what;
        EXPECT_FALSE(why.empty()) << each.what;
    }
}

// Whatever Decode accepts, Encode must write back byte for byte, so no accepted datagram may hold
// bytes that decoding silently drops or changes.
TEST(NetDatagramTest, RandomBytesAreReadSafelyAndWhatIsAcceptedWritesBackTheSame) {
    // A fixed seed, so a failing round comes back on the next run. Adding or removing a draw
    // shifts the later rounds.
    std::mt19937 random(2027);
    // Counts accepted inputs; without the check at the end the test would pass even if Decode
    // refused everything.
    int accepted = 0;
    for (int round = 0; round < 20000; ++round) {
        // Mostly 0 to 79 bytes, around the 44 of the header; about one round in 64 goes up to
        // 3099, past the largest packets. Size 0 is among them.
        const auto size = static_cast<size_t>(random() % 64 == 0 ? random() % 3100 : random() % 80);
        std::vector<uint8_t> bytes(size);
        for (uint8_t& byte : bytes) byte = static_cast<uint8_t>(random());
        if (size >= 44 && random() % 2 == 0) {
            // A plausible header, so the per-type checks are reached too.
            const int32_t types[] = {0, 2, 3, 349, 343, 345, 346, 347, 348, 350, 351, 353, 356, 357, 358, 359, 361, 362, 365};
            // A third of these use 255; the others draw 0 to 16, where 16 is one past the last
            // player.
            little_endian::Store<int32_t>(bytes.data() + 4, static_cast<int32_t>(random() % 3 == 0 ? 255 : random() % 17));
            // Small numbers from 0 to 17 reach the limits of the kinds that keep a player count or
            // index here, and 0 makes a step need its digest.
            little_endian::Store<int32_t>(bytes.data() + 8, static_cast<int32_t>(random() % 18));
            little_endian::Store<int32_t>(bytes.data() + 12, types[random() % std::size(types)]);
            // Seven times in eight the length is true, or nearly every input would be refused
            // before its type's own rules are reached.
            little_endian::Store<int32_t>(bytes.data() + 16, static_cast<int32_t>(random() % 8 ? size : random()));
            if (random() % 2) little_endian::Store<int32_t>(bytes.data(), static_cast<int32_t>(random() % 17));
        }
        NetDatagram read;
        std::string why;
        if (NetDatagram::Decode(bytes.data(), static_cast<int32_t>(bytes.size()), read, why)) {
            ++accepted;
            // The tag is the seal's: the transport writes it.
            std::fill(bytes.begin() + NetDatagram::kTagOffset, bytes.begin() + NetDatagram::kHeaderBytes, 0);
            // The tag was random when Decode accepted the bytes: Decode does not check the seal,
            // and its caller has to. The counter is left as drawn and must survive.
            EXPECT_EQ(read.Encode(), bytes);
        }
    }
    EXPECT_GT(accepted, 0);
}

// Checks that the part after an embedded zero is neither returned nor sent.
TEST(NetDatagramTest, TextsEndAtTheirFirstNul) {
    NetDatagram text(kNetText, 1, 0, 2);
    // The explicit length 11 keeps the inner zero and "world" in the string; built from the
    // literal alone it would already end at "hello".
    text.SetText(std::string("hello\0world", 11));
    EXPECT_EQ(text.GetText(), "hello");
    // Five letters, one closing zero and the 44-byte header make 50, so the rest of the string
    // never entered the payload.
    EXPECT_EQ(text.GetLength(), 5 + 1 + NetDatagram::kHeaderBytes);
}

}  // namespace
