// The fixed 3000-byte area a packet is written into to travel, and read back from on arrival.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "foundation/Stream.h"

class Packet;

class PacketStream : public Stream {
public:
    static constexpr int32_t kCapacity = 3000;
    // A packet must leave the last byte of the area free.
    static constexpr int32_t kMaxPacketBytes = kCapacity - 1;

    PacketStream() = default;

    int32_t Tell() override { return cursor_; }
    int32_t Seek(int32_t pos) override;
    // The bytes written, or received.
    int32_t GetSize() override { return length_; }
    bool IsEof() override { return cursor_ >= length_; }
    // A read past the bytes held throws FormatException and moves nothing.
    int32_t Read(void* buffer, int32_t count) override;
    // A write that would take the packet past kMaxPacketBytes is reported, writes nothing and
    // marks the stream overflowed; every later write is refused too.
    int32_t Write(const void* buffer, int32_t count) override;

    bool HasOverflowed() const { return overflowed_; }
    const uint8_t* GetData() const { return data_.data(); }

    // Writes the packet from the start of the area; false (reported) when it does not fit.
    bool WritePacket(const Packet& packet);
    // Takes received bytes; a length outside 0..kMaxPacketBytes throws FormatException.
    void Load(const uint8_t* bytes, int32_t length);
    // Reads a packet of the type from the start of the area. Throws FormatException for a type
    // without a class, a read past the end, or bytes left over.
    std::unique_ptr<Packet> ReadPacket(int32_t type);

    // Sends the packet: in a network game its bytes go to the network manager; on a single
    // machine they are read back into a new packet of the local player, which is queued and
    // run at once. A packet that does not fit is refused whole.
    void Dispatch(const Packet& packet, bool immediate);

    // A command that arrived from the player's machine becomes a queued packet; nothing runs
    // yet. A malformed one is reported and dropped (false).
    static bool QueueReceivedPacket(int32_t type, int32_t length, const uint8_t* bytes, int32_t sender);

private:
    std::array<uint8_t, kCapacity> data_{};
    int32_t cursor_ = 0;
    int32_t length_ = 0;
    bool overflowed_ = false;
};

// The only way a player's decision reaches the game. The packet stays the caller's.
void SendPacket(const Packet& packet, bool immediate = false);

// Start-up of the packet module: the fleet model sends its route hops through SendPacket.
void InitPacketModule();
