// The defence system's record.
#include "rules/T_Defense.h"

#include "foundation/Stream.h"

Stream& T_Defense::Read(Stream& stream) {
    // The base record leads the stream; Write must keep this order or defense_ reads wrongly.
    Tech::Read(stream);
    return stream.ReadInt(defense_);
}

Stream& T_Defense::Write(Stream& stream) const {
    Tech::Write(stream);
    return stream.WriteInt(defense_);
}
