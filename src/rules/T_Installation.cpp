// The special item's record.
#include "rules/T_Installation.h"

#include "foundation/Stream.h"

Stream& T_Installation::Read(Stream& stream) {
    Tech::Read(stream);
    stream.ReadInt(value_);
    return stream.ReadInt(secondValue_);
}

Stream& T_Installation::Write(Stream& stream) const {
    Tech::Write(stream);
    stream.WriteInt(value_);
    return stream.WriteInt(secondValue_);
}
