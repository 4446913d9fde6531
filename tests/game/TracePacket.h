// A packet for queue and stream tests: it writes a chosen number of bytes and, when it runs,
// notes its name in a trace (and may send another packet or throw).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "foundation/Exception.h"
#include "foundation/Stream.h"
#include "game/Packet.h"

class TracePacket : public Packet {
public:
    TracePacket(std::string name, std::vector<std::string>* trace, int32_t size = 0)
        : name_(std::move(name)), trace_(trace), size_(size) {}

    int32_t GetClassType() const override { return kCombatOrderPacket; }
    Stream& Write(Stream& stream) const override {
        // Written in two parts, so a refusal in the middle of a packet shows too.
        std::vector<uint8_t> bytes(static_cast<size_t>(size_), 0x5A);
        int32_t first = size_ / 2;
        stream.Write(bytes.data(), first);
        stream.Write(bytes.data() + first, size_ - first);
        return stream;
    }
    bool Execute() override {
        if (trace_) trace_->push_back(name_);
        if (onRun) onRun();
        if (throws) throw Exception("trace packet failed");
        return true;
    }

    std::function<void()> onRun;
    bool throws = false;

private:
    std::string name_;
    std::vector<std::string>* trace_;
    int32_t size_;
};
