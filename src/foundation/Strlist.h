// A 'STR#' string list: numbered texts packed back to back in one block, as the resource stores them.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/Resource.h"
#include "foundation/TextSpan.h"

class StringC;

// Record: uint16 count, uint16 total, then per string a uint16 length and its characters; total
// is the bytes of those entries.
class Strlist : public Resource {
public:
    static constexpr int32_t kClassId = 1005;
    // The builder's lists hold from 1 to this many strings.
    static constexpr int kMaxTextCount = 149;

    Strlist() = default;

    int32_t GetClassType() const override { return kClassId; }
    // A record whose lengths do not add up to its total throws FormatException.
    Stream& Read(Stream& stream) override;
    Stream& Write(Stream& stream) const override;

    int GetCount() const { return count_; }
    int GetTotal() const { return static_cast<int>(block_.size()); }

    // Points out at the characters of the string; they live as long as the list.
    // An index out of range is reported and out is left as it was.
    bool GetString(TextSpan& out, int index) const;
    // Moves a span of this list on to the string after it; false (span unchanged) at the last one.
    bool NextString(TextSpan& span) const;

    // Appends a string and returns the new count; a string that would overflow the 16-bit
    // total is reported and not added.
    int AddString(const StringC& text);

    // The builder's text form: the count, then that many fields of text. A count outside 1 to
    // 149 throws FormatException.
    Stream& ReadText(Stream& text);

private:
    void Clear();

    uint16_t count_ = 0;
    std::vector<char> block_;
};
