// The special item's record.
#include "rules/T_Installation.h"

#include "foundation/Stream.h"

Stream& T_Installation::Read(Stream& stream) {
    Tech::Read(stream);
    // Far above the game's own (up to 15): a shipyard's rate multiplies a colony's production.
    ReadBounded(stream, value_, 10'000, "installation value");
    return stream.ReadInt(secondValue_);
}

Stream& T_Installation::Write(Stream& stream) const {
    Tech::Write(stream);
    stream.WriteInt(value_);
    return stream.WriteInt(secondValue_);
}
