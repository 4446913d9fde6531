// The in-memory network.
#include "platform/null/MemoryNetwork.h"

#include "platform/null/MemorySocket.h"

namespace platform {

namespace {
// Carries datagrams by copying each into the queue of its destination port, which a socket must
// claim first and which claiming and releasing both empty.
constexpr uint16_t kFirstFreePort = 40000;
}  // namespace

std::unique_ptr<DatagramSocket> MemoryNetwork::MakeSocket() { return std::make_unique<MemorySocket>(*this); }

SocketMaker MemoryNetwork::Maker() {
    return [this] { return MakeSocket(); };
}

void MemoryNetwork::Send(const NetAddress& from, const NetAddress& to, const uint8_t* bytes, int32_t count) {
    ++sent_;
    if (addresses_.count(to.ipv4) == 0 || !bound_[to.port] || count < 0) return;
    Datagram datagram{from, std::vector<uint8_t>(bytes, bytes + count), to.ipv4};
    const int copies = rule_ ? rule_(from, to, datagram.bytes) : 1;
    std::deque<Datagram>& queue = waiting_[to.port];
    // Capacity is checked before each copy: with a limit of 3, two waiting and a rule answering 2,
    // one copy is queued and the other lost.
    for (int i = 0; i < copies && (capacity_ == 0 || queue.size() < capacity_); ++i) queue.push_back(datagram);
}

bool MemoryNetwork::Claim(uint16_t port) {
    if (port == 0 || bound_[port]) return false;
    bound_[port] = true;
    waiting_[port].clear();
    return true;
}

void MemoryNetwork::Release(uint16_t port) {
    bound_[port] = false;
    waiting_[port].clear();
}

uint16_t MemoryNetwork::FindFreePort() const {
    // Adding 1 to port 65535 wraps to 0, which ends the loop; Claim refuses that 0, so the bind
    // fails.
    for (uint16_t port = kFirstFreePort; port != 0; ++port) {
        auto found = bound_.find(port);
        if (found == bound_.end() || !found->second) return port;
    }
    return 0;
}

}  // namespace platform
