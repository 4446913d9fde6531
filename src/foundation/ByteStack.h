// A stack of bytes: the message bar's history of the screens the player went through.
#pragma once

#include <cstdint>
#include <vector>

class ByteStack {
public:
    bool IsEmpty() const { return values_.empty(); }
    void Push(uint8_t value) { values_.push_back(value); }
    // The newest byte, 0 when the stack is empty.
    uint8_t Top() const { return values_.empty() ? 0 : values_.back(); }
    // Takes the newest byte off. The caller checks for an empty stack first; popping one anyway
    // is reported and gives 0.
    uint8_t Pop();
    void Clear() { values_.clear(); }

private:
    std::vector<uint8_t> values_;
};
