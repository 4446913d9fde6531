// Writing packets into the packet area, reading them back, and the send path.
#include "game/PacketStream.h"

#include <cstdio>
#include <cstring>

#include "foundation/FormatException.h"
#include "foundation/PlayerLimit.h"
#include "foundation/Report.h"
#include "game/NetworkLink.h"
#include "game/P_SndFlt.h"
#include "game/Packet.h"
#include "game/PacketFactoryTable.h"
#include "game/PacketQueue.h"
#include "universe/Fleet.h"

namespace {
// Turns packets into bytes and back over one fixed area with a shared cursor and length. Dispatch
// writes the packet first; a network game then passes the bytes to the link, while a single
// machine reads them back into a copy, stamps the sender, and queues and runs it. Received bytes
// go through Load and ReadPacket into the queue without running. Writing reports overflow through
// a flag, whereas reading throws FormatException.
constexpr int32_t kMaxPlayers = kPlayerLimit;
}  // namespace

// A position outside 0..length_ leaves the cursor where it was; length_ itself is allowed and
// means the end.
int32_t PacketStream::Seek(int32_t pos) {
    ORV_ASSERT(pos >= 0 && pos <= length_);
    if (pos < 0 || pos > length_) return cursor_;
    cursor_ = pos;
    return cursor_;
}

int32_t PacketStream::Read(void* buffer, int32_t count) {
    // Comparing with the remaining bytes avoids the integer overflow that cursor_ + count could
    // cause.
    if (count < 0 || count > length_ - cursor_) throw FormatException();
    if (count == 0) return 0;
    std::memcpy(buffer, data_.data() + cursor_, static_cast<size_t>(count));
    cursor_ += count;
    return count;
}

int32_t PacketStream::Write(const void* buffer, int32_t count) {
    if (overflowed_) return 0;
    // With the cursor at 2990, 9 bytes still fit and 10 set the overflow flag.
    if (count < 0 || count > kMaxPacketBytes - cursor_) {
        ORV_ASSERT(!"packet does not fit the packet stream");
        overflowed_ = true;
        return 0;
    }
    if (count == 0) return 0;
    std::memcpy(data_.data() + cursor_, buffer, static_cast<size_t>(count));
    cursor_ += count;
    // The length only grows here, so rewriting bytes after a seek back keeps the tail.
    if (cursor_ > length_) length_ = cursor_;
    return count;
}

bool PacketStream::WritePacket(const Packet& packet) {
    cursor_ = 0;
    length_ = 0;
    overflowed_ = false;
    packet.Write(*this);
    if (overflowed_) {
        char text[128];
        std::snprintf(text, sizeof text, "Packet of type %i refused: too long for the packet stream\n",
                      static_cast<int>(packet.GetClassType()));
        DebugReport(ReportType::Error, text);
        return false;
    }
    return true;
}

void PacketStream::Load(const uint8_t* bytes, int32_t length) {
    // Checked before copying, so a rejected load leaves the stream's earlier contents intact.
    if (length < 0 || length > kMaxPacketBytes || (length > 0 && bytes == nullptr)) throw FormatException();
    if (length > 0) std::memcpy(data_.data(), bytes, static_cast<size_t>(length));
    length_ = length;
    cursor_ = 0;
    overflowed_ = false;
}

std::unique_ptr<Packet> PacketStream::ReadPacket(int32_t type) {
    std::unique_ptr<Packet> packet = PacketFactoryTable::Create(type);
    cursor_ = 0;
    packet->Read(*this);
    // Every byte belongs to the packet: anything else is not a packet this game wrote.
    if (cursor_ != length_) throw FormatException();
    return packet;
}

void PacketStream::Dispatch(const Packet& packet, bool immediate) {
    if (!WritePacket(packet)) return;
    int32_t type = packet.GetClassType();
    if (IsNetworkGame()) {
        NetworkLink* link = GetNetworkLink();
        // The choice of link call is the one effect of immediate; a single machine ignores it.
        // Nothing is run here in a network game.
        if (immediate) {
            link->SendSystem(type, data_.data(), length_);
        } else {
            link->QueuePacket(type, data_.data(), length_);
        }
        return;
    }
    std::unique_ptr<Packet> copy;
    try {
        copy = ReadPacket(type);
    } catch (const FormatException& e) {
        // A packet class whose Read does not mirror its Write.
        ReportCaught(e.GetMessage(), __FILE__, __LINE__);
        return;
    }
    copy->SetSender(GetLocalPlayerIndex());
    PacketQueue::Push(std::move(copy));
    // When a running packet sends another, this call returns at once and the outer run picks up
    // the copy.
    PacketQueue::RunAll();
}

bool PacketStream::QueueReceivedPacket(int32_t type, int32_t length, const uint8_t* bytes, int32_t sender) {
    try {
        // Thrown inside the try, so a bad sender is reported and dropped like malformed bytes.
        if (sender < 0 || sender >= kMaxPlayers) throw FormatException();
        PacketStream stream;
        stream.Load(bytes, length);
        std::unique_ptr<Packet> packet = stream.ReadPacket(type);
        packet->SetSender(sender);
        PacketQueue::Push(std::move(packet));
        return true;
    } catch (const FormatException&) {
        char text[128];
        std::snprintf(text, sizeof text, "Dropped a malformed packet of type %i from player %i (%i bytes)\n",
                      static_cast<int>(type), static_cast<int>(sender), static_cast<int>(length));
        DebugReport(ReportType::Error, text);
        return false;
    }
}

void SendPacket(const Packet& packet, bool immediate) {
    PacketStream stream;
    // Each send has its own area, so a nested send cannot overwrite bytes still in use.
    stream.Dispatch(packet, immediate);
}

void InitPacketModule() { Fleet::SetOrderSender(&SendFleetOrder); }
