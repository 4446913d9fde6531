// Reads and writes on a byte vector.
#include "foundation/MemoryStream.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <utility>

#include "foundation/Report.h"

// Moves bytes between callers and one vector, with a single position shared by reads and writes.
// Reading stops at the vector's end, while writing overwrites in place and grows the vector as
// needed.
MemoryStream::MemoryStream(const void* bytes, int32_t count) {
    ORV_ASSERT(count >= 0 && (bytes != nullptr || count == 0));
    if (count > 0 && bytes != nullptr) {
        const auto* first = static_cast<const uint8_t*>(bytes);
        bytes_.assign(first, first + count);
    }
}

int32_t MemoryStream::Seek(int32_t pos) {
    ORV_ASSERT(pos >= 0);
    pos_ = std::max(pos, 0);
    return pos_;
}

int32_t MemoryStream::SetSize(int32_t size) {
    ORV_ASSERT(size >= 0);
    // The position stays put, so after a shrink it can lie beyond the end, where Read returns 0.
    bytes_.resize(static_cast<size_t>(std::max(size, 0)));
    return GetSize();
}

int32_t MemoryStream::Read(void* buffer, int32_t count) {
    ORV_ASSERT(count >= 0);
    if (count <= 0 || pos_ >= GetSize()) return 0;
    int32_t got = std::min(count, GetSize() - pos_);
    std::memcpy(buffer, bytes_.data() + pos_, static_cast<size_t>(got));
    pos_ += got;
    return got;
}

int32_t MemoryStream::Write(const void* buffer, int32_t count) {
    ORV_ASSERT(count >= 0);
    if (count <= 0) return 0;
    ORV_ASSERT(count <= std::numeric_limits<int32_t>::max() - pos_);
    // The end position must fit in int32_t: at position 2147483647 even one byte is refused, with
    // nothing changed.
    if (count > std::numeric_limits<int32_t>::max() - pos_) return 0;
    size_t end = static_cast<size_t>(pos_) + static_cast<size_t>(count);
    if (end > bytes_.size()) bytes_.resize(end);
    std::memcpy(bytes_.data() + pos_, buffer, static_cast<size_t>(count));
    pos_ += count;
    return count;
}

std::vector<uint8_t> MemoryStream::TakeBytes() {
    // The vector left behind is empty, so the position restarts with it.
    pos_ = 0;
    return std::exchange(bytes_, {});
}
