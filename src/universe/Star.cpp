// The star of a sector.
#include "universe/Star.h"

#include "foundation/FormatException.h"
#include "foundation/Report.h"
#include "foundation/Stream.h"

// Sets a star's kind together with its picture, and saves the kind between the base object's
// record and an end marker, in the order Read takes them back.
Star::Star() { GetFrameTimer() = Stopwatch::FromZero(10); }

void Star::SetKind(int32_t kind) {
    ORV_ASSERT(kind >= 0 && kind < kKindCount);
    if (kind < 0 || kind >= kKindCount) return;
    kind_ = kind;
    SetPicture(PictureOfKind(kind));
}

Stream& Star::Write(Stream& stream) const {
    UniverseObject::Write(stream);
    stream.WriteInt(kind_);
    WriteEndMarker(stream);
    return stream;
}

Stream& Star::Read(Stream& stream) {
    UniverseObject::Read(stream);
    int32_t kind = 0;
    stream.ReadInt(kind);
    // The check comes before the assignment, so a kind outside 0 to 6 throws and leaves kind_
    // unchanged.
    if (kind < 0 || kind >= kKindCount) throw FormatException::OutOfBounds("star", "kind", kind, 0, kKindCount - 1);
    kind_ = kind;
    ReadEndMarker(stream);
    return stream;
}

std::unique_ptr<Persistent> CreateStar() { return std::make_unique<Star>(); }
