// The transport under the network manager: the session's player records and new-game record,
// the peers' addresses by player index, and sending and receiving datagrams through a socket of
// the system layer (UDP; IPX is not installed on this system).
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/PlayerLimit.h"
#include "game/GameSetup.h"
#include "net/NetSecret.h"
#include "net/PlayerSlot.h"
#include "net/ReplayWindow.h"
#include "platform/DatagramSocket.h"

class NetDatagram;

class NetOrv_WinUDPIPX {
public:
    static constexpr uint16_t kGamePort = 18984;
    static constexpr int32_t kMaxPlayers = kPlayerLimit;
    static constexpr int32_t kNoPeer = -1;

    // Sockets come from the maker, or from the system layer's installed kind when it is empty.
    explicit NetOrv_WinUDPIPX(platform::SocketMaker maker = nullptr);
    // Wipes the session's secrets.
    ~NetOrv_WinUDPIPX();
    NetOrv_WinUDPIPX(const NetOrv_WinUDPIPX&) = delete;
    NetOrv_WinUDPIPX& operator=(const NetOrv_WinUDPIPX&) = delete;

    // UDP is always there; IPX never is.
    void ProbeProtocols();
    bool HasUdp() const { return udpInstalled_; }
    bool HasIpx() const { return ipxInstalled_; }
    void ChooseUdp() { udpChosen_ = true; }
    void ChooseIpx() { ipxChosen_ = true; }
    bool IsUdpChosen() const { return udpChosen_; }
    // True when UDP is chosen and installed; nothing runs over IPX.
    bool StartProtocol() const { return udpChosen_ && udpInstalled_; }

    // Hosting: binds the port of joins, and a port of the seats that the system picks, which
    // only the sealed session information names; this machine is player 1 of 1.
    bool OpenHost(uint16_t port);
    // Joining: the host becomes peer 0, the socket binds ownPort, or when it is 0 a port the
    // system picks; this machine is host-less until the session information arrives.
    bool OpenJoin(const platform::NetAddress& host, uint16_t ownPort);
    void Close();
    bool IsOpen() const { return socket_ && socket_->IsOpen(); }
    uint16_t GetPort() const { return socket_ ? socket_->GetPort() : 0; }
    // The host's port of the seats (0 on a joiner): the seated machines' datagrams arrive there,
    // apart from the joins, and the host's sealed datagrams leave from there.
    uint16_t GetSeatPort() const { return seats_ ? seats_->GetPort() : 0; }

    // The low bytes of a seal's counter that a session uses: no key seals 2^40 datagrams (35
    // years at a thousand a second), so the high three bytes are zero in every datagram of a
    // machine of the session, and the ports the session's machines alone know have the system
    // drop any other from their addresses before it queues: a flood's random counters cost the
    // receiver nothing, before even the window of counters.
    static constexpr int32_t kCounterBytesUsed = 5;

    // Distinct keys a session seals or opens under at most (each direction): a session of
    // sixteen seats needs a few hundred even with many leaves and joins.
    static constexpr size_t kMaxKeys = 4096;

    // The session's password (no password is the empty one); it never travels. What it becomes
    // stretched with a salt is kept for the next join with the same salt.
    void SetPassword(std::string_view password);
    const NetSecret::Key& GetStretched(const NetSecret::Salt& salt);
    // Wipes the password, or the password and what it became: a machine that will not stretch
    // or check a join again.
    void ForgetPassword();
    void ForgetSecrets();
    bool HoldsPassword() const { return !password_.empty(); }
    bool HoldsStretched() const { return stretchedKnown_; }

    // The keys between this machine and a player: every datagram to it is sealed under the one,
    // every datagram from it must open under the other, with a counter not seen before. The
    // counters belong to the keys, not to the place: keys given again, at this place or another,
    // go on from the counters they had this session. False (nothing changed) when the session
    // holds kMaxKeys keys already.
    bool SetKeys(int32_t index, const NetSecret::Keys& keys);
    bool HasKeys(int32_t index) const;
    const NetSecret::Keys& GetKeys(int32_t index) const;
    // Whether received bytes can be a player's at all, checked before any cipher is spent on
    // them: their length is one their header's type has (NetDatagram::HasItsLength), and their
    // counter is new and no further ahead than the player can have sealed by nowMs (the
    // transport's clock; ReplayWindow::MayCome). A flood in a player's name, which cannot know
    // the counters, is refused here.
    bool MayBeFrom(int32_t index, const uint8_t* bytes, int32_t count, int64_t nowMs);
    // Opens received bytes from a player in place: false when MayBeFrom refuses them or they are
    // not sealed under its key; the counter is then taken.
    bool OpenFrom(int32_t index, uint8_t* bytes, int32_t count, int64_t nowMs);
    // Datagrams tried under a key, opened or not: what a flood costs in ciphers.
    int64_t CountTriedUnderKey() const { return triedUnderKey_; }

    // The system's filter of the ports only the session's machines know keeps, of a player with
    // keys, the counters its window may take from the time the filter is made until
    // kFilterAheadMs later: a flood in its name whose counters are not what it can have sealed
    // next (any counter of the 2^40 but a few thousand) is dropped before it queues, and costs
    // the reader not even its read. Its window moves as the player's datagrams open, and grows
    // with the time since, so the filter is made again at least every kFilterRenewMs, and as
    // soon as a player's highest counter passes the middle of what the filter keeps of it: well
    // before the player's next counters can outrun it. A loop held up longer than
    // kFilterAheadMs loses to the filter only datagrams its window would have taken then: a
    // game's datagrams lost are asked for again.
    static constexpr int64_t kFilterAheadMs = 1000;
    static constexpr int64_t kFilterRenewMs = 250;
    // Tells the transport the time (the clock of OpenFrom), and makes the filter again when it
    // is due. The reading loop calls it before it reads.
    void KeepFilter(int64_t nowMs);

    // Where a datagram came from, and the address of this machine it was sent to (0: unknown),
    // which an answer to it leaves from: all its sender knows of this machine.
    struct Arrival {
        platform::NetAddress from;
        uint32_t at = 0;
    };

    // Sending: to one player (never to this machine's own index, nor to a player without an
    // address or keys), to every other player, to the host (all sealed under the player's key),
    // or to an address (unsealed: answers to machines that are no player).
    void SendTo(const NetDatagram& datagram, int32_t index);
    // Sealed to a player from the host's port of joins: the session information, which the
    // joiner takes only from where it asked, and which names the port of the seats.
    void SendToJoiner(const NetDatagram& datagram, int32_t index);
    void SendToAll(const NetDatagram& datagram);
    void SendToHost(const NetDatagram& datagram);
    // From the address the system picks for the route.
    void SendToAddress(const NetDatagram& datagram, const platform::NetAddress& to);
    // The answer to a datagram, from the address of this machine it came to.
    void SendToAddress(const NetDatagram& datagram, const Arrival& asked);
    // The next waiting datagram into the buffer (NetDatagram::kMaxBytes): its true size, or -1
    // when nothing waits; where it came from and the address it came to. coming: how many the
    // caller reads in a row, this one included; the system hands over that many at once at most,
    // so a caller that reads a few a pass takes no more from the system's queue.
    int32_t Receive(uint8_t* buffer, Arrival& arrival, int32_t coming = 1);
    // The same at the host's port of the seats; -1 on a joiner.
    int32_t ReceiveFromSeats(uint8_t* buffer, platform::NetAddress& from, int32_t coming = 1);
    // Waits at most this many microseconds for a datagram (at either port, or one taken from the
    // system and not read yet).
    bool Wait(int32_t microseconds);
    // Before its seat a joiner takes, besides its host's datagrams, the unsealed ones that carry
    // its join's ticket from wherever they come (a host answering from another of its addresses,
    // which the join notes); an empty ticket: none.
    void TakeCarrying(const std::vector<uint8_t>& ticket);
    // Drops every waiting datagram, those taken from the system and not read yet too.
    void DrainSocket();
    // The session is closed to new players.
    void StartGame() { gameStarted_ = true; }
    bool IsGameStarted() const { return gameStarted_; }

    // Peers by player index; the player whose address this is, or kNoPeer (a joiner's host also
    // where it joined, once it has keys: sealed copies of its seat come from there).
    const platform::NetAddress& GetPeer(int32_t index) const;
    // at: the address of this machine the peer asked at, which everything to it leaves from
    // (0: the one the system picks).
    void SetPeer(int32_t index, const platform::NetAddress& address, uint32_t at = 0);
    int32_t FindPeer(const platform::NetAddress& address) const;

    PlayerSlot& GetSlot(int32_t index);
    void ResetSlots();
    // A player left: the records and addresses above it move down by one, the last is reset,
    // and the count drops.
    void RemovePlayer(int32_t index);

    GameSetup& GetNewGameRecord() { return newGame_; }
    bool IsHost() const { return host_; }
    int32_t GetLocalPlayerIndex() const { return ownNumber_ - 1; }
    int32_t GetOwnNumber() const { return ownNumber_; }
    void SetOwnNumber(int32_t number) { ownNumber_ = number; }
    int32_t GetPlayerCount() const { return playerCount_; }
    void SetPlayerCount(int32_t count) { playerCount_ = count; }

    // A test of loss: this fraction of outgoing datagrams is dropped, by a generator of its own.
    void SetDropFraction(double fraction, uint32_t seed);
    int64_t CountSent() const { return sent_; }
    int64_t CountDropped() const { return dropped_; }

private:
    // The system hands a socket's waiting datagrams over this many at a time: under a flood a
    // call of the system for each would cost the loop more than what it then reads.
    static constexpr int32_t kBatchSize = 32;
    // Datagrams taken from one socket in a batch and not read yet.
    struct Batch {
        std::vector<uint8_t> bytes;
        std::array<platform::ArrivedDatagram, kBatchSize> arrived{};
        int32_t count = 0;
        int32_t next = 0;
        bool IsEmpty() const { return next >= count; }
        void Clear() { count = next = 0; }
    };
    // The next datagram of the socket, through its batch, into buffer (NetDatagram::kMaxBytes).
    static int32_t Take(platform::DatagramSocket* socket, Batch& batch, uint8_t* buffer, Arrival& arrival, int32_t coming);
    // Counts a datagram sent; true when the test of loss drops it.
    bool Lose();
    void Seal(const NetDatagram& datagram, int32_t index, platform::DatagramSocket& through);
    // The port that only the session's machines know takes their datagrams only (the host's of
    // the seats: the seated machines'; a joiner's: its host's and those of the machines seated
    // with it, and what carries its join's ticket): the system drops a stranger's before they
    // queue, where it can. The same addresses and ports as FindPeer.
    void Filter();

    platform::SocketMaker maker_;
    std::unique_ptr<platform::DatagramSocket> socket_;
    std::unique_ptr<platform::DatagramSocket> seats_;
    Batch socketBatch_;
    Batch seatsBatch_;
    GameSetup newGame_;
    std::array<PlayerSlot, kMaxPlayers> slots_;
    std::array<platform::NetAddress, kMaxPlayers> peers_;
    std::array<uint32_t, kMaxPlayers> peersAt_{};
    // A joiner's host where it joined (its port of joins), which its seat moves elsewhere.
    platform::NetAddress joinedAt_;
    std::vector<uint8_t> ticket_;
    struct Link {
        NetSecret::Keys keys;
        bool keyed = false;
        // The last counter sealed under keys.send, and the counters opened under keys.receive:
        // entries of sealed_ and opened_.
        uint64_t* sent = nullptr;
        ReplayWindow* window = nullptr;
    };
    std::array<Link, kMaxPlayers> links_;
    // The time last told, and when the filter was last made; for each player with keys, the
    // middle of the counters the filter keeps of it (0: none kept by counter).
    int64_t clockMs_ = 0;
    int64_t filteredMs_ = 0;
    std::array<uint64_t, kMaxPlayers> filteredMiddle_{};
    // Every key of the session, by its name: the last counter sealed under it, or the counters
    // opened under it. Kept until the session closes, so no key seals a counter twice and no
    // datagram opens twice, whichever place its link has moved to.
    std::map<NetSecret::KeyId, uint64_t> sealed_;
    std::map<NetSecret::KeyId, ReplayWindow> opened_;
    std::string password_;
    bool stretchedKnown_ = false;
    NetSecret::Salt stretchedSalt_{};
    NetSecret::Key stretched_{};
    int32_t ownNumber_ = 1;
    int32_t playerCount_ = 0;
    bool host_ = true;
    bool gameStarted_ = false;
    bool udpInstalled_ = false;
    bool ipxInstalled_ = false;
    bool udpChosen_ = false;
    bool ipxChosen_ = false;
    double dropFraction_ = 0.0;
    std::minstd_rand dropper_;
    int64_t sent_ = 0;
    int64_t dropped_ = 0;
    int64_t triedUnderKey_ = 0;
};
