// Small resources and byte builders shared by the resource file tests.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "foundation/FormatException.h"
#include "foundation/Persistent.h"
#include "foundation/Resource.h"
#include "foundation/Stream.h"

namespace restest {

// A record of any length: an int32 byte count, then the bytes. Counts the objects alive.
class BlobResource : public Resource {
public:
    static constexpr int32_t kClassId = 90001;
    static inline int live = 0;

    BlobResource() { ++live; }
    explicit BlobResource(std::string bytes) : bytes_(std::move(bytes)) { ++live; }
    ~BlobResource() override { --live; }

    int32_t GetClassType() const override { return kClassId; }
    Stream& Read(Stream& stream) override {
        int count = 0;
        stream.ReadInt(count);
        if (count < 0 || count > 4096) throw FormatException();
        bytes_.resize(static_cast<size_t>(count));
        stream.Read(bytes_.data(), count);
        return stream;
    }
    Stream& Write(Stream& stream) const override {
        stream.WriteInt(static_cast<int>(bytes_.size()));
        stream.Write(bytes_.data(), static_cast<int32_t>(bytes_.size()));
        return stream;
    }
    const std::string& Bytes() const { return bytes_; }

private:
    std::string bytes_;
};

// A record that ends with the end marker, as most saved records do.
class MarkedResource : public Resource {
public:
    static constexpr int32_t kClassId = 90002;

    MarkedResource() = default;
    explicit MarkedResource(int32_t value) : value_(value) {}
    int32_t GetClassType() const override { return kClassId; }
    Stream& Read(Stream& stream) override {
        stream.ReadInt(value_);
        ReadEndMarker(stream);
        return stream;
    }
    Stream& Write(Stream& stream) const override {
        stream.WriteInt(value_);
        WriteEndMarker(stream);
        return stream;
    }
    int32_t GetValue() const { return value_; }

private:
    int32_t value_ = 0;
};

// A registered persistent class that is no resource: it has no place in a resource file.
class PlainRecord : public Persistent {
public:
    static constexpr int32_t kClassId = 90003;
    int32_t GetClassType() const override { return kClassId; }
};

// Claims a record size other than the bytes it writes.
class LyingResource : public Resource {
public:
    static constexpr int32_t kClassId = 90004;
    int32_t GetClassType() const override { return kClassId; }
    int32_t GetStreamSize() const override { return 2; }
    Stream& Write(Stream& stream) const override {
        stream.WriteInt(7);
        return stream;
    }
};

// File bytes built by hand in either byte order, for files our writer never makes.
class FileBytes {
public:
    explicit FileBytes(bool bigEndian) : bigEndian_(bigEndian) {}

    FileBytes& Int32(uint32_t value) { return Put(value, 4); }
    FileBytes& Int16(uint16_t value) { return Put(value, 2); }
    FileBytes& Raw(const std::string& bytes) {
        bytes_ += bytes;
        return *this;
    }
    const std::string& Bytes() const { return bytes_; }
    int32_t Size() const { return static_cast<int32_t>(bytes_.size()); }

private:
    FileBytes& Put(uint32_t value, int width) {
        for (int i = 0; i < width; ++i) {
            const int shift = bigEndian_ ? 8 * (width - 1 - i) : 8 * i;
            bytes_ += static_cast<char>((value >> shift) & 0xFF);
        }
        return *this;
    }

    bool bigEndian_;
    std::string bytes_;
};

inline void PatchInt32(std::string& bytes, size_t offset, uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[offset + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

}  // namespace restest
