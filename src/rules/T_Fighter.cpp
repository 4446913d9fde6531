// The fighter's record.
#include "rules/T_Fighter.h"

#include <cstdint>

#include "foundation/Stream.h"

Stream& T_Fighter::Read(Stream& stream) {
    Tech::Read(stream);
    // The weapons are technology numbers, or 0 for none.
    stream.ReadShort(speed_);
    stream.ReadShort(weapon1_);
    CheckBounds(weapon1_, 0, INT16_MAX, "fighter weapon");
    stream.ReadShort(weapon2_);
    CheckBounds(weapon2_, 0, INT16_MAX, "fighter weapon");
    stream.ReadUChar(displayValue_);
    stream.ReadUChar(structure_);
    stream.ReadShort(reserved1_);
    return stream.ReadShort(reserved2_);
}

Stream& T_Fighter::Write(Stream& stream) const {
    Tech::Write(stream);
    stream.WriteShort(speed_);
    stream.WriteShort(weapon1_);
    stream.WriteShort(weapon2_);
    stream.WriteUChar(displayValue_);
    stream.WriteUChar(structure_);
    stream.WriteShort(reserved1_);
    return stream.WriteShort(reserved2_);
}
