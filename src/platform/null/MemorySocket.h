// A socket of a MemoryNetwork.
#pragma once

#include "platform/DatagramSocket.h"

namespace platform {

class MemoryNetwork;

class MemorySocket : public DatagramSocket {
public:
    explicit MemorySocket(MemoryNetwork& network) : network_(network) {}
    ~MemorySocket() override;
    MemorySocket(const MemorySocket&) = delete;
    MemorySocket& operator=(const MemorySocket&) = delete;

    bool Bind(uint16_t port) override;
    bool IsOpen() const override { return port_ != 0; }
    void Close() override;
    uint16_t GetPort() const override { return port_; }
    bool SendTo(const NetAddress& to, const uint8_t* bytes, int32_t count) override;
    int32_t Receive(uint8_t* buffer, int32_t capacity, NetAddress& from) override;
    // As a UDP socket on Linux: the address each datagram was sent to, and answers from one.
    int32_t ReceiveAt(uint8_t* buffer, int32_t capacity, NetAddress& from, uint32_t& at) override;
    bool SendFrom(uint32_t at, const NetAddress& to, const uint8_t* bytes, int32_t count) override;
    // Nothing arrives while a test thread waits: true when a datagram is already there.
    bool Wait(int32_t microseconds) override;

private:
    MemoryNetwork& network_;
    uint16_t port_ = 0;
};

}  // namespace platform
