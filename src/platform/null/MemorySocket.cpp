// Sockets of the in-memory network.
#include "platform/null/MemorySocket.h"

#include <algorithm>
#include <cstring>

#include "platform/null/MemoryNetwork.h"

namespace platform {

// Lends a port of the network to one socket: Bind claims it, sends carry it as the sender's port,
// receives pop that port's queue, and Close gives it back. Port 0 marks a closed socket, on which
// sending, receiving and waiting all fail at once. Destruction closes too, so the port is free for
// the next socket.
MemorySocket::~MemorySocket() { Close(); }

bool MemorySocket::Bind(uint16_t port) {
    // The old port goes back first, so binding again to the same port succeeds, but a failed bind
    // leaves the socket closed.
    Close();
    if (port == 0) port = network_.FindFreePort();
    if (!network_.Claim(port)) return false;
    port_ = port;
    return true;
}

void MemorySocket::Close() {
    if (port_ != 0) network_.Release(port_);
    port_ = 0;
}

bool MemorySocket::SendTo(const NetAddress& to, const uint8_t* bytes, int32_t count) {
    return SendFrom(0, to, bytes, count);
}

bool MemorySocket::SendFrom(uint32_t at, const NetAddress& to, const uint8_t* bytes, int32_t count) {
    if (port_ == 0) return false;
    network_.Send(NetAddress{at != 0 ? at : MemoryNetwork::kAddress, port_}, to, bytes, count);
    return true;
}

int32_t MemorySocket::Receive(uint8_t* buffer, int32_t capacity, NetAddress& from) {
    uint32_t at = 0;
    return ReceiveAt(buffer, capacity, from, at);
}

int32_t MemorySocket::ReceiveAt(uint8_t* buffer, int32_t capacity, NetAddress& from, uint32_t& at) {
    at = 0;
    if (port_ == 0) return -1;
    auto& waiting = network_.Waiting(port_);
    if (waiting.empty()) return -1;
    MemoryNetwork::Datagram datagram = std::move(waiting.front());
    waiting.pop_front();
    const int32_t size = static_cast<int32_t>(datagram.bytes.size());
    // A negative capacity counts as 0. A 10-byte datagram read into 4 bytes copies 4 and still
    // returns 10; the other 6 bytes are gone.
    const int32_t kept = std::min(size, std::max(capacity, 0));
    if (kept > 0) std::memcpy(buffer, datagram.bytes.data(), static_cast<size_t>(kept));
    from = datagram.from;
    at = datagram.to;
    return size;
}

bool MemorySocket::Wait(int32_t /*microseconds*/) { return port_ != 0 && !network_.Waiting(port_).empty(); }

}  // namespace platform
