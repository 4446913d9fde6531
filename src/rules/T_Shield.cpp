// The shield's record; the flag comes before the regeneration on the stream.
#include "rules/T_Shield.h"

#include "foundation/Stream.h"

Stream& T_Shield::Read(Stream& stream) {
    Tech::Read(stream);
    stream.ReadInt(reserved_);
    // Times up to Installation::kMaxUnits units, still within what an installation's record holds.
    ReadBounded(stream, strength_, 10'000, "shield strength");
    ReadBounded(stream, absorbRate_, 10'000, "shield absorption");
    stream.ReadUChar(flag_);
    return ReadBounded(stream, regeneration_, 10'000, "shield regeneration");
}

Stream& T_Shield::Write(Stream& stream) const {
    Tech::Write(stream);
    stream.WriteInt(reserved_);
    stream.WriteInt(strength_);
    stream.WriteInt(absorbRate_);
    stream.WriteUChar(flag_);
    return stream.WriteInt(regeneration_);
}
