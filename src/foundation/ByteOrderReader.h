// Reads the byte-order mark at the start of one of our files and gives the stream through which
// the rest of the file must be read.
#pragma once

#include <cstdint>
#include <memory>

#include "foundation/ByteSwapStream.h"

// Every writer of a resource file, saved game or species file writes this first ("II").
constexpr int16_t GetByteOrderMark() { return 0x4949; }

class ByteOrderReader {
public:
    // The mark of a file written in the other byte order ("MM").
    static constexpr int16_t kSwappedMark = 0x4D4D;

    // Consumes the mark from the inner stream, which stays its owner's. Any mark other than the
    // swapped one is read in our own order, without complaint.
    explicit ByteOrderReader(Stream* inner);
    ByteOrderReader(const ByteOrderReader&) = delete;
    ByteOrderReader& operator=(const ByteOrderReader&) = delete;

    Stream* GetStream() const { return active_; }
    int16_t GetMark() const { return mark_; }

private:
    std::unique_ptr<ByteSwapStream> swap_;
    Stream* active_;
    int16_t mark_ = 0;
};
