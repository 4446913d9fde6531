// The fire control's record.
#include "rules/T_FireControl.h"

#include "foundation/Stream.h"

Stream& T_FireControl::Read(Stream& stream) {
    Tech::Read(stream);
    stream.ReadShort(rating_);
    stream.ReadShort(attackBonus_);
    return stream.ReadShort(targetCount_);
}

Stream& T_FireControl::Write(Stream& stream) const {
    Tech::Write(stream);
    stream.WriteShort(rating_);
    stream.WriteShort(attackBonus_);
    return stream.WriteShort(targetCount_);
}
