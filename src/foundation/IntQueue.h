// A first-in first-out queue of integers, for breadth-first searches and build queues.
#pragma once

#include <cstdint>
#include <deque>

class IntQueue {
public:
    bool IsEmpty() const { return values_.empty(); }
    void Push(int32_t value) { values_.push_back(value); }
    // The oldest value, 0 when the queue is empty.
    int32_t Front() const { return values_.empty() ? 0 : values_.front(); }
    // Takes the oldest value off; 0 when the queue is empty.
    int32_t Pop();
    void Clear() { values_.clear(); }

private:
    std::deque<int32_t> values_;
};
