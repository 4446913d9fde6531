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

#include <cstdint>
#include <string>
#include <utility>

#include "platform/SystemServices.h"

namespace platform {

#if defined(__linux__)
namespace {

// A filter program written with named places: conditional jumps of the system's filters span at
// most 255 instructions, so each is checked when its places are known.
class FilterProgram {
public:
    using Place = size_t;
    static constexpr uint32_t kKeep = 0xFFFFFFFFu;

    Place NewPlace() {
        places_.push_back(kUnplaced);
        return places_.size() - 1;
    }
    void Put(Place place) { places_[place] = code_.size(); }
    void Do(uint16_t code, uint32_t k) { code_.push_back(BPF_STMT(code, k)); }
    // To ifTrue when the comparison holds, otherwise to ifFalse.
    void Jump(uint16_t test, uint32_t k, Place ifTrue, Place ifFalse) {
        jumps_.push_back({code_.size(), ifTrue, ifFalse, true});
        code_.push_back(BPF_JUMP(static_cast<uint16_t>(BPF_JMP | test | BPF_K), k, 0, 0));
    }
    void JumpTo(Place place) {
        jumps_.push_back({code_.size(), place, place, false});
        code_.push_back(BPF_STMT(BPF_JMP | BPF_JA, 0));
    }
    void Return(uint32_t what) { Do(BPF_RET | BPF_K, what); }
    // The 4 bytes at this offset from the UDP header, least significant first, into A (X is used).
    void LoadLittle32(uint32_t at) {
        Do(BPF_LD | BPF_B | BPF_ABS, at + 3);
        for (uint32_t k = 3; k-- > 0;) {
            Do(BPF_ALU | BPF_LSH | BPF_K, 8);
            Do(BPF_MISC | BPF_TAX, 0);
            Do(BPF_LD | BPF_B | BPF_ABS, at + k);
            Do(BPF_ALU | BPF_OR | BPF_X, 0);
        }
    }
    // The program, or none when a place was left unplaced or a jump spans too far.
    std::vector<sock_filter> Finish() {
        for (const Pending& jump : jumps_) {
            const size_t to[2] = {places_[jump.ifTrue], places_[jump.ifFalse]};
            for (const size_t target : to) {
                if (target == kUnplaced || target <= jump.at) return {};
                if (jump.conditional && target - jump.at - 1 > 255) return {};
            }
            sock_filter& code = code_[jump.at];
            if (jump.conditional) {
                code.jt = static_cast<uint8_t>(to[0] - jump.at - 1);
                code.jf = static_cast<uint8_t>(to[1] - jump.at - 1);
            } else {
                code.k = static_cast<uint32_t>(to[0] - jump.at - 1);
            }
        }
        if (code_.size() > BPF_MAXINSNS) return {};
        return std::move(code_);
    }

private:
    static constexpr size_t kUnplaced = SIZE_MAX;
    struct Pending {
        size_t at;
        Place ifTrue;
        Place ifFalse;
        bool conditional;
    };
    std::vector<sock_filter> code_;
    std::vector<size_t> places_;
    std::vector<Pending> jumps_;
};

// The filter of AcceptOnlyFrom; withCounters false leaves the senders' counters to the reader.
std::vector<sock_filter> MakeFilter(const std::vector<DatagramSender>& senders, const DatagramMark& mark,
                                    const DatagramZeros& zeros, bool withCounters) {
    // Loads count from the UDP header; the IP header lies before it, at the system's offset.
    constexpr uint32_t kUdpHeader = 8;
    FilterProgram program;
    const FilterProgram::Place stranger = program.NewPlace();
    const FilterProgram::Place checkZeros = program.NewPlace();
    // For each sender: its address (from the IP header), then its port (the UDP header's first
    // field). A sender told its counters keeps a datagram that carries one of them and takes any
    // other as a stranger's; another goes on to the check of the zeros.
    for (const DatagramSender& sender : senders) {
        const FilterProgram::Place next = program.NewPlace();
        const FilterProgram::Place matched = program.NewPlace();
        const FilterProgram::Place portMatched = program.NewPlace();
        program.Do(BPF_LD | BPF_W | BPF_ABS, static_cast<uint32_t>(SKF_NET_OFF + 12));
        program.Jump(BPF_JEQ, sender.address.ipv4, matched, next);
        program.Put(matched);
        program.Do(BPF_LD | BPF_H | BPF_ABS, 0);
        program.Jump(BPF_JEQ, sender.address.port, portMatched, next);
        program.Put(portMatched);
        const DatagramCounters& counters = sender.counters;
        if (!withCounters || counters.last == 0 || counters.offset < 0 || counters.last < counters.first ||
            counters.last - counters.first > 0xFFFFFFFFu) {
            program.JumpTo(checkZeros);
            program.Put(next);
            continue;
        }
        // counter - first, taken whole, is at most last - first: its low word is the low words'
        // difference, and its high word zero, so the counter's high word is first's, or one more
        // when the low words' difference borrows.
        const auto at = kUdpHeader + static_cast<uint32_t>(counters.offset);
        const auto firstLow = static_cast<uint32_t>(counters.first);
        const auto firstHigh = static_cast<uint32_t>(counters.first >> 32);
        const FilterProgram::Place sameHigh = program.NewPlace();
        const FilterProgram::Place otherHigh = program.NewPlace();
        const FilterProgram::Place borrowed = program.NewPlace();
        const FilterProgram::Place difference = program.NewPlace();
        const FilterProgram::Place keep = program.NewPlace();
        const FilterProgram::Place notOurs = program.NewPlace();
        program.LoadLittle32(at);
        program.Do(BPF_ST, 0);
        program.LoadLittle32(at + 4);
        program.Jump(BPF_JEQ, firstHigh, sameHigh, otherHigh);
        program.Put(sameHigh);
        program.Do(BPF_LD | BPF_MEM, 0);
        program.Jump(BPF_JGE, firstLow, difference, notOurs);
        program.Put(otherHigh);
        if (firstHigh == 0xFFFFFFFFu) {
            program.JumpTo(notOurs);
        } else {
            program.Jump(BPF_JEQ, firstHigh + 1, borrowed, notOurs);
        }
        program.Put(borrowed);
        program.Do(BPF_LD | BPF_MEM, 0);
        program.Jump(BPF_JGE, firstLow, notOurs, difference);
        program.Put(difference);
        program.Do(BPF_ALU | BPF_SUB | BPF_K, firstLow);
        program.Jump(BPF_JGT, static_cast<uint32_t>(counters.last - counters.first), notOurs, keep);
        program.Put(keep);
        program.Return(FilterProgram::kKeep);
        program.Put(notOurs);
        program.JumpTo(stranger);
        program.Put(next);
    }
    // A stranger's: the mark, a word or byte at a time after the UDP header, each that differs
    // dropping the datagram (as does a load past its end); no mark: dropped.
    program.Put(stranger);
    // A jump of the filter spans at most 255 instructions.
    constexpr size_t kMostMarkBytes = 256;
    if (!mark.bytes.empty() && mark.bytes.size() <= kMostMarkBytes && mark.offset >= 0) {
        const FilterProgram::Place drop = program.NewPlace();
        for (size_t at = 0; at < mark.bytes.size();) {
            const size_t size = mark.bytes.size() - at >= 4 ? 4 : 1;
            uint32_t value = 0;
            for (size_t k = 0; k < size; ++k) value = (value << 8) | mark.bytes[at + k];
            const FilterProgram::Place same = program.NewPlace();
            program.Do(static_cast<uint16_t>(BPF_LD | (size == 4 ? BPF_W : BPF_B) | BPF_ABS),
                       static_cast<uint32_t>(kUdpHeader + static_cast<size_t>(mark.offset) + at));
            program.Jump(BPF_JEQ, value, same, drop);
            program.Put(same);
            at += size;
        }
        program.Return(FilterProgram::kKeep);
        program.Put(drop);
    }
    program.Return(0);
    // The zeros of a sender's datagram, a word, half-word or byte at a time: all zero keeps it,
    // any other (or a load past its end) drops it.
    program.Put(checkZeros);
    if (zeros.count > 0 && zeros.count <= 8 && zeros.offset >= 0) {
        const FilterProgram::Place drop = program.NewPlace();
        for (int32_t at = 0; at < zeros.count;) {
            const int32_t left = zeros.count - at;
            const int32_t size = left >= 4 ? 4 : left >= 2 ? 2 : 1;
            const FilterProgram::Place zero = program.NewPlace();
            program.Do(static_cast<uint16_t>(BPF_LD | (size == 4 ? BPF_W : size == 2 ? BPF_H : BPF_B) | BPF_ABS),
                       kUdpHeader + static_cast<uint32_t>(zeros.offset + at));
            program.Jump(BPF_JEQ, 0, zero, drop);
            program.Put(zero);
            at += size;
        }
        program.Return(FilterProgram::kKeep);
        program.Put(drop);
        program.Return(0);
    } else {
        program.Return(FilterProgram::kKeep);
    }
    return program.Finish();
}

bool Attach(int fd, std::vector<sock_filter>& program) {
    if (fd < 0 || program.empty()) return false;
    const sock_fprog filter{static_cast<unsigned short>(program.size()), program.data()};
    return ::setsockopt(fd, SOL_SOCKET, SO_ATTACH_FILTER, &filter, sizeof filter) == 0;
}

}  // namespace
#endif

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
    AttachFilter();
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


void UdpSocket::AttachFilter() {
#if defined(__linux__)
    // A system that takes no program of this size (the senders' counters make it long) still
    // drops strangers, and the reader checks the counters. One that takes no filter at all
    // leaves everything to the reader.
    if (!Attach(fd_, filter_)) Attach(fd_, withoutCounters_);
#endif
}

void UdpSocket::AcceptOnlyFrom(const std::vector<DatagramSender>& senders, const DatagramMark& mark,
                               const DatagramZeros& zeros) {
#if defined(__linux__)
    filter_ = MakeFilter(senders, mark, zeros, true);
    withoutCounters_ = MakeFilter(senders, mark, zeros, false);
    AttachFilter();
#else
    (void)senders;
    (void)mark;
    (void)zeros;
#endif
}

}  // namespace platform
