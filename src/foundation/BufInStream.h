// A read buffer over an inner stream, so that many small reads of a file cost few system calls.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/FilterStream.h"

class BufInStream : public FilterStream {
public:
    BufInStream(Stream* inner, int32_t size);

    int32_t Tell() override { return start_ + cursor_; }
    int32_t Seek(int32_t pos) override;
    // Returns the bytes really read: fewer at the end of the data.
    int32_t Read(void* buffer, int32_t count) override;
    bool IsEof() override;

    Stream& ReadRawDouble(double& value) override;
    Stream& ReadLong(int32_t& value) override;
    Stream& ReadInt(int32_t& value) override;
    Stream& ReadUShort(uint16_t& value) override;
    Stream& ReadShort(int16_t& value) override;
    Stream& ReadUChar(uint8_t& value) override;
    Stream& ReadChar(char& value) override;

    // Keeps the unread bytes at the front of the buffer and fills the rest from the inner stream.
    void Refill();

private:
    template <typename T>
    void ReadTyped(T& value);

    std::vector<uint8_t> buffer_;
    int32_t cursor_ = 0;  // next byte to read
    int32_t avail_ = 0;   // bytes loaded after the cursor
    int32_t start_ = 0;   // position in the inner stream of the first buffer byte
};
