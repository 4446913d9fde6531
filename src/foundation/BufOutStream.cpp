// Buffered writes that lose no byte: the buffer holds bytes 0 .. filled, all bound for the inner
// stream at start.
#include "foundation/BufOutStream.h"

#include <algorithm>
#include <cstring>

#include "foundation/Exception.h"
#include "foundation/LittleEndian.h"
#include "foundation/Report.h"

// Collects writes in a buffer and passes them on in one piece when room runs out, when the
// position leaves the buffered range, or when an operation needs the inner stream itself. While
// bytes are pending the inner stream stands at start_, where Flush will put them, and cursor_
// never exceeds filled_. Operations that move the inner stream directly take start_ from it again
// afterwards. The inner stream must still be alive when this one is destroyed, since the
// destructor flushes.
BufOutStream::BufOutStream(Stream* inner, int32_t size) : FilterStream(inner) {
    ORV_ASSERT(size > 0);
    buffer_.resize(static_cast<size_t>(std::max(size, 8)));
    start_ = inner_->Tell();
}

// An exception leaving a destructor would end the program, so an Exception from the last flush
// stops here.
BufOutStream::~BufOutStream() {
    try {
        Flush();
    } catch (const Exception& e) {
        ReportCaught(e.GetMessage(), __FILE__, __LINE__);
    }
}

// With start_ 100, filled_ 10 and cursor_ 4, bytes 100 to 109 are written, the inner stream goes
// back to 104, and start_ becomes 104. The counters change only after the inner calls return.
void BufOutStream::Flush() {
    if (filled_ == 0) return;
    inner_->Write(buffer_.data(), filled_);
    // After a seek back inside the buffer the next byte goes before the end of what was flushed.
    if (cursor_ != filled_) inner_->Seek(start_ + cursor_);
    start_ += cursor_;
    cursor_ = 0;
    filled_ = 0;
}

int32_t BufOutStream::Seek(int32_t pos) {
    // The end itself is included, so seeking to start_ + filled_ simply resumes appending.
    if (pos >= start_ && pos <= start_ + filled_) {
        cursor_ = pos - start_;
        return pos;
    }
    // Outside the buffered bytes; a seek past them must not leave unwritten buffer bytes behind.
    Flush();
    start_ = inner_->Seek(pos);
    return pos;
}

int32_t BufOutStream::GetSize() {
    int32_t size = inner_->GetSize();
    // Pending bytes may reach past the inner stream's end, or lie wholly within it when old data
    // is being overwritten; the larger end is the size.
    return filled_ > 0 ? std::max(size, start_ + filled_) : size;
}

int32_t BufOutStream::SetSize(int32_t size) {
    // Bytes left pending would be written after the resize and could lengthen the stream again.
    Flush();
    return inner_->SetSize(size);
}

int32_t BufOutStream::Read(void* buffer, int32_t count) {
    Flush();
    int32_t got = inner_->Read(buffer, count);
    start_ = inner_->Tell();
    return got;
}

bool BufOutStream::IsEof() {
    Flush();
    bool end = inner_->IsEof();
    start_ = inner_->Tell();
    return end;
}

// The caller must have made room. Overwriting inside the buffer leaves the end alone: cursor_ 2,
// filled_ 10 and count 4 give cursor_ 6 and filled_ still 10.
void BufOutStream::Put(const void* bytes, int32_t count) {
    std::memcpy(buffer_.data() + cursor_, bytes, static_cast<size_t>(count));
    cursor_ += count;
    filled_ = std::max(filled_, cursor_);
}

int32_t BufOutStream::Write(const void* buffer, int32_t count) {
    ORV_ASSERT(count >= 0);
    if (count <= 0) return 0;
    int32_t size = static_cast<int32_t>(buffer_.size());
    if (count > size) {
        Flush();
        int32_t put = inner_->Write(buffer, count);
        start_ = inner_->Tell();
        return put;
    }
    // A flush puts the cursor at 0, and count is at most size here, so the bytes then fit.
    if (size - cursor_ < count) Flush();
    Put(buffer, count);
    return count;
}

template <typename T>
void BufOutStream::WriteTyped(T value) {
    uint8_t bytes[sizeof(T)];
    little_endian::Store(bytes, value);
    // The buffer has at least 8 bytes, so even a double fits after a flush.
    if (static_cast<int32_t>(buffer_.size()) - cursor_ < static_cast<int32_t>(sizeof(T))) Flush();
    Put(bytes, sizeof(T));
}

Stream& BufOutStream::WriteRawDouble(double value) {
    WriteTyped(value);
    return *this;
}
Stream& BufOutStream::WriteLong(int32_t value) {
    WriteTyped(value);
    return *this;
}
Stream& BufOutStream::WriteInt(int32_t value) {
    WriteTyped(value);
    return *this;
}
Stream& BufOutStream::WriteUShort(uint16_t value) {
    WriteTyped(value);
    return *this;
}
Stream& BufOutStream::WriteShort(int16_t value) {
    WriteTyped(value);
    return *this;
}
Stream& BufOutStream::WriteUChar(uint8_t value) {
    WriteTyped(value);
    return *this;
}
Stream& BufOutStream::WriteChar(char value) {
    WriteTyped(value);
    return *this;
}
