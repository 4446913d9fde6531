// The armour's record.
#include "rules/T_Armor.h"

#include <cmath>

#include "foundation/FormatException.h"
#include "foundation/Stream.h"

Stream& T_Armor::Read(Stream& stream) {
    Tech::Read(stream);
    stream.ReadUChar(largestHull_);
    double factor = 0.0;
    stream.ReadDouble(factor);
    if (!std::isfinite(factor) || factor < 0.0) throw FormatException();
    structureFactor_ = factor;
    return stream;
}

Stream& T_Armor::Write(Stream& stream) const {
    Tech::Write(stream);
    stream.WriteUChar(largestHull_);
    return stream.WriteDouble(structureFactor_);
}
