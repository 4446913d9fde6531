// UDP through the POSIX socket calls.
#include "platform/posix/UdpSocket.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/uio.h>
#include <unistd.h>

#if defined(__linux__)
#include <linux/filter.h>
#endif

#include <string>
#include <utility>

#include "platform/SystemServices.h"

namespace platform {

UdpSocket::~UdpSocket() { Close(); }

void UdpSocket::Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    port_ = 0;
}

bool UdpSocket::Bind(uint16_t port) {
    Close();
    fd_ = ::socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP);
    if (fd_ < 0) return false;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_ANY);
    address.sin_port = htons(port);
    // Room for a flood that arrives between two reads of the game's loop, so the datagrams of the
    // session behind it are not dropped; the system grants what its limit allows.
    const int room = kReceiveRoom;
#if defined(SO_RCVBUFFORCE)
    if (::setsockopt(fd_, SOL_SOCKET, SO_RCVBUFFORCE, &room, sizeof room) != 0)
#endif
        ::setsockopt(fd_, SOL_SOCKET, SO_RCVBUF, &room, sizeof room);
#if defined(__linux__)
    // Each datagram comes with the address it was sent to: a machine of several addresses
    // answers from the one it was asked at.
    const int withAddress = 1;
    ::setsockopt(fd_, IPPROTO_IP, IP_PKTINFO, &withAddress, sizeof withAddress);
#endif
#if defined(__linux__)
    // Senders told before the bind are kept from its first datagram.
    if (!filter_.empty()) {
        const sock_fprog filter{static_cast<unsigned short>(filter_.size()), filter_.data()};
        ::setsockopt(fd_, SOL_SOCKET, SO_ATTACH_FILTER, &filter, sizeof filter);
    }
#endif
    const int flags = ::fcntl(fd_, F_GETFL, 0);
    if (::bind(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 || flags < 0 ||
        ::fcntl(fd_, F_SETFL, flags | O_NONBLOCK) != 0) {
        Close();
        return false;
    }
    socklen_t size = sizeof address;
    if (::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
        Close();
        return false;
    }
    port_ = ntohs(address.sin_port);
    return true;
}

bool UdpSocket::SendTo(const NetAddress& to, const uint8_t* bytes, int32_t count) {
    return SendFrom(0, to, bytes, count);
}

namespace {

sockaddr_in ToSocketAddress(const NetAddress& address) {
    sockaddr_in socketAddress{};
    socketAddress.sin_family = AF_INET;
    socketAddress.sin_addr.s_addr = htonl(address.ipv4);
    socketAddress.sin_port = htons(address.port);
    return socketAddress;
}

#if defined(__linux__)
// Room for the one control message of a datagram's address.
union PacketInfoBuffer {
    cmsghdr header;
    char bytes[CMSG_SPACE(sizeof(in_pktinfo))];
};
#endif

}  // namespace

bool UdpSocket::SendFrom(uint32_t at, const NetAddress& to, const uint8_t* bytes, int32_t count) {
    if (fd_ < 0 || count < 0) return false;
    sockaddr_in address = ToSocketAddress(to);
    iovec data{const_cast<uint8_t*>(bytes), static_cast<size_t>(count)};
    msghdr message{};
    message.msg_name = &address;
    message.msg_namelen = sizeof address;
    message.msg_iov = &data;
    message.msg_iovlen = 1;
#if defined(__linux__)
    PacketInfoBuffer control{};
    if (at != 0) {
        message.msg_control = control.bytes;
        message.msg_controllen = sizeof control.bytes;
        cmsghdr* header = CMSG_FIRSTHDR(&message);
        header->cmsg_level = IPPROTO_IP;
        header->cmsg_type = IP_PKTINFO;
        header->cmsg_len = CMSG_LEN(sizeof(in_pktinfo));
        in_pktinfo info{};
        info.ipi_spec_dst.s_addr = htonl(at);
        std::memcpy(CMSG_DATA(header), &info, sizeof info);
    }
#else
    (void)at;
#endif
    const ssize_t sent = ::sendmsg(fd_, &message, 0);
    if (sent >= 0 || errno == EAGAIN || errno == EWOULDBLOCK) return true;
    // A peer that went away makes the next call fail with the refusal of an earlier datagram.
    if (errno == ECONNREFUSED) return true;
    DebugOutput(std::string("Error sending a datagram to ") + to.ToText() + ": " + std::strerror(errno) + "\n");
    return false;
}

int32_t UdpSocket::Receive(uint8_t* buffer, int32_t capacity, NetAddress& from) {
    uint32_t at = 0;
    return ReceiveAt(buffer, capacity, from, at);
}

int32_t UdpSocket::ReceiveAt(uint8_t* buffer, int32_t capacity, NetAddress& from, uint32_t& at) {
    at = 0;
    if (fd_ < 0 || capacity < 0) return -1;
    for (;;) {
        sockaddr_in address{};
        iovec data{buffer, static_cast<size_t>(capacity)};
        msghdr message{};
        message.msg_name = &address;
        message.msg_namelen = sizeof address;
        message.msg_iov = &data;
        message.msg_iovlen = 1;
#if defined(__linux__)
        PacketInfoBuffer control{};
        message.msg_control = control.bytes;
        message.msg_controllen = sizeof control.bytes;
#endif
        // MSG_TRUNC answers the datagram's true size, so an oversized one is seen as such.
        const ssize_t got = ::recvmsg(fd_, &message, MSG_TRUNC);
        if (got < 0) {
            // A refusal reported for an earlier send is no datagram; look further.
            if (errno == ECONNREFUSED || errno == EINTR) continue;
            return -1;
        }
#if defined(__linux__)
        for (cmsghdr* header = CMSG_FIRSTHDR(&message); header != nullptr; header = CMSG_NXTHDR(&message, header)) {
            if (header->cmsg_level != IPPROTO_IP || header->cmsg_type != IP_PKTINFO) continue;
            in_pktinfo info{};
            std::memcpy(&info, CMSG_DATA(header), sizeof info);
            at = ntohl(info.ipi_spec_dst.s_addr);
        }
#endif
        from = NetAddress{ntohl(address.sin_addr.s_addr), ntohs(address.sin_port)};
        return got > INT32_MAX ? INT32_MAX : static_cast<int32_t>(got);
    }
}

int32_t UdpSocket::ReceiveBatch(uint8_t* buffers, int32_t capacity, ArrivedDatagram* arrived, int32_t most) {
#if defined(__linux__)
    if (fd_ < 0 || capacity < 0 || most <= 0) return 0;
    // A batch at a time; the caller's batches are small (a turn of the loop's reads).
    constexpr int32_t kMostAtOnce = 64;
    most = most < kMostAtOnce ? most : kMostAtOnce;
    sockaddr_in addresses[kMostAtOnce];
    iovec data[kMostAtOnce];
    PacketInfoBuffer controls[kMostAtOnce];
    mmsghdr messages[kMostAtOnce];
    for (int32_t k = 0; k < most; ++k) {
        addresses[k] = sockaddr_in{};
        data[k] = iovec{buffers + static_cast<ptrdiff_t>(k) * capacity, static_cast<size_t>(capacity)};
        controls[k] = PacketInfoBuffer{};
        messages[k] = mmsghdr{};
        messages[k].msg_hdr.msg_name = &addresses[k];
        messages[k].msg_hdr.msg_namelen = sizeof addresses[k];
        messages[k].msg_hdr.msg_iov = &data[k];
        messages[k].msg_hdr.msg_iovlen = 1;
        messages[k].msg_hdr.msg_control = controls[k].bytes;
        messages[k].msg_hdr.msg_controllen = sizeof controls[k].bytes;
    }
    int got = -1;
    // MSG_TRUNC answers each datagram's true size, so an oversized one is seen as such; a refusal
    // reported for an earlier send is no datagram.
    do {
        got = ::recvmmsg(fd_, messages, static_cast<unsigned>(most), MSG_TRUNC | MSG_DONTWAIT, nullptr);
    } while (got < 0 && (errno == ECONNREFUSED || errno == EINTR));
    if (got <= 0) return 0;
    for (int k = 0; k < got; ++k) {
        ArrivedDatagram& one = arrived[k];
        one.at = 0;
        for (cmsghdr* header = CMSG_FIRSTHDR(&messages[k].msg_hdr); header != nullptr;
             header = CMSG_NXTHDR(&messages[k].msg_hdr, header)) {
            if (header->cmsg_level != IPPROTO_IP || header->cmsg_type != IP_PKTINFO) continue;
            in_pktinfo info{};
            std::memcpy(&info, CMSG_DATA(header), sizeof info);
            one.at = ntohl(info.ipi_spec_dst.s_addr);
        }
        one.from = NetAddress{ntohl(addresses[k].sin_addr.s_addr), ntohs(addresses[k].sin_port)};
        one.size = messages[k].msg_len > INT32_MAX ? INT32_MAX : static_cast<int32_t>(messages[k].msg_len);
    }
    return got;
#else
    return DatagramSocket::ReceiveBatch(buffers, capacity, arrived, most);
#endif
}

namespace {

bool WaitFor(pollfd* entries, nfds_t count, int32_t microseconds) {
    const int32_t wait = microseconds < 0 ? 0 : microseconds;
    const timespec limit{wait / 1000000, static_cast<long>(wait % 1000000) * 1000};
    return ::ppoll(entries, count, &limit, nullptr) > 0;
}

}  // namespace

bool UdpSocket::Wait(int32_t microseconds) {
    if (fd_ < 0) return false;
    pollfd entry{fd_, POLLIN, 0};
    return WaitFor(&entry, 1, microseconds);
}

bool UdpSocket::WaitEither(DatagramSocket& other, int32_t microseconds) {
    auto* udp = dynamic_cast<UdpSocket*>(&other);
    if (udp == nullptr || fd_ < 0 || udp->fd_ < 0) return DatagramSocket::WaitEither(other, microseconds);
    pollfd entries[2] = {{fd_, POLLIN, 0}, {udp->fd_, POLLIN, 0}};
    return WaitFor(entries, 2, microseconds);
}

void UdpSocket::AcceptOnlyFrom(const std::vector<NetAddress>& senders, const DatagramMark& mark, const DatagramZeros& zeros) {
#if defined(__linux__)
    // For each sender: its address (from the IP header), then its port (the UDP header's first
    // field); a match goes on to the check of the zeros at the end, which keeps the datagram
    // whole. Then the mark, a word or byte at a time after the UDP header, each that differs
    // dropping the datagram (as does a load past its end); then the drop of what no sender nor
    // the mark kept.
    constexpr size_t kUdpHeader = 8;
    std::vector<sock_filter> program;
    const auto jump = [](size_t distance) { return static_cast<uint8_t>(distance); };
    // The unconditional jumps to the zeros' check, set once its place is known.
    std::vector<size_t> toZeros;
    for (const NetAddress& sender : senders) {
        program.push_back(BPF_STMT(BPF_LD | BPF_W | BPF_ABS, static_cast<uint32_t>(SKF_NET_OFF + 12)));
        program.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, sender.ipv4, 0, jump(3)));
        program.push_back(BPF_STMT(BPF_LD | BPF_H | BPF_ABS, 0));
        program.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, sender.port, 0, jump(1)));
        toZeros.push_back(program.size());
        program.push_back(BPF_STMT(BPF_JMP | BPF_JA, 0));
    }
    // A jump of the filter spans at most 255 instructions.
    constexpr size_t kMostMarkBytes = 256;
    if (!mark.bytes.empty() && mark.bytes.size() <= kMostMarkBytes && mark.offset >= 0) {
        struct Piece {
            uint16_t size;
            uint32_t at;
            uint32_t value;
        };
        std::vector<Piece> pieces;
        for (size_t at = 0; at < mark.bytes.size();) {
            const size_t size = mark.bytes.size() - at >= 4 ? 4 : 1;
            uint32_t value = 0;
            for (size_t k = 0; k < size; ++k) value = (value << 8) | mark.bytes[at + k];
            pieces.push_back({static_cast<uint16_t>(size == 4 ? BPF_W : BPF_B),
                              static_cast<uint32_t>(kUdpHeader + static_cast<size_t>(mark.offset) + at), value});
            at += size;
        }
        for (size_t k = 0; k < pieces.size(); ++k) {
            program.push_back(BPF_STMT(static_cast<uint16_t>(BPF_LD | pieces[k].size | BPF_ABS), pieces[k].at));
            // Past the other pieces' two instructions each and the keeping one: the drop.
            program.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, pieces[k].value, 0, jump(2 * (pieces.size() - 1 - k) + 1)));
        }
        program.push_back(BPF_STMT(BPF_RET | BPF_K, 0xFFFFFFFFu));
    }
    program.push_back(BPF_STMT(BPF_RET | BPF_K, 0));
    // The zeros of a sender's datagram, a word, half-word or byte at a time: all zero keeps it,
    // any other (or a load past its end) drops it.
    for (const size_t at : toZeros) program[at].k = static_cast<uint32_t>(program.size() - at - 1);
    if (zeros.count > 0 && zeros.count <= 8 && zeros.offset >= 0) {
        std::vector<std::pair<uint16_t, uint32_t>> pieces;
        for (int32_t at = 0; at < zeros.count;) {
            const int32_t left = zeros.count - at;
            const int32_t size = left >= 4 ? 4 : left >= 2 ? 2 : 1;
            pieces.emplace_back(static_cast<uint16_t>(size == 4 ? BPF_W : size == 2 ? BPF_H : BPF_B),
                                static_cast<uint32_t>(kUdpHeader + static_cast<size_t>(zeros.offset + at)));
            at += size;
        }
        for (size_t k = 0; k < pieces.size(); ++k) {
            program.push_back(BPF_STMT(static_cast<uint16_t>(BPF_LD | pieces[k].first | BPF_ABS), pieces[k].second));
            program.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, 0, 0, jump(2 * (pieces.size() - 1 - k) + 1)));
        }
    }
    program.push_back(BPF_STMT(BPF_RET | BPF_K, 0xFFFFFFFFu));
    program.push_back(BPF_STMT(BPF_RET | BPF_K, 0));
    filter_ = std::move(program);
    if (fd_ < 0) return;
    const sock_fprog filter{static_cast<unsigned short>(filter_.size()), filter_.data()};
    // Without it the reader still drops what comes from no sender of these.
    ::setsockopt(fd_, SOL_SOCKET, SO_ATTACH_FILTER, &filter, sizeof filter);
#else
    (void)senders;
    (void)mark;
    (void)zeros;
#endif
}

}  // namespace platform
