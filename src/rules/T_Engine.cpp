// The engine's record.
#include "rules/T_Engine.h"

#include "foundation/Stream.h"

Stream& T_Engine::Read(Stream& stream) {
    Tech::Read(stream);
    stream.ReadInt(speed_);
    return stream.ReadShort(maneuver_);
}

Stream& T_Engine::Write(Stream& stream) const {
    Tech::Write(stream);
    stream.WriteInt(speed_);
    return stream.WriteShort(maneuver_);
}
