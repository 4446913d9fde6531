// A non-blocking datagram socket: the network service of the system layer. The POSIX form
// speaks UDP; the null form (null/MemoryNetwork) passes datagrams in memory for tests.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/NetAddress.h"

namespace platform {

// Bytes that let a datagram in whoever sent it: these (at most 256) at this offset of the
// datagram; none: no datagram is let in by its bytes.
struct DatagramMark {
    int32_t offset = 0;
    std::vector<uint8_t> bytes;
};

// One datagram of a batch: its true size (which may exceed the room it had; then only that
// much was kept), its sender and the address of this machine it was sent to (0: unknown).
struct ArrivedDatagram {
    int32_t size = 0;
    NetAddress from;
    uint32_t at = 0;
};

// Bytes that must be zero in a sender's datagram: these (1 to 4) at this offset; none (count 0):
// no such bytes. A sender's datagram with any of them set, or that ends before them, is dropped
// as a stranger's is.
struct DatagramZeros {
    int32_t offset = 0;
    int32_t count = 0;
};

// The counters a sender's datagrams may carry: 8 bytes at this offset of the datagram, least
// significant first, from first to last (at most 2^32 - 1 apart); last 0: no such rule.
struct DatagramCounters {
    int32_t offset = 0;
    uint64_t first = 0;
    uint64_t last = 0;
};

// A sender whose datagrams a socket takes: its address and port, and the counters they may carry
// where it is told them; one with another counter is taken only as a stranger's is (by the mark).
struct DatagramSender {
    // From an address alone, as a list of addresses is written.
    DatagramSender(const NetAddress& address, const DatagramCounters& counters = {})
        : address(address), counters(counters) {}
    NetAddress address;
    DatagramCounters counters;
};

class DatagramSocket {
public:
    virtual ~DatagramSocket() = default;

    // Binds every local address at the port (0: any free port). False when the port is taken
    // or the socket cannot be made; the socket is then closed.
    virtual bool Bind(uint16_t port) = 0;
    virtual bool IsOpen() const = 0;
    virtual void Close() = 0;
    // The bound port, 0 when closed.
    virtual uint16_t GetPort() const = 0;
    // Sends without waiting. A datagram the system has no room for is lost, as datagrams may
    // be, and is no failure; false only for a real error.
    virtual bool SendTo(const NetAddress& to, const uint8_t* bytes, int32_t count) = 0;
    // The next waiting datagram: its true size (which may exceed capacity; then only capacity
    // bytes were kept) and its sender; -1 when nothing waits.
    virtual int32_t Receive(uint8_t* buffer, int32_t capacity, NetAddress& from) = 0;
    // As Receive, and the address of this machine the datagram was sent to, which an answer
    // leaves from so that the sender knows it; 0 where the kind cannot tell.
    virtual int32_t ReceiveAt(uint8_t* buffer, int32_t capacity, NetAddress& from, uint32_t& at) {
        at = 0;
        return Receive(buffer, capacity, from);
    }
    // Up to most waiting datagrams at once, the k-th into buffers + k * capacity and told of in
    // arrived[k]: how many came, 0 when none waits. This form reads them one by one; a kind that
    // can take many in one call of the system does.
    virtual int32_t ReceiveBatch(uint8_t* buffers, int32_t capacity, ArrivedDatagram* arrived, int32_t most) {
        int32_t taken = 0;
        for (; taken < most; ++taken) {
            ArrivedDatagram& one = arrived[taken];
            one.size = ReceiveAt(buffers + static_cast<ptrdiff_t>(taken) * capacity, capacity, one.from, one.at);
            if (one.size < 0) break;
        }
        return taken;
    }
    // As SendTo, from this address of this machine (0, or a kind that cannot choose: the one the
    // system picks for the route).
    virtual bool SendFrom(uint32_t at, const NetAddress& to, const uint8_t* bytes, int32_t count) {
        (void)at;
        return SendTo(to, bytes, count);
    }
    // Waits at most this many microseconds for a datagram; true when one waits.
    virtual bool Wait(int32_t microseconds) = 0;
    // Asks the system to drop, before they queue, the datagrams of every sender but these (the
    // address and port alike; none: every datagram), theirs whose zeros are not, and theirs with
    // counters outside those they were told, save those that carry the mark; told before Bind,
    // from the bind's first datagram. Told again, the new rules replace the old at once. A kind
    // that cannot leaves it to its reader, who checks the sender and the bytes all the same.
    virtual void AcceptOnlyFrom(const std::vector<DatagramSender>& senders, const DatagramMark& mark = {},
                                const DatagramZeros& zeros = {}) {
        (void)senders;
        (void)mark;
        (void)zeros;
    }
    // The same for this socket and another: true when a datagram waits at either. This form
    // blocks on the other only; a kind that can wait on both at once does.
    virtual bool WaitEither(DatagramSocket& other, int32_t microseconds) {
        return Wait(0) || other.Wait(microseconds) || Wait(0);
    }
};

using SocketMaker = std::function<std::unique_ptr<DatagramSocket>()>;

// A new unbound socket of the installed kind: UDP unless another maker is installed.
std::unique_ptr<DatagramSocket> MakeDatagramSocket();
// Installs a maker (null restores UDP) and returns the one it replaces.
SocketMaker InstallSocketMaker(SocketMaker maker);

}  // namespace platform
