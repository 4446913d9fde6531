// Buffered reads: the inner stream stands just after the last loaded byte.
#include "foundation/BufInStream.h"

#include <algorithm>
#include <cstring>

#include "foundation/FormatException.h"
#include "foundation/LittleEndian.h"
#include "foundation/Report.h"

// Serves reads from a block loaded ahead from the inner stream. The unread bytes are the avail_
// bytes from cursor_ on, and the inner stream stands at start_ + cursor_ + avail_, which Refill
// relies on to append the bytes that follow. Small and typed reads refill when too little is
// loaded, while a read larger than the buffer bypasses it. Moving the inner stream from outside
// between calls would break that relation.
BufInStream::BufInStream(Stream* inner, int32_t size) : FilterStream(inner) {
    ORV_ASSERT(size > 0);
    // Room for the widest typed value, so a typed read never straddles a refill.
    buffer_.resize(static_cast<size_t>(std::max(size, 8)));
    start_ = inner_->Tell();
}

void BufInStream::Refill() {
    // The old and new places may overlap, hence memmove. With 8 bytes of buffer, cursor_ 5 and
    // avail_ 3, three bytes move to the front, start_ grows by 5 and room is 5.
    if (cursor_ > 0 && avail_ > 0) std::memmove(buffer_.data(), buffer_.data() + cursor_, static_cast<size_t>(avail_));
    start_ += cursor_;
    cursor_ = 0;
    int32_t room = static_cast<int32_t>(buffer_.size()) - avail_;
    if (room > 0) avail_ += std::max(0, inner_->Read(buffer_.data() + avail_, room));
}

int32_t BufInStream::Seek(int32_t pos) {
    // Bytes already read still count as loaded. With start_ 100, cursor_ 10 and avail_ 20,
    // positions 100 to 130 need no inner seek; going to 104 gives cursor_ 4 and avail_ 26.
    if (pos < start_ || pos > start_ + cursor_ + avail_) {
        // Outside the loaded bytes: start afresh there.
        start_ = inner_->Seek(pos);
        cursor_ = 0;
        avail_ = 0;
        Refill();
        return pos;
    }
    int32_t move = pos - Tell();
    cursor_ += move;
    avail_ -= move;
    return pos;
}

int32_t BufInStream::Read(void* buffer, int32_t count) {
    ORV_ASSERT(count >= 0);
    if (count <= 0) return 0;
    if (count > static_cast<int32_t>(buffer_.size())) {
        // Too big for the buffer: straight from the inner stream.
        inner_->Seek(Tell());
        int32_t got = std::max(0, inner_->Read(buffer, count));
        // The position is asked for again because the read may have come up short; the buffer then
        // starts empty there.
        start_ = inner_->Tell();
        cursor_ = 0;
        avail_ = 0;
        return got;
    }
    if (avail_ < count) Refill();
    int32_t got = std::min(count, avail_);
    std::memcpy(buffer, buffer_.data() + cursor_, static_cast<size_t>(got));
    cursor_ += got;
    avail_ -= got;
    return got;
}

// The inner stream can be at its end while loaded bytes are still unread, so both must be
// exhausted.
bool BufInStream::IsEof() { return avail_ == 0 && inner_->IsEof(); }

template <typename T>
void BufInStream::ReadTyped(T& value) {
    constexpr int32_t width = sizeof(T);
    if (avail_ < width) Refill();
    // Still short after a refill means the inner stream gave too little; value and the cursor are
    // left as they were.
    if (avail_ < width) throw FormatException();
    value = little_endian::Load<T>(buffer_.data() + cursor_);
    cursor_ += width;
    avail_ -= width;
}

Stream& BufInStream::ReadRawDouble(double& value) {
    ReadTyped(value);
    return *this;
}
Stream& BufInStream::ReadLong(int32_t& value) {
    ReadTyped(value);
    return *this;
}
Stream& BufInStream::ReadInt(int32_t& value) {
    ReadTyped(value);
    return *this;
}
Stream& BufInStream::ReadUShort(uint16_t& value) {
    ReadTyped(value);
    return *this;
}
Stream& BufInStream::ReadShort(int16_t& value) {
    ReadTyped(value);
    return *this;
}
Stream& BufInStream::ReadUChar(uint8_t& value) {
    ReadTyped(value);
    return *this;
}
Stream& BufInStream::ReadChar(char& value) {
    ReadTyped(value);
    return *this;
}
