// The game's one string: an owned run of 8-bit characters with a 16-bit length and capacity.
#include "foundation/StringC.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>

#include "foundation/CommaNumber.h"
#include "foundation/Report.h"
#include "foundation/TextSpan.h"

namespace {

// A position inside a string of the given length (0 to length, both included).
int ClampPosition(int pos, int length) {
    ORV_ASSERT(pos >= 0 && pos <= length);
    // The length itself is a valid position: it names the empty run at the end, where an insertion
    // adds after the last character.
    return std::clamp(pos, 0, length);
}

// A run of count characters from pos that must lie inside the string.
int ClampCount(int pos, int count, int length) {
    ORV_ASSERT(count >= 0 && count <= length - pos);
    // pos must already be clamped: with pos past length the upper bound would be negative, and
    // std::clamp is undefined when its bounds are reversed.
    return std::clamp(count, 0, length - pos);
}

}  // namespace

// Also the copy constructor. The new string gets its own block even when src has none, so its
// GetText is not null although both read as empty.
StringC::StringC(const StringC& src, int len, int pos) { AssignSubstring(src, len, pos); }

StringC::StringC(const char* text, int len, int pos) { AssignCSubstring(text, len, pos); }

StringC::StringC(char c, int count) { AssignFill(c, count); }

StringC::StringC(const CommaNumber& number) { AssignCommaNumber(number); }

StringC::StringC(const TextSpan& span) { AssignSpan(span); }

StringC::StringC(StringC&& other) noexcept
    : text_(std::move(other.text_)), length_(other.length_), capacity_(other.capacity_) {
    // The move empties only text_. A stale capacity would send the next Splice down its in-place
    // branch with no block to write to.
    other.length_ = 0;
    other.capacity_ = 0;
}

StringC::~StringC() = default;

StringC& StringC::operator=(StringC&& other) noexcept {
    // Without this test a string moved onto itself would lose its length and capacity to the two
    // resets below.
    if (this != &other) {
        text_ = std::move(other.text_);
        length_ = other.length_;
        capacity_ = other.capacity_;
        other.length_ = 0;
        other.capacity_ = 0;
    }
    return *this;
}

// Takes pos by reference and leaves it clamped, so callers must work out n first and form the
// source pointer from pos afterwards. A len beyond the rest is normal and is not reported: for a
// source of 5 characters, pos 2 and kAllRest give 3.
int StringC::SourceCount(int srcLength, int len, int& pos) {
    pos = ClampPosition(pos, srcLength);
    return std::clamp(len, 0, srcLength - pos);
}

int StringC::CSourceCount(const char* src, int len, int& pos) {
    // A string without a block hands out a null text; it reads as the empty text.
    if (src == nullptr) {
        return SourceCount(0, len, pos);
    }
    // Only the part that can be used is measured, so a long source is not scanned to its end.
    size_t limit = static_cast<size_t>(std::max(pos, 0)) + static_cast<size_t>(std::max(len, 0));
    // The measured length may fall short of the real one, but it still covers pos + len, so the
    // count comes out the same. With pos 2 and len 3 at most 5 characters are looked at.
    size_t srcLength = strnlen(src, limit);
    return SourceCount(static_cast<int>(std::min<size_t>(srcLength, INT32_MAX)), len, pos);
}

// Splits the old text into a head of pos characters, the count characters to drop and a tail, then
// rebuilds it as head, new run, tail. A string without a block always gets one here, even for an
// empty result, because its capacity is 0.
void StringC::Splice(int pos, int count, const char* src, int n, char fill) {
    int tail = length_ - pos - count;
    // Wide arithmetic: n may be anything a caller passed.
    ORV_ASSERT(static_cast<int64_t>(pos) + n + tail <= kMaxLength);
    // The new run gives way, never the head or tail: appending 20 characters to a string of 32750
    // adds only 8.
    n = std::min(n, kMaxLength - pos - tail);
    int newLength = pos + n + tail;

    // A source inside this string's own block may move or be freed below: work from a copy.
    std::string ownCopy;
    if (src != nullptr && n > 0 && text_ != nullptr) {
        // std::less orders pointers into unrelated blocks consistently, which the built-in
        // comparison does not promise.
        std::less<const char*> before;
        if (!before(src, text_.get()) && before(src, text_.get() + capacity_)) {
            ownCopy.assign(src, static_cast<size_t>(n));
            src = ownCopy.data();
        }
    }
    auto put = [&](char* dest) {
        if (n <= 0) {
            return;
        }
        // A null source means fill, so callers holding a null text must pass n as 0 or they would
        // write that many fill characters.
        if (src != nullptr) {
            std::memcpy(dest, src, static_cast<size_t>(n));
        } else {
            std::memset(dest, fill, static_cast<size_t>(n));
        }
    };

    // A length equal to the capacity is already too long, since the terminator needs a byte as
    // well. Length 6 gets a block of 12, which serves up to length 11.
    if (newLength >= capacity_) {
        int capacity = CapacityFor(newLength);
        auto block = std::make_unique<char[]>(static_cast<size_t>(capacity));
        if (pos > 0) {
            std::memcpy(block.get(), text_.get(), static_cast<size_t>(pos));
        }
        put(block.get() + pos);
        if (tail > 0) {
            std::memcpy(block.get() + pos + n, text_.get() + pos + count, static_cast<size_t>(tail));
        }
        // The old block is freed only here, after its head and tail have been copied out.
        text_ = std::move(block);
        capacity_ = static_cast<int16_t>(capacity);
    } else {
        // The tail must move before the new run is written, or a longer run would overwrite it.
        // Replacing 2 characters at 1 of "abcdef" by "XYZ" first shifts "def" from 3 to 4, then
        // writes at 1, giving "aXYZdef". The ranges may overlap, hence memmove.
        if (tail > 0 && count != n) {
            std::memmove(text_.get() + pos + n, text_.get() + pos + count, static_cast<size_t>(tail));
        }
        put(text_.get() + pos);
    }
    length_ = static_cast<int16_t>(newLength);
    text_[static_cast<size_t>(newLength)] = '\0';
}

// Only ever grows the block, and leaves the length alone. The terminator needs no copying because
// make_unique zeroes the new block.
void StringC::Reserve(int length) {
    length = std::clamp(length, 0, kMaxLength);
    if (length < capacity_) {
        return;
    }
    int capacity = CapacityFor(length);
    auto block = std::make_unique<char[]>(static_cast<size_t>(capacity));
    if (length_ > 0) {
        std::memcpy(block.get(), text_.get(), static_cast<size_t>(length_));
    }
    text_ = std::move(block);
    capacity_ = static_cast<int16_t>(capacity);
}

// src may be this string: Splice copies a source that lies in its own block, so a string can be
// assigned a part of itself.
StringC& StringC::AssignSubstring(const StringC& src, int len, int pos) {
    ORV_ASSERT(len > 0);
    int n = SourceCount(src.length_, len, pos);
    Splice(0, length_, src.CharsAt(pos), n, '\0');
    return *this;
}

StringC& StringC::AssignCSubstring(const char* src, int len, int pos) {
    ORV_ASSERT(len > 0);
    int n = CSourceCount(src, len, pos);
    Splice(0, length_, src != nullptr ? src + pos : nullptr, n, '\0');
    return *this;
}

StringC& StringC::AssignFill(char c, int count) {
    ORV_ASSERT(count > 0);
    Splice(0, length_, nullptr, std::max(count, 0), c);
    return *this;
}

StringC& StringC::AssignCommaNumber(const CommaNumber& number) {
    char text[CommaNumber::kTextSize];
    int n = number.Format(text);
    Splice(0, length_, text, n, '\0');
    return *this;
}

StringC& StringC::AssignSpan(const TextSpan& span) {
    // A null span counts as length 0 whatever length it states, since Splice would otherwise take
    // the null as a request to fill.
    Splice(0, length_, span.GetChars(), span.GetChars() != nullptr ? span.GetLength() : 0, '\0');
    return *this;
}

StringC& StringC::AssignBytes(const char* bytes, int count) {
    ORV_ASSERT(count >= 0 && (bytes != nullptr || count == 0));
    Splice(0, length_, bytes, bytes != nullptr ? std::max(count, 0) : 0, '\0');
    return *this;
}

StringC& StringC::Clear() {
    // A string without a block stays without one, so its GetText remains null after clearing.
    if (text_ != nullptr) {
        length_ = 0;
        text_[0] = '\0';
    }
    return *this;
}

StringC& StringC::AppendSubstring(const StringC& src, int len, int pos) {
    int n = SourceCount(src.length_, len, pos);
    // Skipping Splice for an empty source leaves a string without a block as it is, whereas
    // assigning an empty source gives it one.
    if (n > 0) {
        Splice(length_, 0, src.CharsAt(pos), n, '\0');
    }
    return *this;
}

StringC& StringC::AppendCSubstring(const char* src, int len, int pos) {
    int n = CSourceCount(src, len, pos);
    if (n > 0) {
        // Adding pos to src is valid because a null src has already yielded n of 0.
        Splice(length_, 0, src + pos, n, '\0');
    }
    return *this;
}

StringC& StringC::AppendFill(char c, int count) {
    if (count > 0) {
        Splice(length_, 0, nullptr, count, c);
    }
    return *this;
}

StringC& StringC::AppendCommaNumber(const CommaNumber& number) {
    char text[CommaNumber::kTextSize];
    int n = number.Format(text);
    Splice(length_, 0, text, n, '\0');
    return *this;
}

StringC& StringC::AppendSpan(const TextSpan& span) {
    if (span.GetChars() != nullptr && span.GetLength() > 0) {
        Splice(length_, 0, span.GetChars(), span.GetLength(), '\0');
    }
    return *this;
}

StringC& StringC::AppendBytes(const char* bytes, int count) {
    ORV_ASSERT(count >= 0 && (bytes != nullptr || count == 0));
    if (bytes != nullptr && count > 0) {
        Splice(length_, 0, bytes, count, '\0');
    }
    return *this;
}

StringC& StringC::InsertSubstring(int pos, const StringC& src, int len, int srcPos) {
    ORV_ASSERT(len >= 0);
    // The source is measured before the edit changes any length, which matters when src is this
    // string.
    int n = SourceCount(src.length_, len, srcPos);
    pos = ClampPosition(pos, length_);
    Splice(pos, 0, src.CharsAt(srcPos), n, '\0');
    return *this;
}

StringC& StringC::InsertCSubstring(int pos, const char* src, int len, int srcPos) {
    ORV_ASSERT(len >= 0);
    int n = CSourceCount(src, len, srcPos);
    pos = ClampPosition(pos, length_);
    Splice(pos, 0, src != nullptr ? src + srcPos : nullptr, n, '\0');
    return *this;
}

StringC& StringC::InsertFill(int pos, char c, int count) {
    ORV_ASSERT(count >= 0);
    pos = ClampPosition(pos, length_);
    Splice(pos, 0, nullptr, std::max(count, 0), c);
    return *this;
}

StringC& StringC::InsertCommaNumber(int pos, const CommaNumber& number) {
    char text[CommaNumber::kTextSize];
    int n = number.Format(text);
    pos = ClampPosition(pos, length_);
    Splice(pos, 0, text, n, '\0');
    return *this;
}

StringC& StringC::ReplaceSubstring(int pos, int count, const StringC& src, int len, int srcPos) {
    ORV_ASSERT(len >= 0);
    int n = SourceCount(src.length_, len, srcPos);
    pos = ClampPosition(pos, length_);
    // The count is checked against the clamped pos, so the order of these two steps matters. In a
    // string of 5, pos 3 and count 10 become a run of 2, and the excess is reported.
    count = ClampCount(pos, count, length_);
    Splice(pos, count, src.CharsAt(srcPos), n, '\0');
    return *this;
}

StringC& StringC::ReplaceCSubstring(int pos, int count, const char* src, int len, int srcPos) {
    ORV_ASSERT(len >= 0);
    int n = CSourceCount(src, len, srcPos);
    pos = ClampPosition(pos, length_);
    count = ClampCount(pos, count, length_);
    Splice(pos, count, src != nullptr ? src + srcPos : nullptr, n, '\0');
    return *this;
}

StringC& StringC::ReplaceFill(int pos, int count, char c, int n) {
    ORV_ASSERT(n >= 0);
    pos = ClampPosition(pos, length_);
    count = ClampCount(pos, count, length_);
    Splice(pos, count, nullptr, std::max(n, 0), c);
    return *this;
}

StringC& StringC::ReplaceCommaNumber(int pos, int count, const CommaNumber& number) {
    char text[CommaNumber::kTextSize];
    int n = number.Format(text);
    pos = ClampPosition(pos, length_);
    count = ClampCount(pos, count, length_);
    Splice(pos, count, text, n, '\0');
    return *this;
}

// Unlike the len of a source, a count past the end is reported here, so kAllRest is no quiet way
// to remove the rest. Remove(2, 1) turns "abcd" into "ad", and the block keeps its size.
StringC& StringC::Remove(int count, int pos) {
    pos = ClampPosition(pos, length_);
    count = ClampCount(pos, count, length_);
    if (count > 0) {
        Splice(pos, count, nullptr, 0, '\0');
    }
    return *this;
}

std::string_view StringC::Chars() const {
    // The view points into the block and takes its size from length_, so it includes embedded
    // NULs. It must not be kept across an edit, which may replace the block.
    return text_ != nullptr ? std::string_view(text_.get(), static_cast<size_t>(length_)) : std::string_view();
}

bool StringC::EqualsText(const char* text) const {
    // The text ends at its first NUL, so a string that holds a NUL among its characters equals no
    // text.
    return Chars() == std::string_view(text != nullptr ? text : "");
}

void StringC::ToPascal(std::span<uint8_t> out, uint8_t max) const {
    ORV_ASSERT(!out.empty());
    if (out.empty()) {
        return;
    }
    // Because max is a byte, n fits the length byte whatever the string's length.
    size_t n = std::min<size_t>(static_cast<size_t>(length_), max);
    ORV_ASSERT(n < out.size());
    // One byte of out goes to the length. A string of 10 with max 31 and an out of 8 bytes is
    // stored as 7 characters, and the shortfall is reported.
    n = std::min(n, out.size() - 1);
    out[0] = static_cast<uint8_t>(n);
    if (n > 0) {
        std::memcpy(out.data() + 1, text_.get(), n);
    }
}

std::span<char> StringC::SetLengthForRead(int n) {
    ORV_ASSERT(n >= 0 && n <= kMaxLength);
    // The span returned can be shorter than asked for, so a reader must go by its size and not by
    // the n it passed.
    n = std::clamp(n, 0, kMaxLength);
    int capacity = CapacityFor(n);
    // A new zeroed block is made even if the old one is large enough, so characters the reader
    // fails to fill stay NUL. The capacity exceeds n, so the terminator is in place too.
    text_ = std::make_unique<char[]>(static_cast<size_t>(capacity));
    capacity_ = static_cast<int16_t>(capacity);
    length_ = static_cast<int16_t>(n);
    return {text_.get(), static_cast<size_t>(n)};
}

bool operator==(const StringC& a, const StringC& b) { return a.Chars() == b.Chars(); }

bool operator==(const StringC& a, const char* b) { return a.EqualsText(b); }

bool StringDiffersFromText(const StringC& string, const char* text) { return !string.EqualsText(text); }

StringC ConcatStrings(const StringC& a, const StringC& b) {
    StringC result(a);
    // If the two together pass kMaxLength, a is kept whole and the end of b is cut.
    result.AppendString(b);
    return result;
}

StringC ConcatStringText(const StringC& a, const char* b) {
    StringC result(a);
    // A null b measures as empty, so the result is then just a copy of a.
    result.AppendCString(b);
    return result;
}

StringC ConcatTextString(const char* a, const StringC& b) {
    StringC result(a);
    result.AppendString(b);
    return result;
}
