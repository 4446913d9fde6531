// Datagrams passed in memory between sockets of one process: the null form of the network for
// tests, with control over loss, duplication and order. Every socket lives at 127.0.0.1, and at
// the other addresses of the machine a test gives it.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "platform/DatagramSocket.h"

namespace platform {

class MemoryNetwork {
public:
    static constexpr uint32_t kAddress = 0x7F000001;

    struct Datagram {
        NetAddress from;
        std::vector<uint8_t> bytes;
        // The address of this machine it was sent to.
        uint32_t to = kAddress;
    };
    // How many copies of a datagram reach its addressee: 0 loses it, 2 duplicates it.
    using Rule = std::function<int(const NetAddress& from, const NetAddress& to, const std::vector<uint8_t>& bytes)>;

    MemoryNetwork() = default;
    MemoryNetwork(const MemoryNetwork&) = delete;
    MemoryNetwork& operator=(const MemoryNetwork&) = delete;

    // A socket of this network; the network must outlive it.
    std::unique_ptr<DatagramSocket> MakeSocket();
    // The maker to install with InstallSocketMaker.
    SocketMaker Maker();

    void SetRule(Rule rule) { rule_ = std::move(rule); }
    // Another address of the machine: what is sent to it reaches the socket at the port too.
    void AddAddress(uint32_t address) { addresses_.insert(address); }
    // A port's queue holds at most this many datagrams, as a socket's does; more are lost
    // (0: no limit).
    void SetCapacity(size_t capacity) { capacity_ = capacity; }
    // Puts a datagram at the addressee's port, as the rule says; nothing when no socket is bound
    // there.
    void Send(const NetAddress& from, const NetAddress& to, const uint8_t* bytes, int32_t count);
    // The datagrams waiting at a port, oldest first; tests may take, reorder or add to them.
    std::deque<Datagram>& Waiting(uint16_t port) { return waiting_[port]; }
    int32_t CountSent() const { return sent_; }

    // For the sockets: binding and releasing ports.
    bool Claim(uint16_t port);
    void Release(uint16_t port);
    uint16_t FindFreePort() const;

private:
    Rule rule_;
    size_t capacity_ = 0;
    std::set<uint32_t> addresses_{kAddress};
    std::map<uint16_t, std::deque<Datagram>> waiting_;
    std::map<uint16_t, bool> bound_;
    int32_t sent_ = 0;
};

}  // namespace platform
