// The shield's record; the flag comes before the regeneration on the stream.
#include "rules/T_Shield.h"

#include "foundation/Stream.h"

Stream& T_Shield::Read(Stream& stream) {
    Tech::Read(stream);
    stream.ReadInt(reserved_);
    stream.ReadInt(strength_);
    stream.ReadInt(absorbRate_);
    stream.ReadUChar(flag_);
    return stream.ReadInt(regeneration_);
}

Stream& T_Shield::Write(Stream& stream) const {
    Tech::Write(stream);
    stream.WriteInt(reserved_);
    stream.WriteInt(strength_);
    stream.WriteInt(absorbRate_);
    stream.WriteUChar(flag_);
    return stream.WriteInt(regeneration_);
}
