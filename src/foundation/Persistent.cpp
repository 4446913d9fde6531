// Record sizes and end markers of persistent objects.
#include "foundation/Persistent.h"

#include "foundation/ByteCountStream.h"
#include "foundation/FormatException.h"
#include "foundation/Stream.h"

// Measures a record by running the object's own virtual Write into a counting stream, and checks
// or writes the marker that closes records.
int32_t Persistent::GetStreamSize() const {
    ByteCountStream counter;
    Write(counter);
    return counter.GetSize();
}

Stream& ReadPersistent(Stream& stream, Persistent& object) { return object.Read(stream); }

Stream& WritePersistent(Stream& stream, const Persistent& object) { return object.Write(stream); }

void ReadEndMarker(Stream& stream) {
    int32_t marker = 0;
    stream.ReadInt(marker);
    // The marker serves as both bounds, so 1996 and 1998 fail alike.
    if (marker != kEndMarker) throw FormatException::OutOfBounds("record", "end marker", marker, kEndMarker, kEndMarker);
}

void WriteEndMarker(Stream& stream) { stream.WriteLong(kEndMarker); }
