// The game's growable array: exactly as many elements as it holds, no spare room.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "foundation/Report.h"

class StringC;

// Elements are value-initialised (pointers start null, numbers 0) and move between blocks as
// whole values, so pointers into the array are invalid after any size change. Indices and
// ranges out of bounds are reported with ORV_ASSERT and clipped.
template <typename T>
class Array {
public:
    // The most elements an array holds.
    static constexpr int32_t kMaxCount = 32766;

    Array() = default;
    Array(const Array& other) { CopyFrom(other); }
    Array(Array&& other) noexcept : data_(std::move(other.data_)), count_(std::exchange(other.count_, 0)) {}
    Array& operator=(const Array& other) {
        if (this != &other) {
            CopyFrom(other);
        }
        return *this;
    }
    Array& operator=(Array&& other) noexcept {
        if (this != &other) {
            data_ = std::move(other.data_);
            count_ = std::exchange(other.count_, 0);
        }
        return *this;
    }
    virtual ~Array() = default;

    // Out of range, the nearest element answers; an empty array answers with a spare value that
    // is reset on every such call.
    T& At(int32_t i) {
        ORV_ASSERT(i >= 0 && i < count_);
        return count_ > 0 ? data_[static_cast<size_t>(std::clamp(i, 0, count_ - 1))] : Spare();
    }
    const T& AtConst(int32_t i) const {
        ORV_ASSERT(i >= 0 && i < count_);
        return count_ > 0 ? data_[static_cast<size_t>(std::clamp(i, 0, count_ - 1))] : Spare();
    }
    T& operator[](int32_t i) { return At(i); }
    const T& operator[](int32_t i) const { return AtConst(i); }

    int32_t GetCount() const { return count_; }
    // False until the first SetSize, even when that made no elements.
    bool HasBlock() const { return data_ != nullptr; }

    T* begin() { return data_.get(); }
    T* end() { return data_.get() + count_; }
    const T* begin() const { return data_.get(); }
    const T* end() const { return data_.get() + count_; }

    // A new block of exactly n elements; the first min(count, n) keep their values in order.
    void SetSize(int32_t n) {
        ORV_ASSERT(n >= 0 && n <= kMaxCount);
        n = std::clamp(n, 0, kMaxCount);
        if (data_ != nullptr && n == count_) {
            return;
        }
        auto block = std::make_unique<T[]>(static_cast<size_t>(n));
        int32_t kept = std::min(count_, n);
        for (int32_t i = 0; i < kept; ++i) {
            block[static_cast<size_t>(i)] = std::move(data_[static_cast<size_t>(i)]);
        }
        data_ = std::move(block);
        count_ = n;
    }

    void Append(const T* items, int32_t n) { Insert(count_, items, n); }

    // The elements from pos move back by n.
    void Insert(int32_t pos, const T* items, int32_t n) {
        ORV_ASSERT(n >= 0 && n <= kMaxCount - count_);
        ORV_ASSERT(items != nullptr || n <= 0);
        ORV_ASSERT(pos >= 0 && pos <= count_);
        n = items != nullptr ? std::clamp(n, 0, kMaxCount - count_) : 0;
        pos = std::clamp(pos, 0, count_);
        // Items taken from this array itself would move with the block: copy them first.
        std::vector<T> own;
        if (n > 0 && data_ != nullptr && !std::less<const T*>()(items, begin()) &&
            std::less<const T*>()(items, end())) {
            ORV_ASSERT(n <= end() - items);
            n = static_cast<int32_t>(std::min<std::ptrdiff_t>(n, end() - items));
            own.assign(items, items + n);
            items = own.data();
        }
        int32_t oldCount = count_;
        SetSize(count_ + n);
        std::move_backward(begin() + pos, begin() + oldCount, begin() + oldCount + n);
        std::copy(items, items + n, begin() + pos);
    }

    // n is clipped to the elements that exist from pos.
    void Remove(int32_t pos, int32_t n) {
        ORV_ASSERT(pos >= 0 && pos < count_);
        ORV_ASSERT(n >= 0);
        if (pos < 0 || pos >= count_ || n <= 0) {
            return;
        }
        n = std::min(n, count_ - pos);
        std::move(begin() + pos + n, end(), begin() + pos);
        SetSize(count_ - n);
    }

    // Stream form: int32 count, then every element in index order. A count that is negative,
    // beyond kMaxCount or beyond what the rest of the stream holds raises FormatException, and the
    // array keeps its old elements.
    template <typename StreamT>
    void Read(StreamT& stream) {
        int32_t count = stream.ReadCount(kMaxCount, BytesEach());
        // Elements are read aside, so a record that breaks off leaves the array as it was.
        Array read;
        read.SetSize(count);
        ORV_ASSERT(read.data_ != nullptr);
        for (T& element : read) {
            ReadElement(stream, element);
        }
        data_ = std::move(read.data_);
        count_ = read.count_;
    }
    template <typename StreamT>
    void Write(StreamT& stream) const {
        stream.WriteInt(count_);
        for (const T& element : *this) {
            WriteElement(stream, element);
        }
    }

private:
    // The smallest record of one element, so a forged count cannot ask for more than the data.
    static constexpr int32_t BytesEach() {
        if constexpr (std::is_arithmetic_v<T>) {
            return static_cast<int32_t>(sizeof(T));
        } else {
            return 1;
        }
    }

    // Numbers go as their little-endian bytes, strings as string records; other records read
    // and write themselves.
    template <typename StreamT>
    static void ReadElement(StreamT& stream, T& element) {
        if constexpr (std::is_same_v<T, int32_t>) {
            stream.ReadInt(element);
        } else if constexpr (std::is_same_v<T, int16_t>) {
            stream.ReadShort(element);
        } else if constexpr (std::is_same_v<T, uint16_t>) {
            stream.ReadUShort(element);
        } else if constexpr (std::is_same_v<T, uint8_t>) {
            stream.ReadUChar(element);
        } else if constexpr (std::is_same_v<T, char>) {
            stream.ReadChar(element);
        } else if constexpr (std::is_same_v<T, StringC>) {
            stream.ReadString(element);
        } else {
            element.Read(stream);
        }
    }
    template <typename StreamT>
    static void WriteElement(StreamT& stream, const T& element) {
        if constexpr (std::is_same_v<T, int32_t>) {
            stream.WriteInt(element);
        } else if constexpr (std::is_same_v<T, int16_t>) {
            stream.WriteShort(element);
        } else if constexpr (std::is_same_v<T, uint16_t>) {
            stream.WriteUShort(element);
        } else if constexpr (std::is_same_v<T, uint8_t>) {
            stream.WriteUChar(element);
        } else if constexpr (std::is_same_v<T, char>) {
            stream.WriteChar(element);
        } else if constexpr (std::is_same_v<T, StringC>) {
            stream.WriteString(element);
        } else {
            element.Write(stream);
        }
    }

    T& Spare() const {
        spare_ = T{};
        return spare_;
    }

    void CopyFrom(const Array& other) {
        if (other.data_ == nullptr) {
            data_.reset();
            count_ = 0;
            return;
        }
        auto block = std::make_unique<T[]>(static_cast<size_t>(other.count_));
        std::copy(other.begin(), other.end(), block.get());
        data_ = std::move(block);
        count_ = other.count_;
    }

    std::unique_ptr<T[]> data_;
    int32_t count_ = 0;
    // The answer of an empty array, each array's own: nothing outside it keeps what was written.
    mutable T spare_{};
};
