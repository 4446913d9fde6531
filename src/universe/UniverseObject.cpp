// Position, identity and orbit of every object of a sector.
#include "universe/UniverseObject.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include "foundation/FormatException.h"
#include "foundation/Geometry.h"
#include "foundation/Random.h"
#include "foundation/Report.h"
#include "foundation/Stream.h"
#include "universe/GameContext.h"
#include "universe/Universe.h"

namespace {

// No orbit of the game is wider than a wormhole's distance from the star; anything far beyond
// that in a file is damage, and would overflow the positions it produces.
constexpr int32_t kMaxOrbitRadius = 10000;
// Far inside the int32 range, so adding the 20 of the bounds or a full orbit radius to a loaded
// position cannot overflow.
constexpr int32_t kMaxCoordinate = 1000000;
// Animations run through at most 45 frames.
constexpr int32_t kMaxFrame = 1000;

constexpr const char* kRecord = "universe object";

// The comparison is negated so that NaN is refused too: every comparison with NaN is false, so a
// plain test for "greater than limit" would let it pass.
void CheckFinite(const char* field, double value, double limit) {
    if (!(std::fabs(value) <= limit)) throw FormatException::OutOfBounds(kRecord, field, value, -limit, limit);
}

void CheckCoordinate(const char* field, int32_t value) {
    if (value < -kMaxCoordinate || value > kMaxCoordinate) {
        throw FormatException::OutOfBounds(kRecord, field, value, -kMaxCoordinate, kMaxCoordinate);
    }
}

}  // namespace

UniverseObject::UniverseObject() : frameTimer_(Stopwatch::FromZero(15)) {
    id_ = TakeObjectId();
    UpdateBounds();
}

// The derived parts are already gone here, so the call names the base version, the one that would
// run anyway.
UniverseObject::~UniverseObject() { UniverseObject::OnRemove(); }

void UniverseObject::OnRemove() {
    if (!IsGameRunning()) return;
    if (Universe* universe = GetUniverse()) universe->OnObjectRemoved(this);
}

void UniverseObject::SetPosition(const Point& position) {
    position_ = position;
    UpdateBounds();
}

void UniverseObject::UpdateBounds() {
    bounds_.Set(position_.x - kHalfBounds, position_.y - kHalfBounds, position_.x + kHalfBounds,
                position_.y + kHalfBounds);
}

void UniverseObject::SetOrbit(int32_t radius, UniverseObject* centre) {
    DebugReport(ReportType::Warning, name_.Chars());
    DebugReport(ReportType::Warning, "\n");
    // This draw and the one for the direction are made whatever the radius or centre, and in this
    // order, so the random sequence advances alike on every machine.
    angle_ = LOGGED_ROLL(3600) / 10.0;
    ORV_ASSERT(radius > 0);
    radius_ = radius;
    // Degrees per step shrink as the radius grows, so the path covered stays about 0.87 units a
    // step: radius 40 gives 1.25 degrees, radius 200 gives 0.25.
    speed_ = radius > 0 ? 50.0 / radius : 0.0;
    if (LOGGED_ROLL(100) < 30) speed_ = -speed_;  // three orbits in ten run backwards
    parent_ = centre;
}

void UniverseObject::UpdateOrbit() {
    if (!parent_) return;
    // The wrap is at 359, not 360: the game always turned that way.
    angle_ += speed_;
    // One correction is enough for an angle in range and the speeds SetOrbit gives: 358.5 plus
    // 1.25 is 359.75 and becomes 0.75, while 0.5 minus 1.25 is -0.75 and becomes 358.25.
    if (angle_ > 359.0) angle_ -= 359.0;
    if (angle_ < 0.0) angle_ += 359.0;
    const DPoint spot = MoveOntoOrbit();
    // MoveOntoOrbit has already added the old fraction and stored the truncated position, so the
    // difference is the new fraction. With the centre at 225, an offset of 30.6 and 0.5 carried,
    // the spot is 256.1: position 256, remainder 0.1.
    remainder_.x = spot.x - position_.x;
    remainder_.y = spot.y - position_.y;
}

void UniverseObject::PlaceOnOrbit() {
    if (parent_) MoveOntoOrbit();
}

// Needs a centre; both callers check for one first.
DPoint UniverseObject::MoveOntoOrbit() {
    const double radians = DegreesToRadians(angle_);
    const Point& centre = parent_->GetPosition();
    const DPoint spot(centre.x + std::cos(radians) * radius_ + remainder_.x,
                      centre.y + std::sin(radians) * radius_ + remainder_.y);
    position_.x = static_cast<int32_t>(spot.x);
    position_.y = static_cast<int32_t>(spot.y);
    // The position was written directly, not through the virtual SetPosition, so the bounds must
    // be brought along here.
    UpdateBounds();
    return spot;
}

void UniverseObject::ResolveIds(Universe& universe) {
    parent_ = universe.FindObject(parentId_);
    // Write stores -1 for an object without a centre, so only another id that finds nothing is
    // refused.
    if (parentId_ != -1 && !parent_) {
        throw FormatException::Refused(std::string(kRecord) + " " + std::to_string(id_) + " parent " +
                                       std::to_string(parentId_) + ", which no object has");
    }
}

Stream& UniverseObject::Write(Stream& stream) const {
    stream.WriteInt(position_.x).WriteInt(position_.y);
    stream.WriteInt(bounds_.left).WriteInt(bounds_.top).WriteInt(bounds_.right).WriteInt(bounds_.bottom);
    stream.WriteString(name_);
    stream.WriteInt(id_);
    stream.WriteDouble(remainder_.x).WriteDouble(remainder_.y);
    stream.WriteInt(picture_);
    stream.WriteView(ViewField::kPictureFrame, [this](Stream& out) { out.WriteInt(frame_); });
    stream.WriteLong(parent_ ? parent_->GetId() : -1);
    stream.WriteInt(radius_);
    stream.WriteDouble(angle_).WriteDouble(speed_);
    WriteEndMarker(stream);
    return stream;
}

Stream& UniverseObject::Read(Stream& stream) {
    // Position and remainder wait in locals until the checks and the end marker have passed; the
    // saved bounds are read only to move the stream past them.
    Point position;
    Rect bounds;
    stream.ReadInt(position.x).ReadInt(position.y);
    stream.ReadInt(bounds.left).ReadInt(bounds.top).ReadInt(bounds.right).ReadInt(bounds.bottom);
    CheckCoordinate("x", position.x);
    CheckCoordinate("y", position.y);
    stream.ReadString(name_);
    stream.ReadInt(id_);
    if (id_ <= 0) throw FormatException::OutOfBounds(kRecord, "id", id_, 1, INT32_MAX);
    DPoint remainder;
    stream.ReadDouble(remainder.x).ReadDouble(remainder.y);
    // Truncating a spot to whole units leaves a fraction smaller than 1 in size, negative for
    // negative coordinates.
    CheckFinite("remainder x", remainder.x, 1.0);
    CheckFinite("remainder y", remainder.y, 1.0);
    stream.ReadInt(picture_).ReadInt(frame_);
    if (frame_ < 0 || frame_ >= kMaxFrame) throw FormatException::OutOfBounds(kRecord, "frame", frame_, 0, kMaxFrame - 1);
    stream.ReadInt(parentId_);
    stream.ReadInt(radius_);
    if (radius_ < 0 || radius_ > kMaxOrbitRadius) {
        throw FormatException::OutOfBounds(kRecord, "orbit radius", radius_, 0, kMaxOrbitRadius);
    }
    stream.ReadDouble(angle_).ReadDouble(speed_);
    CheckFinite("angle", angle_, 3600.0);
    CheckFinite("speed", speed_, 360.0);
    ReadEndMarker(stream);
    position_ = position;
    remainder_ = remainder;
    // The bounds always follow the position; the saved ones are only a copy.
    UpdateBounds();
    // Until ResolveIds looks up parentId_, UpdateOrbit and PlaceOnOrbit do nothing.
    parent_ = nullptr;
    return stream;
}

std::unique_ptr<Persistent> CreateUniverseObject() { return std::make_unique<UniverseObject>(); }
