// A fixed-size array of bits stored eight to a byte, saved raw (the technologies a player knows).
#pragma once

#include <cstdint>
#include <vector>

class Stream;

class Bits {
public:
    explicit Bits(int32_t count);

    int32_t GetCount() const { return count_; }
    // Bit i lives in byte i / 8 under the mask 1 << (i % 8). An index outside 0 .. count - 1
    // reports and is skipped (Test gives 0).
    int Test(int32_t i) const;
    void Set(int32_t i);
    void Clear(int32_t i);
    void Toggle(int32_t i);
    void ClearAll();
    // Sets bits 0 .. count - 1; the spare high bits of the last byte stay as they were.
    void SetAll();

    // The bytes raw, with no count: the reader must be built with the same count. Data that
    // ends early throws FormatException.
    void Read(Stream& stream);
    void Write(Stream& stream) const;

    const std::vector<uint8_t>& GetBytes() const { return bytes_; }

private:
    bool Valid(int32_t i) const;

    std::vector<uint8_t> bytes_;
    int32_t count_;
};
