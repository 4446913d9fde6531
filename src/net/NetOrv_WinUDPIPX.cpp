// The transport: addressing and the socket.
#include "net/NetOrv_WinUDPIPX.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "net/NetDatagram.h"

// Carries a session's datagrams: it opens the sockets, ties player indexes to addresses and keys,
// seals what goes out and opens what comes in. A host takes joins at one socket and seated players
// at another, while a joiner has a single socket. A reader calls KeepFilter, takes bytes with
// Receive or ReceiveFromSeats, finds the sender's index with FindPeer and opens the bytes with
// OpenFrom. Addresses and links share the player index, so RemovePlayer moves them together, and
// the system's filter is made again from them after such a change.
NetOrv_WinUDPIPX::NetOrv_WinUDPIPX(platform::SocketMaker maker) : maker_(std::move(maker)) {}

NetOrv_WinUDPIPX::~NetOrv_WinUDPIPX() {
    Close();
    // Close leaves the password and the stretched key in place, as they outlast a single session,
    // so they need a wipe of their own.
    ForgetSecrets();
}

void NetOrv_WinUDPIPX::ProbeProtocols() {
    udpInstalled_ = true;
    ipxInstalled_ = false;
}

bool NetOrv_WinUDPIPX::OpenHost(uint16_t port) {
    Close();
    socket_ = maker_ ? maker_() : platform::MakeDatagramSocket();
    seats_ = maker_ ? maker_() : platform::MakeDatagramSocket();
    // If either socket is missing, Close lets go of the other one too, so a failed host holds no
    // port.
    if (!socket_ || !seats_) {
        Close();
        return false;
    }
    host_ = true;
    ownNumber_ = 1;
    playerCount_ = 1;
    // Nobody is seated yet: the port of the seats takes nothing from its first datagram.
    Filter();
    // A port nobody learns but from the sealed session information: a flood at the port of joins
    // never queues before the seats' datagrams.
    if (!socket_->Bind(port) || !seats_->Bind(0)) {
        Close();
        return false;
    }
    return true;
}

bool NetOrv_WinUDPIPX::OpenJoin(const platform::NetAddress& host, uint16_t ownPort) {
    Close();
    if (!host.IsSet()) return false;
    socket_ = maker_ ? maker_() : platform::MakeDatagramSocket();
    if (!socket_) return false;
    host_ = false;
    // No place of its own until the host gives one.
    ownNumber_ = 0;
    peers_[0] = host;
    joinedAt_ = host;
    // The host's datagrams only, from the socket's first.
    Filter();
    // Without a port of its own, one the system picks: nothing for a stranger to guess.
    if (!socket_->Bind(ownPort)) {
        Close();
        return false;
    }
    return true;
}

// Puts back the state of a closed transport, and may run on one that is closed already, as both
// Open methods do first. The password, the stretched key, the slots, the send counts and the clock
// stay.
void NetOrv_WinUDPIPX::Close() {
    socket_.reset();
    seats_.reset();
    socketBatch_.Clear();
    seatsBatch_.Clear();
    peers_.fill(platform::NetAddress{});
    joinedAt_ = platform::NetAddress{};
    peersAt_.fill(0);
    ticket_.clear();
    host_ = true;
    gameStarted_ = false;
    ownNumber_ = 1;
    playerCount_ = 0;
    // Keys are overwritten before the links are reset, and the links are reset before the maps are
    // cleared, because the pointers in a link lead into sealed_ and opened_.
    for (Link& link : links_) NetSecret::Wipe(link.keys);
    links_.fill(Link{});
    sealed_.clear();
    opened_.clear();
}

void NetOrv_WinUDPIPX::SetPassword(std::string_view password) {
    // The stretched key belongs to the old password; if it stayed, GetStretched would return it
    // for an unchanged salt. The view must not point into password_, which is emptied here before
    // the copy.
    ForgetSecrets();
    password_ = password;
}

void NetOrv_WinUDPIPX::ForgetPassword() { NetSecret::Wipe(password_); }

void NetOrv_WinUDPIPX::ForgetSecrets() {
    ForgetPassword();
    NetSecret::Wipe(stretched_);
    stretchedKnown_ = false;
}

// Stretching is slow on purpose, so the result is kept, for one salt at a time. A call with
// another salt overwrites the key that earlier references show. After ForgetPassword only the salt
// already stretched is of use, since a new one would be stretched with an empty password.
const NetSecret::Key& NetOrv_WinUDPIPX::GetStretched(const NetSecret::Salt& salt) {
    if (!stretchedKnown_ || stretchedSalt_ != salt) {
        NetSecret::Key made = NetSecret::Stretch(password_, salt);
        stretched_ = made;
        NetSecret::Wipe(made);
        stretchedSalt_ = salt;
        stretchedKnown_ = true;
    }
    return stretched_;
}

bool NetOrv_WinUDPIPX::SetKeys(int32_t index, const NetSecret::Keys& keys) {
    if (index < 0 || index >= kMaxPlayers) return false;
    const NetSecret::KeyId send = NetSecret::Identify(keys.send);
    const NetSecret::KeyId receive = NetSecret::Identify(keys.receive);
    // Both directions are checked before anything is written, so a refusal leaves the place as it
    // was. A known key passes even at the limit: with 4096 send keys held, a new one is refused
    // and a repeated one goes on.
    if ((sealed_.size() >= kMaxKeys && sealed_.count(send) == 0) ||
        (opened_.size() >= kMaxKeys && opened_.count(receive) == 0)) {
        return false;
    }
    Link& link = links_[static_cast<size_t>(index)];
    NetSecret::Wipe(link.keys);
    link.keys = keys;
    link.keyed = true;
    // std::map keeps its entries where they are: the link may point at them.
    link.sent = &sealed_[send];
    link.window = &opened_[receive];
    // The counters the filter keeps of that place are those of the new key.
    Filter();
    return true;
}

bool NetOrv_WinUDPIPX::HasKeys(int32_t index) const {
    return index >= 0 && index < kMaxPlayers && links_[static_cast<size_t>(index)].keyed;
}

const NetSecret::Keys& NetOrv_WinUDPIPX::GetKeys(int32_t index) const {
    static const NetSecret::Keys none;
    return HasKeys(index) ? links_[static_cast<size_t>(index)].keys : none;
}

bool NetOrv_WinUDPIPX::MayBeFrom(int32_t index, const uint8_t* bytes, int32_t count, int64_t nowMs) {
    // The keys are asked for first because the window pointer is null until SetKeys, and the
    // length before the counter is read out of the bytes.
    if (!HasKeys(index) || !NetDatagram::HasItsLength(bytes, count)) return false;
    return links_[static_cast<size_t>(index)].window->MayCome(NetDatagram::PeekCounter(bytes, count), nowMs);
}

bool NetOrv_WinUDPIPX::OpenFrom(int32_t index, uint8_t* bytes, int32_t count, int64_t nowMs) {
    // The clock only moves forward: after 5000, a call with 4990 leaves it at 5000, so the
    // filter's age cannot turn negative.
    clockMs_ = std::max(clockMs_, nowMs);
    if (!MayBeFrom(index, bytes, count, nowMs)) return false;
    Link& link = links_[static_cast<size_t>(index)];
    const uint64_t counter = NetDatagram::PeekCounter(bytes, count);
    ++triedUnderKey_;
    if (!NetSecret::Open(bytes, count, NetDatagram::kHeaderBytes, NetDatagram::kTagOffset, link.keys.receive, counter)) {
        return false;
    }
    // Only a datagram whose seal held uses up its counter. Accepted any earlier, a forged one
    // could take the number and the real datagram would then be refused.
    link.window->Accept(counter, nowMs);
    return true;
}

bool NetOrv_WinUDPIPX::Lose() {
    ++sent_;
    // Without a loss set, no number is drawn. With a fraction of 0.25 a draw of 0.2 is dropped and
    // one of 0.25 is sent.
    if (dropFraction_ > 0.0 && std::uniform_real_distribution<double>(0.0, 1.0)(dropper_) < dropFraction_) {
        ++dropped_;
        return true;
    }
    return false;
}

void NetOrv_WinUDPIPX::SendToAddress(const NetDatagram& datagram, const platform::NetAddress& to) {
    SendToAddress(datagram, Arrival{to, 0});
}

void NetOrv_WinUDPIPX::SendToAddress(const NetDatagram& datagram, const Arrival& asked) {
    // Lose comes last, so a send refused for a closed socket or an unset address is not counted.
    if (!IsOpen() || !asked.from.IsSet() || Lose()) return;
    NetDatagram unsealed = datagram;
    // Counter 0 marks a datagram as unsealed, whatever the caller left in the field.
    unsealed.counter = 0;
    const std::vector<uint8_t> bytes = unsealed.Encode();
    socket_->SendFrom(asked.at, asked.from, bytes.data(), static_cast<int32_t>(bytes.size()));
}

void NetOrv_WinUDPIPX::SendTo(const NetDatagram& datagram, int32_t index) {
    if (!IsOpen()) return;
    Seal(datagram, index, seats_ ? *seats_ : *socket_);
}

void NetOrv_WinUDPIPX::SendToJoiner(const NetDatagram& datagram, int32_t index) {
    if (IsOpen()) Seal(datagram, index, *socket_);
}

void NetOrv_WinUDPIPX::Seal(const NetDatagram& datagram, int32_t index, platform::DatagramSocket& through) {
    // A joiner without a place has number 0 and so index -1, which shuts out no peer: its host at
    // index 0 can be written to as soon as it has keys.
    if (index < 0 || index >= kMaxPlayers || index == GetLocalPlayerIndex() || !HasKeys(index)) return;
    const platform::NetAddress& to = peers_[static_cast<size_t>(index)];
    if (!to.IsSet()) return;
    // A lost datagram uses its counter too, as on the wire.
    Link& link = links_[static_cast<size_t>(index)];
    NetDatagram sealed = datagram;
    // A new key's entry starts at zero, so its first datagram has counter 1 and 0 stays free for
    // unsealed ones. The number is set before Encode because the receiver reads it from the
    // datagram to open the seal.
    sealed.counter = ++*link.sent;
    if (Lose()) return;
    std::vector<uint8_t> bytes = sealed.Encode();
    NetSecret::Seal(bytes.data(), static_cast<int32_t>(bytes.size()), NetDatagram::kHeaderBytes, NetDatagram::kTagOffset,
                    link.keys.send, sealed.counter);
    through.SendFrom(peersAt_[static_cast<size_t>(index)], to, bytes.data(), static_cast<int32_t>(bytes.size()));
}

void NetOrv_WinUDPIPX::SendToAll(const NetDatagram& datagram) {
    for (int32_t i = 0; i < kMaxPlayers; ++i) {
        // SendTo passes over the own index and players without keys, and each receiver gets a seal
        // and a counter of its own.
        if (peers_[static_cast<size_t>(i)].IsSet()) SendTo(datagram, i);
    }
}

void NetOrv_WinUDPIPX::SendToHost(const NetDatagram& datagram) { SendTo(datagram, 0); }

int32_t NetOrv_WinUDPIPX::Take(platform::DatagramSocket* socket, Batch& batch, uint8_t* buffer, Arrival& arrival,
                               int32_t coming) {
    if (socket == nullptr || !socket->IsOpen()) return -1;
    if (batch.IsEmpty()) {
        batch.bytes.resize(static_cast<size_t>(kBatchSize) * NetDatagram::kMaxBytes);
        batch.next = 0;
        // Asks for at least one and at most 32: a coming of 0 becomes 1, and 100 becomes 32. A
        // result of zero or less leaves the batch empty, because next is 0 by now.
        batch.count = socket->ReceiveBatch(batch.bytes.data(), NetDatagram::kMaxBytes, batch.arrived.data(),
                                           std::clamp(coming, 1, kBatchSize));
        if (batch.IsEmpty()) return -1;
    }
    const platform::ArrivedDatagram& one = batch.arrived[static_cast<size_t>(batch.next)];
    // A datagram longer than the buffer is cut, yet its true size is returned, so the caller has
    // to compare it with kMaxBytes before using it as a length. Datagrams lie kMaxBytes apart in
    // the batch: the one at next = 2 starts at 2 * kMaxBytes.
    const int32_t kept = std::min(one.size, NetDatagram::kMaxBytes);
    std::memcpy(buffer, batch.bytes.data() + static_cast<size_t>(batch.next) * NetDatagram::kMaxBytes, static_cast<size_t>(kept));
    ++batch.next;
    arrival.from = one.from;
    arrival.at = one.at;
    return one.size;
}

int32_t NetOrv_WinUDPIPX::Receive(uint8_t* buffer, Arrival& arrival, int32_t coming) {
    if (!IsOpen()) return -1;
    return Take(socket_.get(), socketBatch_, buffer, arrival, coming);
}

int32_t NetOrv_WinUDPIPX::ReceiveFromSeats(uint8_t* buffer, platform::NetAddress& from, int32_t coming) {
    Arrival arrival;
    const int32_t size = Take(seats_.get(), seatsBatch_, buffer, arrival, coming);
    from = arrival.from;
    return size;
}

bool NetOrv_WinUDPIPX::Wait(int32_t microseconds) {
    if (!IsOpen()) return false;
    // Datagrams already in a batch have left the system's queue, so waiting on the sockets could
    // sleep while these are ready.
    if (!socketBatch_.IsEmpty() || !seatsBatch_.IsEmpty()) return true;
    return seats_ ? seats_->WaitEither(*socket_, microseconds) : socket_->Wait(microseconds);
}

void NetOrv_WinUDPIPX::DrainSocket() {
    std::vector<uint8_t> buffer(NetDatagram::kMaxBytes);
    Arrival arrival;
    // An empty datagram has size 0 and must not end the draining; only -1 does.
    while (Receive(buffer.data(), arrival, kBatchSize) >= 0) {
    }
    while (ReceiveFromSeats(buffer.data(), arrival.from, kBatchSize) >= 0) {
    }
}

const platform::NetAddress& NetOrv_WinUDPIPX::GetPeer(int32_t index) const {
    static const platform::NetAddress none;
    return index >= 0 && index < kMaxPlayers ? peers_[static_cast<size_t>(index)] : none;
}

void NetOrv_WinUDPIPX::SetPeer(int32_t index, const platform::NetAddress& address, uint32_t at) {
    if (index >= 0 && index < kMaxPlayers) {
        peers_[static_cast<size_t>(index)] = address;
        peersAt_[static_cast<size_t>(index)] = at;
    }
    Filter();
}

void NetOrv_WinUDPIPX::TakeCarrying(const std::vector<uint8_t>& ticket) {
    // The same ticket again leaves the filter as it is.
    if (ticket == ticket_) return;
    std::fill(ticket_.begin(), ticket_.end(), 0);
    ticket_ = ticket;
    Filter();
}

void NetOrv_WinUDPIPX::KeepFilter(int64_t nowMs) {
    clockMs_ = std::max(clockMs_, nowMs);
    bool due = clockMs_ - filteredMs_ >= kFilterRenewMs;
    for (int32_t i = 0; i < kMaxPlayers && !due; ++i) {
        const Link& link = links_[static_cast<size_t>(i)];
        const uint64_t middle = filteredMiddle_[static_cast<size_t>(i)];
        // If the filter lets in counters 1001 to 3001, the middle is 2001: once 2002 has been
        // opened the filter is made again, with 999 counters still to spare.
        due = link.keyed && middle != 0 && link.window->GetHighest() > middle;
    }
    if (due) Filter();
}

void NetOrv_WinUDPIPX::Filter() {
    filteredMs_ = clockMs_;
    filteredMiddle_.fill(0);
    // The host's port of joins is for strangers.
    platform::DatagramSocket* known = seats_ ? seats_.get() : socket_.get();
    if (known == nullptr) return;
    std::vector<platform::DatagramSender> seated;
    for (int32_t i = 0; i < kMaxPlayers; ++i) {
        const auto place = static_cast<size_t>(i);
        if (i == GetLocalPlayerIndex() || !peers_[place].IsSet()) continue;
        platform::DatagramCounters counters;
        // Unsealed datagrams (counter 0) of a player with keys are its host's replies to a join,
        // which carry the join's ticket: the mark lets them in.
        if (links_[place].keyed) {
            const ReplayWindow::Span span = links_[place].window->Ahead(clockMs_, kFilterAheadMs);
            counters = {NetDatagram::kCounterOffset, span.first, span.last};
            // First plus half the distance, rather than half the sum, cannot overflow with large
            // counters.
            filteredMiddle_[place] = span.first + (span.last - span.first) / 2;
        }
        seated.emplace_back(peers_[place], counters);
        // Seated, a joiner still takes its host's sealed datagrams from where it joined: the
        // copies of its seat, answering its answer repeated before the seat came.
        if (i == 0 && !host_ && links_[place].keyed && joinedAt_.IsSet() && joinedAt_ != peers_[place]) {
            seated.emplace_back(joinedAt_, counters);
        }
    }
    platform::DatagramMark mark;
    if (!host_ && !ticket_.empty()) mark = {NetDatagram::kHeaderBytes, ticket_};
    // The last argument names bytes 5, 6 and 7 of the eight-byte counter, 8 - 5 = 3 of them, which
    // are zero in a session's datagrams.
    known->AcceptOnlyFrom(seated, mark, {NetDatagram::kCounterOffset + kCounterBytesUsed, 8 - kCounterBytesUsed});
}

int32_t NetOrv_WinUDPIPX::FindPeer(const platform::NetAddress& address) const {
    // An unset address would equal that of an empty place and be taken for a player.
    if (!address.IsSet()) return kNoPeer;
    for (int32_t i = 0; i < kMaxPlayers; ++i) {
        if (i != GetLocalPlayerIndex() && peers_[static_cast<size_t>(i)] == address) return i;
    }
    if (!host_ && HasKeys(0) && address == joinedAt_) return 0;
    return kNoPeer;
}

PlayerSlot& NetOrv_WinUDPIPX::GetSlot(int32_t index) {
    static PlayerSlot spare;
    if (index < 0 || index >= kMaxPlayers) {
        // The spare spares callers a null check. It is one shared record, reset at each bad index,
        // so nothing written to it lasts.
        spare.Reset();
        return spare;
    }
    return slots_[static_cast<size_t>(index)];
}

void NetOrv_WinUDPIPX::ResetSlots() {
    for (PlayerSlot& slot : slots_) slot.Reset();
}

void NetOrv_WinUDPIPX::RemovePlayer(int32_t index) {
    if (index < 0 || index >= kMaxPlayers) return;
    // Going upwards from the gap, each place is copied before it is overwritten. The pointers in a
    // link may be copied along, as the map entries they lead to do not move, so the counters
    // follow their keys.
    for (int32_t i = index; i + 1 < kMaxPlayers; ++i) {
        slots_[static_cast<size_t>(i)] = slots_[static_cast<size_t>(i + 1)];
        peers_[static_cast<size_t>(i)] = peers_[static_cast<size_t>(i + 1)];
        peersAt_[static_cast<size_t>(i)] = peersAt_[static_cast<size_t>(i + 1)];
        links_[static_cast<size_t>(i)] = links_[static_cast<size_t>(i + 1)];
    }
    slots_[kMaxPlayers - 1].Reset();
    peers_[kMaxPlayers - 1] = platform::NetAddress{};
    peersAt_[kMaxPlayers - 1] = 0;
    links_[kMaxPlayers - 1] = Link{};
    if (playerCount_ > 0) --playerCount_;
    // The machines above the one that left move down a place, this one among them.
    if (ownNumber_ - 1 > index) --ownNumber_;
    Filter();
}

void NetOrv_WinUDPIPX::SetDropFraction(double fraction, uint32_t seed) {
    dropFraction_ = fraction;
    // The same seed gives the same run of draws, so a test of loss can be repeated.
    dropper_.seed(seed == 0 ? 1 : seed);
}
