// The fire control's record.
#include "rules/T_FireControl.h"

#include "foundation/Stream.h"

Stream& T_FireControl::Read(Stream& stream) {
    Tech::Read(stream);
    stream.ReadShort(rating_);
    stream.ReadShort(attackBonus_);
    // Far above the game's own (up to 5 targets).
    stream.ReadShort(targetCount_);
    CheckBounds(targetCount_, 0, 100, "fire control target count");
    return stream;
}

Stream& T_FireControl::Write(Stream& stream) const {
    Tech::Write(stream);
    stream.WriteShort(rating_);
    stream.WriteShort(attackBonus_);
    return stream.WriteShort(targetCount_);
}
