// The range component's record.
#include "rules/T_Range.h"

#include <string>

#include "foundation/FormatException.h"
#include "foundation/Stream.h"

Stream& T_Range::Read(Stream& stream) {
    Tech::Read(stream);
    // Far above the game's own (up to 8 jumps).
    ReadBounded(stream, range_, 1'000, "range");
    stream.ReadUChar(largestHullFitted_);
    // The computers' designer knows three hull bands by their largest hull: 0-2, 3 and 4-5.
    if (largestHullFitted_ != 2 && largestHullFitted_ != 3 && largestHullFitted_ != 5) {
        throw FormatException::Refused("range largest hull " + std::to_string(largestHullFitted_) + ", not 2, 3 or 5");
    }
    return stream;
}

Stream& T_Range::Write(Stream& stream) const {
    Tech::Write(stream);
    stream.WriteInt(range_);
    return stream.WriteUChar(largestHullFitted_);
}
