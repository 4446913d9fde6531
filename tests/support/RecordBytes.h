// Records written byte by byte in their stream form, independently of the classes' own writers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace techtest {

// The fourteen int32 of the base record, in stream order.
struct TechBase {
    int32_t number = 1;
    int32_t picture = 0;
    int32_t researchCost = 100;
    int32_t cost = 10;
    int32_t buildPoints = 10;
    int32_t category = 4;
    int32_t prerequisites[4] = {0, 0, 0, 0};
    int32_t structure = 20;
    int32_t size = 1;
    int32_t sizeReduction = 0;
    int32_t costDiscount = 0;
};

// Little-endian bytes of a record under construction.
class RecordBytes {
public:
    RecordBytes& Int32(int32_t value) { return Put(static_cast<uint32_t>(value), 4); }
    RecordBytes& Int16(int16_t value) { return Put(static_cast<uint16_t>(value), 2); }
    RecordBytes& Byte(int value) { return Put(static_cast<uint8_t>(value), 1); }
    // A string record: int16 length, then the characters.
    RecordBytes& Text(const std::string& text) {
        Int16(static_cast<int16_t>(text.size()));
        for (char c : text) bytes_.push_back(static_cast<uint8_t>(c));
        return *this;
    }
    RecordBytes& Base(const TechBase& base) {
        Int32(base.number).Int32(base.picture).Int32(base.researchCost).Int32(base.cost);
        Int32(base.buildPoints).Int32(base.category);
        for (int32_t prerequisite : base.prerequisites) Int32(prerequisite);
        return Int32(base.structure).Int32(base.size).Int32(base.sizeReduction).Int32(base.costDiscount);
    }
    const std::vector<uint8_t>& Bytes() const { return bytes_; }

private:
    RecordBytes& Put(uint32_t value, int width) {
        for (int i = 0; i < width; ++i) bytes_.push_back(static_cast<uint8_t>(value >> (8 * i)));
        return *this;
    }
    std::vector<uint8_t> bytes_;
};

}  // namespace techtest
