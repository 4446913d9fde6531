// The range component's record.
#include "rules/T_Range.h"

#include "foundation/Stream.h"

Stream& T_Range::Read(Stream& stream) {
    Tech::Read(stream);
    stream.ReadInt(range_);
    return stream.ReadUChar(largestHullFitted_);
}

Stream& T_Range::Write(Stream& stream) const {
    Tech::Write(stream);
    stream.WriteInt(range_);
    return stream.WriteUChar(largestHullFitted_);
}
