// The packed block of a string list and its record.
#include "foundation/Strlist.h"

#include <cstdint>
#include <functional>
#include <string>

#include "foundation/FormatException.h"
#include "foundation/LittleEndian.h"
#include "foundation/Report.h"
#include "foundation/Stream.h"
#include "foundation/StringC.h"

namespace {

// Keeps numbered strings packed in one block, each as a two-byte little-endian length followed by
// its characters, and moves them between that block, a binary record and a text form. Entries
// carry no index, so access by number walks the lengths from the front, while stepping from a span
// goes straight to the entry behind it. Whatever changes the list must keep count_ equal to the
// entries in the block and the block within 65535 bytes, because the record stores both as uint16.
constexpr size_t kLengthBytes = 2;
constexpr size_t kMaxTotal = UINT16_MAX;

// Does no bounds check: the caller must know that both length bytes at offset lie inside the
// block.
uint16_t LengthAt(const std::vector<char>& block, size_t offset) {
    return little_endian::Load<uint16_t>(reinterpret_cast<const uint8_t*>(block.data() + offset));
}

// "abc" adds five bytes: 3, 0, then the characters. Length 0 adds the two length bytes alone.
void AppendEntry(std::vector<char>& block, const char* chars, uint16_t length) {
    uint8_t bytes[kLengthBytes];
    little_endian::Store(bytes, length);
    block.insert(block.end(), bytes, bytes + kLengthBytes);
    block.insert(block.end(), chars, chars + length);
}

}  // namespace

void Strlist::Clear() {
    count_ = 0;
    block_.clear();
}

Stream& Strlist::Read(Stream& stream) {
    uint16_t count = 0;
    uint16_t total = 0;
    stream.ReadUShort(count).ReadUShort(total);
    // Even an empty string takes two bytes, so count 3 with total 5 is refused here, before any
    // string is read.
    if (static_cast<size_t>(count) * kLengthBytes > total) {
        throw FormatException::Refused("string list count " + std::to_string(count) +
                                       ": more strings than its total of " + std::to_string(total) + " bytes holds");
    }
    // Filled apart from block_, so a record refused halfway leaves the list as it was.
    std::vector<char> block;
    block.reserve(total);
    for (int i = 0; i < count; ++i) {
        uint16_t length = 0;
        stream.ReadUShort(length);
        // With total 10 and 5 bytes packed, length 3 just fits (5 + 2 + 3) and length 4 is refused
        // before its characters are read.
        if (block.size() + kLengthBytes + length > total) {
            throw FormatException::Refused("string list string " + std::to_string(i) + " length " +
                                           std::to_string(length) + ": past its total of " + std::to_string(total) +
                                           " bytes");
        }
        std::vector<char> chars(length);
        if (length > 0) stream.ReadExact(chars.data(), length);
        AppendEntry(block, chars.data(), length);
    }
    // The loop bars too many bytes, so this catches strings that end short of the total.
    if (block.size() != total) {
        throw FormatException::Refused("string list total " + std::to_string(total) + " bytes: its strings take " +
                                       std::to_string(block.size()));
    }
    count_ = count;
    block_ = std::move(block);
    return stream;
}

Stream& Strlist::Write(Stream& stream) const {
    // The cast loses nothing, as Read and AddString both hold the block to 16 bits.
    stream.WriteUShort(count_).WriteUShort(static_cast<uint16_t>(block_.size()));
    size_t offset = 0;
    for (int i = 0; i < count_; ++i) {
        uint16_t length = LengthAt(block_, offset);
        stream.WriteUShort(length);
        if (length > 0) stream.Write(block_.data() + offset + kLengthBytes, length);
        offset += kLengthBytes + length;
    }
    return stream;
}

bool Strlist::GetString(TextSpan& out, int index) const {
    ORV_ASSERT(index >= 0 && index < count_);
    if (index < 0 || index >= count_) return false;
    size_t offset = 0;
    for (int i = 0; i < index; ++i) offset += kLengthBytes + LengthAt(block_, offset);
    out.Set(block_.data() + offset + kLengthBytes, LengthAt(block_, offset));
    return true;
}

bool Strlist::NextString(TextSpan& span) const {
    // Only a span onto one of this list's strings can be moved on.
    // std::less_equal orders any two pointers, also ones into another block, where <= would not.
    const std::less_equal<const char*> notAfter;
    const char* begin = block_.data();
    const char* chars = span.GetChars();
    // The span may end exactly at the block's end, as the last string's does.
    const bool inside = !block_.empty() && notAfter(begin + kLengthBytes, chars) &&
                        notAfter(chars + span.GetLength(), begin + block_.size());
    ORV_ASSERT(inside);
    if (!inside) return false;
    // The end of one string is where the next length starts: with "abc" and "de" packed in 9
    // bytes, the span at 2 of length 3 gives 5, and the one at 7 of length 2 gives 9, the end.
    const size_t offset = static_cast<size_t>(chars - begin) + static_cast<size_t>(span.GetLength());
    if (offset + kLengthBytes > block_.size()) return false;
    span.Set(block_.data() + offset + kLengthBytes, LengthAt(block_, offset));
    return true;
}

int Strlist::AddString(const StringC& text) {
    const size_t length = static_cast<size_t>(text.GetLength());
    ORV_ASSERT(block_.size() + kLengthBytes + length <= kMaxTotal && count_ < UINT16_MAX);
    // Tested apart from the assertion: a refused string changes nothing, and the caller sees the
    // count unchanged.
    if (block_.size() + kLengthBytes + length > kMaxTotal || count_ == UINT16_MAX) return count_;
    AppendEntry(block_, text.Chars().data(), static_cast<uint16_t>(length));
    return ++count_;
}

Stream& Strlist::ReadText(Stream& text) {
    // Read wider than it is kept, so a count too large is named as written.
    int32_t count = 0;
    text.ReadLong(count);
    if (count < 1 || count > kMaxTextCount) {
        throw FormatException::OutOfBounds("string list", "count", count, 1, kMaxTextCount);
    }
    // Cleared only once the count is accepted, so a refused count keeps the old strings.
    Clear();
    StringC line;
    for (int i = 0; i < count; ++i) {
        text.ReadString(line);
        AddString(line);
    }
    return text;
}
