// A non-blocking UDP socket over POSIX sockets.
#pragma once

#include <vector>

#if defined(__linux__)
#include <linux/filter.h>
#endif

#include "platform/DatagramSocket.h"

namespace platform {

class UdpSocket : public DatagramSocket {
public:
    // Bytes of receive queue asked of the system, which grants twice as much for its own
    // bookkeeping: each small datagram takes about 830 bytes of it on Linux, so 32 MiB hold about
    // 40,000, what two senders at full rate send in 150 ms, a time a game's loop may be away (a
    // save, a busy machine's scheduler) without a step of the game lost behind them. A process
    // that may (CAP_NET_ADMIN) takes it whole; any other what the system's limit allows.
    static constexpr int kReceiveRoom = 16 << 20;

    UdpSocket() = default;
    ~UdpSocket() override;
    UdpSocket(const UdpSocket&) = delete;
    UdpSocket& operator=(const UdpSocket&) = delete;

    bool Bind(uint16_t port) override;
    bool IsOpen() const override { return fd_ >= 0; }
    void Close() override;
    uint16_t GetPort() const override { return port_; }
    bool SendTo(const NetAddress& to, const uint8_t* bytes, int32_t count) override;
    int32_t Receive(uint8_t* buffer, int32_t capacity, NetAddress& from) override;
    // On Linux the system tells the address a datagram came to, and sends from a given one.
    int32_t ReceiveAt(uint8_t* buffer, int32_t capacity, NetAddress& from, uint32_t& at) override;
    bool SendFrom(uint32_t at, const NetAddress& to, const uint8_t* bytes, int32_t count) override;
    // On Linux one call of the system takes the whole batch (recvmmsg): under a flood the reads'
    // own cost is what the game loses.
    int32_t ReceiveBatch(uint8_t* buffers, int32_t capacity, ArrivedDatagram* arrived, int32_t most) override;
    bool Wait(int32_t microseconds) override;
    bool WaitEither(DatagramSocket& other, int32_t microseconds) override;
    // A socket filter of the system (Linux): a stranger's datagrams cost the receiver nothing.
    void AcceptOnlyFrom(const std::vector<DatagramSender>& senders, const DatagramMark& mark = {},
                        const DatagramZeros& zeros = {}) override;

private:
    // The filter told, where the system takes it.
    void AttachFilter();

#if defined(__linux__)
    // The filter program of the senders told, kept for a bind that comes after, and the same
    // without the senders' counters for a system that will not take the first.
    std::vector<sock_filter> filter_;
    std::vector<sock_filter> withoutCounters_;
#endif
    int fd_ = -1;
    uint16_t port_ = 0;
};

}  // namespace platform
