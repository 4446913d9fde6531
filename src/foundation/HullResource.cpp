// A hull's record: its structure points and component space.
#include "foundation/HullResource.h"

#include "foundation/FormatException.h"
#include "foundation/Stream.h"

// Reads and writes a hull as two integers, structure then capacity, and refuses on reading a value
// below 1 or above the class's maximum.
Stream& HullResource::Read(Stream& stream) {
    stream.ReadInt(structure_);
    if (structure_ < 1 || structure_ > kMaxStructure) {
        throw FormatException::OutOfBounds("hull", "structure", structure_, 1, kMaxStructure);
    }
    stream.ReadInt(capacity_);
    if (capacity_ < 1 || capacity_ > kMaxCapacity) {
        throw FormatException::OutOfBounds("hull", "capacity", capacity_, 1, kMaxCapacity);
    }
    return stream;
}

Stream& HullResource::Write(Stream& stream) const {
    // The order must match Read, since nothing in the data tells the two numbers apart.
    stream.WriteInt(structure_);
    stream.WriteInt(capacity_);
    return stream;
}
