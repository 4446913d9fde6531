// A write buffer over an inner stream, so that many small writes of a file cost few system calls.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/FilterStream.h"

class BufOutStream : public FilterStream {
public:
    BufOutStream(Stream* inner, int32_t size);
    // Flushes what is left; a failure there is reported, so owners that must know call Flush.
    ~BufOutStream() override;

    int32_t Tell() override { return start_ + cursor_; }
    // A seek inside the buffered bytes only moves the cursor; the bytes after it are kept.
    int32_t Seek(int32_t pos) override;
    int32_t GetSize() override;
    int32_t SetSize(int32_t size) override;
    int32_t Read(void* buffer, int32_t count) override;
    int32_t Write(const void* buffer, int32_t count) override;
    bool IsEof() override;

    Stream& WriteRawDouble(double value) override;
    Stream& WriteLong(int32_t value) override;
    Stream& WriteInt(int32_t value) override;
    Stream& WriteUShort(uint16_t value) override;
    Stream& WriteShort(int16_t value) override;
    Stream& WriteUChar(uint8_t value) override;
    Stream& WriteChar(char value) override;

    // Writes every buffered byte to the inner stream in one call.
    void Flush();

private:
    template <typename T>
    void WriteTyped(T value);
    void Put(const void* bytes, int32_t count);

    std::vector<uint8_t> buffer_;
    int32_t cursor_ = 0;  // next byte to write
    int32_t filled_ = 0;  // buffered bytes, the cursor may stand before their end
    int32_t start_ = 0;   // position in the inner stream of the first buffer byte
};
