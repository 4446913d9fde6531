// The armour's record.
#include "rules/T_Armor.h"

#include <string>

#include "foundation/FormatException.h"
#include "foundation/Stream.h"

Stream& T_Armor::Read(Stream& stream) {
    Tech::Read(stream);
    stream.ReadUChar(largestHull_);
    double factor = 0.0;
    stream.ReadDouble(factor);
    // Far above the game's own (up to 2): a ship's structure stays a few million points at most.
    if (!(factor > 0.0 && factor <= 100.0)) {
        throw FormatException::Refused("armour structure factor " + FormatException::NumberText(factor) +
                                       ": more than 0 and at most 100");
    }
    structureFactor_ = factor;
    return stream;
}

Stream& T_Armor::Write(Stream& stream) const {
    Tech::Write(stream);
    stream.WriteUChar(largestHull_);
    return stream.WriteDouble(structureFactor_);
}
