// The fighter's record.
#include "rules/T_Fighter.h"

#include "foundation/Stream.h"

Stream& T_Fighter::Read(Stream& stream) {
    Tech::Read(stream);
    stream.ReadShort(speed_);
    stream.ReadShort(weapon1_);
    stream.ReadShort(weapon2_);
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
