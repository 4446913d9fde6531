// A hull's record: its structure points and component space.
#include "foundation/HullResource.h"

#include "foundation/Stream.h"

Stream& HullResource::Read(Stream& stream) {
    stream.ReadInt(structure_);
    stream.ReadInt(capacity_);
    return stream;
}

Stream& HullResource::Write(Stream& stream) const {
    stream.WriteInt(structure_);
    stream.WriteInt(capacity_);
    return stream;
}
