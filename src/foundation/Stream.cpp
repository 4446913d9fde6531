// The typed operators of every stream, built on its raw Read and Write.
#include "foundation/Stream.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "foundation/FormatException.h"
#include "foundation/LittleEndian.h"
#include "foundation/Report.h"
#include "foundation/StringC.h"

namespace {

// ReadExact throws on short data before value is assigned, so the caller's variable then keeps its
// old content.
template <typename T>
void ReadValue(Stream& stream, T& value) {
    uint8_t bytes[sizeof(T)];
    stream.ReadExact(bytes, sizeof(T));
    value = little_endian::Load<T>(bytes);
}

template <typename T>
void WriteValue(Stream& stream, T value) {
    uint8_t bytes[sizeof(T)];
    little_endian::Store(bytes, value);
    stream.Write(bytes, sizeof(T));
}

}  // namespace

// This and the next five bodies answer for streams that lack the operation: they report the call
// and return 0. With neither size nor positions BytesLeft is 0 as well, so CheckCount refuses a
// positive count if bytesEach is set.
int32_t Stream::Tell() {
    ORV_ASSERT(!"Tell on a stream without positions");
    return 0;
}

int32_t Stream::Seek(int32_t) {
    ORV_ASSERT(!"Seek on a stream without positions");
    return 0;
}

int32_t Stream::GetSize() {
    ORV_ASSERT(!"GetSize on a stream without a size");
    return 0;
}

int32_t Stream::SetSize(int32_t) {
    ORV_ASSERT(!"SetSize on a stream without a size");
    return 0;
}

int32_t Stream::Read(void*, int32_t) {
    ORV_ASSERT(!"Read on a stream that cannot read");
    return 0;
}

int32_t Stream::Write(const void*, int32_t) {
    ORV_ASSERT(!"Write on a stream that cannot write");
    return 0;
}

bool Stream::IsEof() { return false; }

// SeekFrom can ask for a position one past the size, which would give -1 here without the lower
// bound.
int32_t Stream::BytesLeft() { return std::max(0, GetSize() - Tell()); }

// The number is stored as length-prefixed decimal text, unlike the raw bytes that ReadRawDouble
// takes.
Stream& Stream::ReadDouble(double& value) {
    std::string text;
    ReadText(text);
    // As the C library's decimal conversion in the "C" locale: leading white space and a plus
    // sign are skipped, conversion stops at the first character that cannot continue a number,
    // and 0 when nothing converts.
    const char* first = text.data();
    const char* last = text.data() + text.size();
    while (first != last && std::isspace(static_cast<unsigned char>(*first))) ++first;
    // std::from_chars does not accept a leading plus sign, so it is stepped over here; a minus
    // sign it takes itself.
    if (first != last && *first == '+') ++first;
    double parsed = 0;
    auto [end, error] = std::from_chars(first, last, parsed);
    // from_chars leaves parsed unchanged when the number is out of range, so the direction has to
    // be told from the text: "1e-400" becomes 0 and "-1e400" minus infinity.
    if (error == std::errc::result_out_of_range) {
        bool negative = first != last && *first == '-';
        // Too large overflows to infinity; too small underflows to 0.
        const char* exponent = std::find_if(first, end, [](char c) { return c == 'e' || c == 'E'; });
        bool tiny = exponent != end && exponent + 1 != end && exponent[1] == '-';
        parsed = tiny ? 0.0 : std::numeric_limits<double>::infinity();
        if (negative) parsed = -parsed;
    } else if (error != std::errc()) {
        parsed = 0;
    }
    value = parsed;
    return *this;
}

Stream& Stream::WriteDouble(double value) {
    // The shortest text that reads back as the same value: fifteen significant digits (the old
    // form, which readers still take) lose the last bits of many values, so a saved game read
    // again would not hold the values saved.
    char text[64];
    // to_chars writes no terminating zero, so the length comes from result.ptr. The value 1.5
    // becomes three characters, stored as five bytes together with their length.
    auto result = std::to_chars(text, text + sizeof text, value);
    return WriteText(std::string_view(text, static_cast<size_t>(result.ptr - text)));
}

Stream& Stream::ReadString(StringC& value) {
    std::string text;
    ReadText(text);
    value.AssignBytes(text.data(), static_cast<int>(text.size()));
    return *this;
}

Stream& Stream::WriteString(const StringC& value) {
    return WriteText(value.Chars());
}

// Stored as a 16-bit length and the bare bytes, without a terminator. Text over kMaxStringLength
// is reported and cut, and the prefix gives the cut length, so a reader stays in step.
Stream& Stream::WriteText(std::string_view text) {
    ORV_ASSERT(text.size() <= static_cast<size_t>(kMaxStringLength));
    int16_t length = static_cast<int16_t>(std::min(text.size(), static_cast<size_t>(kMaxStringLength)));
    WriteShort(length);
    Write(text.data(), length);
    return *this;
}

// The length is checked before the buffer is made, because a negative one cast to size_t would ask
// for a huge allocation. text changes only once all its bytes have arrived.
Stream& Stream::ReadText(std::string& text) {
    int16_t length = 0;
    ReadShort(length);
    if (length < 0 || length > kMaxStringLength) {
        throw FormatException::OutOfBounds("text", "length", length, 0, kMaxStringLength);
    }
    std::string read(static_cast<size_t>(length), '\0');
    ReadExact(read.data(), length);
    text = std::move(read);
    return *this;
}

Stream& Stream::ReadRawDouble(double& value) {
    ReadValue(*this, value);
    return *this;
}
Stream& Stream::ReadLong(int32_t& value) {
    ReadValue(*this, value);
    return *this;
}
Stream& Stream::ReadInt(int32_t& value) {
    ReadValue(*this, value);
    return *this;
}
Stream& Stream::ReadUShort(uint16_t& value) {
    ReadValue(*this, value);
    return *this;
}
Stream& Stream::ReadShort(int16_t& value) {
    ReadValue(*this, value);
    return *this;
}
Stream& Stream::ReadUChar(uint8_t& value) {
    ReadValue(*this, value);
    return *this;
}
Stream& Stream::ReadChar(char& value) {
    ReadValue(*this, value);
    return *this;
}

Stream& Stream::WriteRawDouble(double value) {
    WriteValue(*this, value);
    return *this;
}
Stream& Stream::WriteLong(int32_t value) {
    WriteValue(*this, value);
    return *this;
}
Stream& Stream::WriteInt(int32_t value) {
    WriteValue(*this, value);
    return *this;
}
Stream& Stream::WriteUShort(uint16_t value) {
    WriteValue(*this, value);
    return *this;
}
Stream& Stream::WriteShort(int16_t value) {
    WriteValue(*this, value);
    return *this;
}
Stream& Stream::WriteUChar(uint8_t value) {
    WriteValue(*this, value);
    return *this;
}
Stream& Stream::WriteChar(char value) {
    WriteValue(*this, value);
    return *this;
}

// Only the low eight bits are stored, and ReadInt8 gives them back unsigned: -1 is read as 255 and
// 300 as 44.
Stream& Stream::WriteInt8(int value) { return WriteUChar(static_cast<uint8_t>(value & 0xFF)); }

int Stream::ReadInt8() {
    uint8_t value = 0;
    ReadUChar(value);
    return value;
}

Stream& Stream::ReadBool(bool& value) {
    uint8_t byte = 0;
    ReadUChar(byte);
    value = byte != 0;
    return *this;
}

// Turns a short read into an exception, so the typed readers never work on partly filled bytes. A
// count of 0 returns without calling Read, so an empty text may be the last thing in the data.
void Stream::ReadExact(void* buffer, int32_t count) {
    if (count < 0) throw FormatException::OutOfBounds("record", "length", count, 0, INT32_MAX);
    if (count == 0) return;
    if (const int32_t read = Read(buffer, count); read != count) {
        throw FormatException::Refused("record of " + std::to_string(count) + " bytes, of which the data holds " +
                                       std::to_string(std::max(read, 0)));
    }
}

// The count itself is consumed before the check, so BytesLeft covers just what follows it.
int32_t Stream::ReadCount(int32_t limit, int32_t bytesEach, const char* record, const char* field, const char* file,
                          int line) {
    int32_t count = 0;
    ReadInt(count);
    CheckCount(count, limit, bytesEach, record, field, file, line);
    return count;
}

void Stream::CheckCount(int64_t count, int64_t limit, int64_t bytesEach, const char* record, const char* field,
                        const char* file, int line) {
    if (count < 0 || count > limit) {
        throw FormatException::OutOfBounds(record, field, static_cast<double>(count), 0, static_cast<double>(limit),
                                           file, line);
    }
    // Dividing avoids the overflow that count * bytesEach could cause. With 100 bytes left and 12
    // for each record, 8 records pass and 9 are refused. A bytesEach of 0 skips this test, which a
    // stream without a size needs.
    if (bytesEach > 0 && count > BytesLeft() / bytesEach) {
        throw FormatException::Refused(std::string(record) + " " + field + " " + std::to_string(count) + ": only " +
                                           std::to_string(BytesLeft()) + " bytes follow",
                                       file, line);
    }
}

int32_t Stream::ReadCounter(const char* record, const char* field, int32_t least, const char* file, int line) {
    int32_t value = 0;
    ReadLong(value);
    return CheckCounter(value, record, field, least, file, line);
}

// Both bounds are inclusive. The value comes back unchanged, so a caller can check and assign in
// one expression.
int32_t Stream::CheckCounter(int32_t value, const char* record, const char* field, int32_t least, const char* file,
                             int line) {
    if (value < least || value > kMaxCounter) {
        throw FormatException::OutOfBounds(record, field, value, least, kMaxCounter, file, line);
    }
    return value;
}

double Stream::ReadFinite(const char* record, const char* field, double least, double most, const char* file,
                          int line) {
    double value = 0.0;
    ReadDouble(value);
    // The range test is negated because NaN fails both comparisons and is refused that way;
    // ReadDouble can deliver one from the text "nan".
    if (!(value >= least && value <= most)) throw FormatException::OutOfBounds(record, field, value, least, most, file, line);
    return value;
}

// whence 1 counts from the start, 2 backwards from the end and 3 from the current position; other
// values keep the position. In a stream of 100 bytes, whence 2 with offset 10 seeks to 90.
int32_t Stream::SeekFrom(int32_t offset, int32_t whence) {
    int64_t size = GetSize();
    int64_t target;
    switch (whence) {
        case 1: target = offset; break;
        case 2: target = size - offset; break;
        case 3: target = static_cast<int64_t>(Tell()) + offset; break;
        default: target = Tell(); break;
    }
    // The sums are 64-bit, so they cannot wrap before the clamp. The upper bound is one past the
    // size: with size 100 and position 95, whence 3 and offset 20 give 115, which becomes 101.
    target = std::clamp<int64_t>(target, 0, std::min<int64_t>(size + 1, INT32_MAX));
    return Seek(static_cast<int32_t>(target));
}

// Works only on a stream with positions, since Seek puts the position back after the read. The
// result may be less than count when the data runs short.
int32_t Stream::Peek(void* buffer, int32_t count) {
    int32_t pos = Tell();
    int32_t got = Read(buffer, count);
    Seek(pos);
    return got;
}
