// The join's records from other machines: answers to a hosting network manager's challenge and
// challenges to a joining one, on the in-memory network. Each record is sent as the payload of
// a join (to the host, from a machine) or of a challenge (to the joiner, from the host's address);
// control bits let the bytes be mixed into a right record (a right cookie, a whole answer made
// with the password or a wrong one, a challenge made with the password), so the checks behind
// the cookie are reached: the key exchange, the proof, the wait after wrong answers, and on the
// joiner the keys and the host's sealed answer. The host, and a scripted host after the joiner's
// answer, poll after each record.
//
// Input: records one after another: a control byte, a length byte and that many bytes.
// Control: bit 0 to the joiner (a challenge) rather than to the host (a join); bit 1 the bytes
// mixed (XOR) into a right record rather than sent alone; bit 2 that right record made with a
// wrong password; bits 3-4 the clock moved on by that many half epochs first; bit 5 (to the
// host) the record comes from a second machine of its own address, (to the joiner) it comes
// without the join's ticket, as a stranger's; bit 6 (to the host) the host first removes the
// newest player and the record is mixed into the last right answer of the machine instead, as a
// replay after it left; bit 7 (to the joiner) the record is the host's refusal instead, its
// first byte the seconds to wait (0: a wrong password), carrying back the key of the joiner's last
// join (zeros before its answer), after which the joiner asks again (past a minute: the cookie of a
// host under a flood instead, the bytes after it, which the joiner echoes); a second
// byte other than this network version makes it the refusal of a host of that version instead (a
// third byte the join's version it names), and one of this version with a third byte the refusal
// of a host of another game (its game the joiner's own mixed with the bytes from the third on).
// A join's record of an answer's length or more is followed by the host's game, mixed with the
// record's bytes after the answer (a join of another game when one of them is not zero). A challenge record longer than a challenge has the
// challenge's version in the byte after it, and in the two after that the port of the seats the
// host's sealed answer names (little-endian; 0 without them). A joiner that was seated or whose session ended joins
// again. Every record goes after a join's
// ticket (the host's replies echo a machine's; the joiner's replies carry its own unless bit 5).
#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/Exception.h"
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
constexpr uint16_t kJoinerHostPort = 28984;
constexpr const char* kPassword = "fuzzy";

NetAddress At(uint16_t port) { return NetAddress{MemoryNetwork::kAddress, port}; }

class Handshakes {
public:
    Handshakes() : host_(network_.Maker()), joiner_(network_.Maker()) {
        NetSecret::UseLightStretching(true);
        host_.SetClock([this] { return now_; });
        joiner_.SetClock([this] { return now_; });
        host_.SetPassword(kPassword);
        host_.OpenHost(kHostPort);
        host_.GetTransport().GetNewGameRecord().humanCount = 3;
        for (size_t i = 0; i < machines_.size(); ++i) {
            machines_[i] = network_.MakeSocket();
            machines_[i]->Bind(static_cast<uint16_t>(5001 + i));
        }
        scriptedHost_ = network_.MakeSocket();
        scriptedHost_->Bind(kJoinerHostPort);
        joiner_.SetPassword(kPassword);
        joiner_.OpenJoin("127.0.0.1:" + std::to_string(kJoinerHostPort), 0);
        TakeJoins();
    }
    ~Handshakes() {
        host_.Reset();
        joiner_.Reset();
        NetSecret::UseLightStretching(false);
    }

    void Record(uint8_t control, const std::vector<uint8_t>& bytes) {
        now_ += NetSecret::kEpochMs / 2 * ((control >> 3) & 3);
        const bool mixed = (control & 2) != 0;
        const std::string password = (control & 4) != 0 ? "fuzzY" : kPassword;
        std::vector<uint8_t> payload = bytes;
        if ((control & 1) == 0) {
            const size_t which = (control >> 5) & 1;
            platform::DatagramSocket& machine = *machines_[which];
            if ((control & 64) != 0) {
                host_.RemovePlayer(host_.GetTransport().GetPlayerCount() - 1);
                payload = Mix(lastRight_[which], bytes);
            } else if (mixed) {
                lastRight_[which] = RightAnswer(machine, password);
                payload = Mix(lastRight_[which], bytes);
            }
            // An answer's worth of bytes is followed by the host's game, mixed with the record's
            // bytes after the answer: a join of another game when any of them is not zero.
            if (payload.size() >= static_cast<size_t>(NetSecret::kJoinBytes)) {
                std::vector<uint8_t> game(NetDatagram::kIdentityBytes);
                host_.GetGameIdentity().Write(game.data());
                for (size_t i = 0; i < game.size() && NetSecret::kJoinBytes + i < bytes.size(); ++i) {
                    game[i] ^= bytes[NetSecret::kJoinBytes + i];
                }
                payload.resize(static_cast<size_t>(NetSecret::kJoinBytes));
                payload.insert(payload.end(), game.begin(), game.end());
            }
            NetDatagram join(kNetJoin, NetDatagram::kSystemSender, 0, NetDatagram::kVersion);
            join.payload.assign(NetDatagram::kTicketBytes, static_cast<uint8_t>(which + 1));
            join.payload.insert(join.payload.end(), payload.begin(), payload.end());
            Send(machine, join, kHostPort);
            Poll(host_);
            Take(machine);
            return;
        }
        if (!joiner_.IsNetworkGame() || !joiner_.GetStopMessage().empty() || joiner_.IsJoined()) {
            joiner_.Reset();
            joiner_.SetPassword(kPassword);
            joiner_.OpenJoin("127.0.0.1:" + std::to_string(kJoinerHostPort), 0);
            TakeJoins();
        }
        // A stranger does not know the join's ticket.
        const std::vector<uint8_t> ticket = (control & 32) != 0 ? std::vector<uint8_t>(NetDatagram::kTicketBytes, 0) : ticket_;
        if ((control & 128) != 0 && !bytes.empty() && bytes[0] > NetDatagram::kMaxWaitSeconds) {
            // Past any wait: the cookie of a host under a flood instead, from the bytes after it.
            NetDatagram cookie(kNetCookie, NetDatagram::kSystemSender, 0, NetDatagram::kVersion);
            cookie.payload = ticket;
            std::vector<uint8_t> echo(bytes.begin() + 1, bytes.end());
            echo.resize(static_cast<size_t>(NetSecret::kCookieBytes));
            cookie.payload.insert(cookie.payload.end(), echo.begin(), echo.end());
            Send(*scriptedHost_, cookie, joinerPort());
            Poll(joiner_);
            joiner_.RepeatJoin();
            TakeJoins();
            return;
        }
        if ((control & 128) != 0) {
            NetDatagram refusal(kNetWrongPassword, NetDatagram::kSystemSender, bytes.empty() ? 0 : bytes[0],
                                NetDatagram::kVersion);
            if (bytes.size() >= 2 && bytes[1] != NetDatagram::kVersion) {
                refusal.type = kNetOtherVersion;
                refusal.parameter = bytes[1];
                refusal.sequence = bytes.size() >= 3 ? bytes[2] : NetDatagram::kVersion;
            } else if (bytes.size() >= 3) {
                refusal.type = kNetOtherGame;
                refusal.sequence = 0;
            }
            refusal.payload = ticket;
            if (refusal.type == kNetWrongPassword) refusal.payload.insert(refusal.payload.end(), answerKey_.begin(), answerKey_.end());
            if (refusal.type == kNetOtherGame) {
                std::vector<uint8_t> game(NetDatagram::kIdentityBytes);
                joiner_.GetGameIdentity().Write(game.data());
                for (size_t i = 0; i < game.size() && i + 2 < bytes.size(); ++i) game[i] ^= bytes[i + 2];
                refusal.payload.insert(refusal.payload.end(), game.begin(), game.end());
            }
            Send(*scriptedHost_, refusal, joinerPort());
            Poll(joiner_);
            joiner_.RepeatJoin();
            TakeJoins();
            return;
        }
        if (mixed) {
            const NetSecret::Key stretched = NetSecret::Stretch(password, salt_);
            payload = Mix(NetSecret::MakeChallenge(hostKey_, stretched, salt_, At(joinerPort()), 0).Write(), bytes);
        }
        NetDatagram challenge(kNetChallenge, NetDatagram::kSystemSender, 0, NetDatagram::kVersion);
        if (bytes.size() > static_cast<size_t>(NetSecret::kChallengeBytes)) {
            challenge.parameter = bytes[NetSecret::kChallengeBytes];
            payload.resize(std::min(payload.size(), static_cast<size_t>(NetSecret::kChallengeBytes)));
        }
        challenge.payload = ticket;
        challenge.payload.insert(challenge.payload.end(), payload.begin(), payload.end());
        Send(*scriptedHost_, challenge, joinerPort());
        Poll(joiner_);
        joiner_.RepeatJoin();
        // The joiner's answer, checked as the host checks it; when it holds, the host's sealed
        // answer.
        for (const NetDatagram& answer : TakeJoins()) {
            NetSecret::Keys keys;
            if (!NetSecret::CheckAnswer(hostKey_, NetSecret::Stretch(kPassword, salt_), salt_, At(joinerPort()), 0,
                                        NetSecret::Answer::Read(answer.payload.data() + NetDatagram::kTicketBytes), keys)) {
                continue;
            }
            // The port of the seats it names: the two bytes after the challenge's version.
            const size_t port = static_cast<size_t>(NetSecret::kChallengeBytes) + 1;
            NetDatagram session(kNetSessionInfo, NetDatagram::kSystemSender, 2,
                                bytes.size() > port + 1 ? bytes[port] | bytes[port + 1] << 8 : 0);
            session.payload.resize(PlayerSlot::kSessionRecordBytes);
            session.counter = ++sealed_;
            std::vector<uint8_t> sealed = session.Encode();
            NetSecret::Seal(sealed.data(), static_cast<int32_t>(sealed.size()), NetDatagram::kHeaderBytes,
                            NetDatagram::kTagOffset, keys.send, session.counter);
            scriptedHost_->SendTo(At(joinerPort()), sealed.data(), static_cast<int32_t>(sealed.size()));
            Poll(joiner_);
        }
    }

private:
    uint16_t joinerPort() const { return joiner_.GetTransport().GetPort(); }

    // The joiner's joins that reached the scripted host; the ticket and answer's key of its join
    // from them.
    std::vector<NetDatagram> TakeJoins() {
        std::vector<NetDatagram> joins;
        for (NetDatagram& join : Take(*scriptedHost_)) {
            if (join.type != kNetJoin) continue;
            ticket_.assign(join.payload.begin(), join.payload.begin() + NetDatagram::kTicketBytes);
            const auto key = join.payload.begin() + NetDatagram::kAnswerKeyOffset;
            answerKey_.assign(key, key + NetDatagram::kAnswerKeyBytes);
            joins.push_back(std::move(join));
        }
        return joins;
    }
    static std::vector<uint8_t> Mix(std::vector<uint8_t> right, const std::vector<uint8_t>& bytes) {
        for (size_t i = 0; i < right.size() && i < bytes.size(); ++i) right[i] ^= bytes[i];
        return right;
    }
    // The answer a machine with the password makes to the host's present challenge.
    std::vector<uint8_t> RightAnswer(platform::DatagramSocket& machine, const std::string& password) {
        NetDatagram hello(kNetJoin, NetDatagram::kSystemSender, 0, NetDatagram::kVersion);
        hello.payload.assign(NetDatagram::kJoinBytes, 0);
        host_.GetGameIdentity().Write(hello.payload.data() + NetDatagram::kIdentityOffset);
        Send(machine, hello, kHostPort);
        Poll(host_);
        std::vector<NetDatagram> replies = Take(machine);
        // A host under load sends its cookie first; the echo gets the challenge.
        for (const NetDatagram& cookie : replies) {
            if (cookie.type != kNetCookie) continue;
            std::copy(cookie.payload.begin() + NetDatagram::kTicketBytes, cookie.payload.end(),
                      hello.payload.begin() + NetDatagram::kTicketBytes);
            Send(machine, hello, kHostPort);
            Poll(host_);
            replies = Take(machine);
            break;
        }
        for (const NetDatagram& challenge : replies) {
            if (challenge.type != kNetChallenge) continue;
            const NetSecret::Challenge asked = NetSecret::Challenge::Read(challenge.payload.data() + NetDatagram::kTicketBytes);
            NetSecret::Answer answer;
            NetSecret::Keys keys;
            if (NetSecret::AnswerChallenge(NetSecret::Stretch(password, asked.salt), asked, answer, keys)) {
                return answer.Write();
            }
        }
        return std::vector<uint8_t>(NetSecret::kJoinBytes, 0);
    }
    static void Send(platform::DatagramSocket& from, const NetDatagram& datagram, uint16_t to) {
        const std::vector<uint8_t> bytes = datagram.Encode();
        from.SendTo(At(to), bytes.data(), static_cast<int32_t>(bytes.size()));
    }
    static void Poll(NetMan& manager) {
        try {
            manager.Poll();
        } catch (const Exception&) {
        }
    }
    // What reached a scripted socket, unsealed (the host's sealed answers are not read here).
    static std::vector<NetDatagram> Take(platform::DatagramSocket& socket) {
        std::vector<NetDatagram> taken;
        std::vector<uint8_t> buffer(NetDatagram::kMaxBytes);
        NetAddress from;
        for (int32_t size; (size = socket.Receive(buffer.data(), NetDatagram::kMaxBytes, from)) >= 0;) {
            NetDatagram datagram;
            std::string why;
            if (NetDatagram::Decode(buffer.data(), size, datagram, why) && datagram.counter == 0) {
                taken.push_back(std::move(datagram));
            }
        }
        return taken;
    }

    MemoryNetwork network_;
    NetMan host_;
    NetMan joiner_;
    std::array<std::unique_ptr<platform::DatagramSocket>, 2> machines_;
    std::unique_ptr<platform::DatagramSocket> scriptedHost_;
    std::array<std::vector<uint8_t>, 2> lastRight_;
    std::vector<uint8_t> ticket_ = std::vector<uint8_t>(NetDatagram::kTicketBytes, 0);
    std::vector<uint8_t> answerKey_ = std::vector<uint8_t>(NetDatagram::kAnswerKeyBytes, 0);
    const NetSecret::Key hostKey_ = NetSecret::MakeKey();
    const NetSecret::Salt salt_ = NetSecret::MakeSalt();
    uint64_t sealed_ = 0;
    int64_t now_ = 1000;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzWorld::Enter();
    Handshakes handshakes;
    size_t at = 0;
    while (size - at >= 2) {
        const uint8_t control = data[at];
        const size_t length = data[at + 1];
        at += 2;
        const size_t arrived = std::min(length, size - at);
        handshakes.Record(control, std::vector<uint8_t>(data + at, data + at + arrived));
        at += arrived;
    }
    return 0;
}
