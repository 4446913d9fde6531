// Reads a file written in the other byte order: the 32-bit int and 16-bit reads come back with
// their bytes reversed, everything else passes through unchanged.
#pragma once

#include "foundation/FilterStream.h"

class ByteSwapStream : public FilterStream {
public:
    explicit ByteSwapStream(Stream* inner) : FilterStream(inner) {}

    // ReadLong, raw doubles, bytes and raw reads are not swapped; a string's length is (it is
    // read with ReadShort) and its characters are not.
    Stream& ReadInt(int32_t& value) override;
    Stream& ReadUShort(uint16_t& value) override;
    Stream& ReadShort(int16_t& value) override;
    // Counts are checked against what the inner stream allows, which may be one record of a file.
    int32_t BytesLeft() override { return inner_->BytesLeft(); }
};
