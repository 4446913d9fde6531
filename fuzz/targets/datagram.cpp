// Datagrams from other machines, driving a session of three machines on the in-memory network:
// a hosting network manager and two scripted machines that joined through its challenge. Each
// datagram is read by the datagram reader and then sent to the host from one of the machines, a
// stranger or a forged address; the host polls and tries a lock-step step after each. Control bits
// let a datagram be sealed under its sender's key, carry a right length, be this machine's next
// step, or come after a join of its sender, and move the clock, so joins, seals, steps, leaving,
// stalling and silence are all reached.
//
// Input: the first byte: bit 0 set keeps the session in its waiting room (no game starts), bits
// 6-7 make every sealed datagram's counter skip none, 256, 4096 or 2^20 after its sender's last,
// so some run ahead of what the sender can have sealed by then (some of them only until the clock
// moves) and are refused before their seal is tried. Then
// datagrams one after another: a control byte, a 16-bit little-endian length and that many bytes.
// Datagrams that claim a seal go to the host's port of the seats, the rest to its port of joins.
// Control: bits 0-1 the sender (machine 2, machine 3, a stranger, a forged address), bit 2 sealed
// under the sender's key (from its latest join) with its next counter, bit 3 the length field made right, bit 4 the sender joins first,
// bit 5 made the sender's next step (its number and the host's sync value of that step, and on a
// step that carries a digest of the game the host's digest of it after the bytes given), bits
// 6-7 the clock moved on by that many times three seconds. A join of this network version and its
// size carries the host's game mixed (XOR) with its last 16 bytes, so zeros there join this game.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/Exception.h"
#include "foundation/LittleEndian.h"
#include "game/AppState.h"
#include "game/GameSetup.h"
#include "game/NetworkLink.h"
#include "game/P_newgm.h"
#include "game/PacketStream.h"
#include "net/NetDatagram.h"
#include "net/NetMan.h"
#include "net/NetMessage.h"
#include "net/NetOrv_WinUDPIPX.h"
#include "net/NetSecret.h"
#include "platform/null/MemoryNetwork.h"
#include "support/FuzzWorld.h"

namespace {

using platform::MemoryNetwork;
using platform::NetAddress;

constexpr uint16_t kHostPort = 18984;
// Machines 2 and 3, a stranger, and an address nobody owns.
constexpr std::array<uint16_t, 4> kPorts = {5001, 5002, 5003, 5004};
constexpr int32_t kMachines = 3;
constexpr int32_t kPlayers = 4;
constexpr int64_t kClockStep = 3000;

NetAddress At(uint16_t port) { return NetAddress{MemoryNetwork::kAddress, port}; }

class Session {
public:
    Session() : manager_(network_.Maker()) {
        NetSecret::UseLightStretching(true);
        for (size_t i = 0; i + 1 < kPorts.size(); ++i) {
            sockets_[i] = network_.MakeSocket();
            sockets_[i]->Bind(kPorts[i]);
        }
        manager_.SetClock([this] { return now_; });
        SetNetworkLink(&manager_);
    }
    ~Session() {
        manager_.Leave();
        EndGame();
        SetNetworkLink(nullptr);
        NetSecret::UseLightStretching(false);
    }

    void SkipCounters(uint8_t which) {
        constexpr uint64_t kSkips[] = {0, 256, 4096, uint64_t{1} << 20};
        skip_ = kSkips[which & 3];
    }
    void Open(bool startGame) {
        manager_.OpenHost(kHostPort);
        GameSetup& record = manager_.GetTransport().GetNewGameRecord();
        FuzzWorld::FillSetup(record, kPlayers, 6, 77);
        record.humanCount = kMachines;
        Join(0);
        Join(1);
        if (!startGame) return;
        manager_.SetRunLength(1000);
        SendPacket(P_newgm(record), true);
        Drain();
    }

    // The sender joins as a machine does: a join, the host's challenge, the answer. A forged
    // address never hears the challenge.
    void Join(size_t source) {
        NetDatagram join(kNetJoin, NetDatagram::kSystemSender, 0, NetDatagram::kVersion);
        join.payload.assign(NetDatagram::kJoinBytes, 0);
        manager_.GetGameIdentity().Write(join.payload.data() + NetDatagram::kIdentityOffset);
        Deliver(source, join.Encode());
        if (source >= sockets_.size()) return;
        for (const NetDatagram& challenge : Drain(source)) {
            if (challenge.type != kNetChallenge) continue;
            const NetSecret::Challenge asked = NetSecret::Challenge::Read(challenge.payload.data() + NetDatagram::kTicketBytes);
            NetSecret::Answer answer;
            NetSecret::Keys keys;
            if (!NetSecret::AnswerChallenge(NetSecret::Stretch("", asked.salt), asked, answer, keys)) return;
            keys_[source] = keys;
            sent_[source] = 0;
            const std::vector<uint8_t> written = answer.Write();
            std::copy(written.begin(), written.end(), join.payload.begin() + NetDatagram::kTicketBytes);
            Deliver(source, join.Encode());
            Drain();
            return;
        }
    }

    void Send(uint8_t control, std::vector<uint8_t> bytes) {
        now_ += kClockStep * (control >> 6);
        const size_t source = control & 3;
        if ((control & 0x10) != 0) Join(source);
        if (bytes.size() >= static_cast<size_t>(NetDatagram::kHeaderBytes)) {
            if ((control & 0x20) != 0 && source < 2) {
                // The sender's place in the game, its next step and the host's sync value of it.
                const int32_t step = manager_.GetNextSequence() - 1;
                const auto sync = syncs_.find(step);
                little_endian::Store<int32_t>(bytes.data(), sync != syncs_.end() ? sync->second : 0);
                little_endian::Store<int32_t>(bytes.data() + 4, static_cast<int32_t>(source) + 1);
                little_endian::Store<int32_t>(bytes.data() + 8, step);
                NetDatagram made;
                made.type = little_endian::Load<int32_t>(bytes.data() + 12);
                made.sender = static_cast<int32_t>(source) + 1;
                made.sequence = step;
                if (made.CarriesDigest()) {
                    const auto digest = digests_.find(step);
                    const size_t end = bytes.size();
                    bytes.resize(end + NetDatagram::kDigestBytes);
                    little_endian::Store<uint64_t>(bytes.data() + end, digest != digests_.end() ? digest->second : 0);
                }
            }
            if ((control & 0x08) != 0) little_endian::Store<int32_t>(bytes.data() + 16, static_cast<int32_t>(bytes.size()));
            // A join of this version reads its game as a difference from the host's: zeros are the
            // host's own game, which no input could name as the build changes.
            const auto joinBytes = static_cast<size_t>(NetDatagram::kHeaderBytes + NetDatagram::kJoinBytes);
            if (bytes.size() == joinBytes && little_endian::Load<int32_t>(bytes.data() + 12) == kNetJoin &&
                little_endian::Load<int32_t>(bytes.data()) == NetDatagram::kVersion) {
                uint8_t game[NetDatagram::kIdentityBytes];
                manager_.GetGameIdentity().Write(game);
                uint8_t* carried = bytes.data() + NetDatagram::kHeaderBytes + NetDatagram::kIdentityOffset;
                for (int32_t i = 0; i < NetDatagram::kIdentityBytes; ++i) carried[i] ^= game[i];
            }
            if ((control & 0x04) != 0) {
                const uint64_t counter = sent_[source] += 1 + skip_;
                little_endian::Store<uint64_t>(bytes.data() + NetDatagram::kCounterOffset, counter);
                NetSecret::Seal(bytes.data(), static_cast<int32_t>(bytes.size()), NetDatagram::kHeaderBytes,
                                NetDatagram::kTagOffset, keys_[source].send, counter);
            }
        }
        NetDatagram read;
        std::string why;
        // What the reader takes, the check of lengths before the seal never refuses.
        const bool hasItsLength = NetDatagram::HasItsLength(bytes.data(), static_cast<int32_t>(bytes.size()));
        if (NetDatagram::Decode(bytes.data(), static_cast<int32_t>(bytes.size()), read, why)) {
            if (!hasItsLength) std::abort();
            read.Encode();
        }
        Deliver(source, bytes);
        try {
            manager_.Tick();
        } catch (const Exception&) {
            // The main loop reports a failed step and plays on; so does this.
        }
        Drain();
    }

private:
    void Deliver(size_t source, const std::vector<uint8_t>& bytes) {
        // Sealed ones to the host's port of the seats, as seated machines send them; the rest to
        // its port of joins.
        const bool sealed = NetDatagram::PeekCounter(bytes.data(), static_cast<int32_t>(bytes.size())) != 0;
        const uint16_t port = sealed ? manager_.GetTransport().GetSeatPort() : kHostPort;
        if (source < 3) {
            sockets_[source]->SendTo(At(port), bytes.data(), static_cast<int32_t>(bytes.size()));
        } else {
            network_.Waiting(port).push_back({At(kPorts[source]), bytes});
        }
        try {
            manager_.Poll();
        } catch (const Exception&) {
        }
    }

    // What the host sent to a socket; its steps' sync values are kept for the machines' steps.
    std::vector<NetDatagram> Drain(size_t source) {
        std::vector<NetDatagram> taken;
        std::vector<uint8_t> buffer(NetDatagram::kMaxBytes);
        NetAddress from;
        for (int32_t size; (size = sockets_[source]->Receive(buffer.data(), NetDatagram::kMaxBytes, from)) >= 0;) {
            const uint64_t counter = NetDatagram::PeekCounter(buffer.data(), size);
            if (counter != 0 && !NetSecret::Open(buffer.data(), size, NetDatagram::kHeaderBytes, NetDatagram::kTagOffset,
                                                 keys_[source].receive, counter)) {
                continue;
            }
            NetDatagram datagram;
            std::string why;
            if (!NetDatagram::Decode(buffer.data(), size, datagram, why)) continue;
            if (datagram.IsStep() && datagram.sender == 0) syncs_[datagram.sequence] = datagram.parameter;
            if (datagram.CarriesDigest() && datagram.sender == 0) digests_[datagram.sequence] = datagram.digest;
            taken.push_back(std::move(datagram));
        }
        return taken;
    }
    void Drain() {
        for (size_t i = 0; i < sockets_.size(); ++i) Drain(i);
    }

    MemoryNetwork network_;
    std::array<std::unique_ptr<platform::DatagramSocket>, 3> sockets_;
    NetMan manager_;
    int64_t now_ = 1000;
    std::map<int32_t, int32_t> syncs_;
    std::map<int32_t, uint64_t> digests_;
    // Each sender's keys toward the host from its latest join, and its counter.
    std::array<NetSecret::Keys, kPorts.size()> keys_{};
    std::array<uint64_t, kPorts.size()> sent_{};
    uint64_t skip_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzWorld::Enter();
    if (size == 0) return 0;
    {
        Session session;
        session.SkipCounters(static_cast<uint8_t>(data[0] >> 6));
        session.Open((data[0] & 1) == 0);
        size_t at = 1;
        while (size - at >= 3) {
            const uint8_t control = data[at];
            const size_t length = little_endian::Load<uint16_t>(data + at + 1);
            at += 3;
            const size_t arrived = std::min(length, size - at);
            session.Send(control, std::vector<uint8_t>(data + at, data + at + arrived));
            at += arrived;
        }
    }
    return 0;
}
