// A stream that writes nothing and only counts, to learn the size of a record.
#pragma once

#include "foundation/Stream.h"

// Stands in for a real stream so that a record's own writing code yields its size. Each write adds
// its width to count_, which serves as both position and size: an int, a short and a char give 4 +
// 2 + 1 = 7.
class ByteCountStream : public Stream {
public:
    int32_t Tell() override { return count_; }
    int32_t GetSize() override { return count_; }
    int32_t Write(const void* buffer, int32_t count) override;

    Stream& WriteRawDouble(double) override { return Add(8); }
    Stream& WriteLong(int32_t) override { return Add(4); }
    Stream& WriteInt(int32_t) override { return Add(4); }
    Stream& WriteUShort(uint16_t) override { return Add(2); }
    Stream& WriteShort(int16_t) override { return Add(2); }
    Stream& WriteUChar(uint8_t) override { return Add(1); }
    Stream& WriteChar(char) override { return Add(1); }

private:
    Stream& Add(int32_t bytes) {
        count_ += bytes;
        return *this;
    }

    int32_t count_ = 0;
};
