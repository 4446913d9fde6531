// Courses and their record.
#include "universe/Course.h"

#include "foundation/Persistent.h"
#include "foundation/Report.h"
#include "foundation/Stream.h"
#include "universe/Universe.h"
#include "universe/UniverseObject.h"

Course::Course(UniverseObject* target) : target_(target) {
    ORV_ASSERT(target);
    if (target) targetId_ = target->GetId();
}

Point Course::GetTargetPoint() const { return target_ ? target_->GetPosition() : point_; }

void Course::ResolveTarget(Universe& universe) { target_ = universe.FindObject(targetId_); }

// Saves the id of the live target, not the stored id, so a course that was read but not yet
// resolved is written with -1.
Stream& Course::Write(Stream& stream) const {
    stream.WriteLong(target_ ? target_->GetId() : -1);
    stream.WriteInt(point_.x).WriteInt(point_.y);
    WriteEndMarker(stream);
    return stream;
}

// The target stays null until ResolveTarget runs; before that, GetTargetPoint gives the saved
// fixed point.
Stream& Course::Read(Stream& stream) {
    stream.ReadInt(targetId_);
    stream.ReadInt(point_.x).ReadInt(point_.y);
    ReadEndMarker(stream);
    target_ = nullptr;
    return stream;
}
