// The engine's record.
#include "rules/T_Engine.h"

#include "foundation/Stream.h"

Stream& T_Engine::Read(Stream& stream) {
    Tech::Read(stream);
    // Far above the game's own (up to 12): a fleet's move per tick.
    ReadBounded(stream, speed_, 1'000, "engine speed");
    return stream.ReadShort(maneuver_);
}

Stream& T_Engine::Write(Stream& stream) const {
    Tech::Write(stream);
    stream.WriteInt(speed_);
    return stream.WriteShort(maneuver_);
}
