// Checks and carries out fleet orders.
#include "game/P_SndFlt.h"

#include <memory>

#include "foundation/Stream.h"
#include "game/PacketStream.h"
#include "universe/Course.h"
#include "universe/CourseNode.h"
#include "universe/Fleet.h"
#include "universe/OwnerRoster.h"
#include "universe/Universe.h"
#include "universe/UniverseObject.h"

namespace {
constexpr int32_t kParkingRadius = 30;
}  // namespace

// The fields must be read in the order Write puts them out. Nothing is checked here; Execute tests
// the values before it acts on them.
Stream& P_SndFlt::Read(Stream& stream) {
    stream.ReadInt(fleetId_);
    stream.ReadInt(kind_);
    stream.ReadInt(targetId_);
    stream.ReadInt(point_.x);
    stream.ReadInt(point_.y);
    return stream;
}

Stream& P_SndFlt::Write(Stream& stream) const {
    stream.WriteLong(fleetId_);
    stream.WriteLong(kind_);
    stream.WriteLong(targetId_);
    stream.WriteLong(point_.x);
    stream.WriteLong(point_.y);
    return stream;
}

bool P_SndFlt::Execute() {
    Universe* universe = GetUniverse();
    if (!universe) return ORV_REFUSE("no universe");
    Fleet* fleet = universe->FindFleet(fleetId_);
    if (!fleet) return ORV_REFUSE("fleet id names no fleet");
    if (kind_ < kStop || kind_ > kGoAndAttack) return ORV_REFUSE("unknown order kind");
    // The travelling kinds are 1, 3 and 4, with the toggle at 2 between them, so they are named
    // one by one instead of tested as a range.
    bool goes = kind_ == kGo || kind_ == kGoAndColonize || kind_ == kGoAndAttack;
    UniverseObject* target = nullptr;
    if (!goes) {
        if (targetId_ != kNoTarget || !(point_ == NoPoint())) return ORV_REFUSE("stop and toggle take no target");
    } else if (targetId_ != kNoTarget) {
        // From here on a null target means an order to a point, so an id that finds nothing has to
        // be refused and not passed along as null.
        target = universe->FindObject(targetId_);
        if (!target) return ORV_REFUSE("target id names no object");
        if (target == fleet) return ORV_REFUSE("a fleet cannot follow itself");
        if (!(point_ == NoPoint())) return ORV_REFUSE("an order to an object takes no point");
    }
    // The screens ask the fleet the same question before they give an order.
    const UniverseOwner* sender = GetOwnerByIndex(GetSender());
    // A go is added behind the orders the fleet already has, so the course is judged from the
    // sector where those orders leave it, and their count goes along. The sender is passed in
    // because nothing above compares it with the fleet's owner.
    const Fleet::Refusal refusal =
        goes ? fleet->RefuseCourse(sender, target, ArrivalAction(kind_), fleet->SectorAfterOrders(), fleet->CountOrders())
             : fleet->RefuseStop(sender);
    if (refusal != Fleet::Refusal::kTaken) return ORV_REFUSE(Fleet::Describe(refusal));

    switch (kind_) {
        case kStop:
            fleet->RemoveAllOrders(true);
            fleet->SetOrbit(kParkingRadius, nullptr);
            break;
        case kToggleAutoEngage:
            fleet->SetAutoEngage(fleet->GetAutoEngage() ? 0 : 1);
            fleet->RemoveAllOrders(true);
            break;
        // Only the three go kinds get here, since the range check and the two cases above take out
        // everything else. A new kind would land here too unless it gets its own case.
        default: {
            Course course = target ? Course(target) : Course(point_.x, point_.y);
            fleet->AppendOrder(std::make_unique<CourseNode>(course));
            // A plain go leaves the arrival action as it stands and does not reset it.
            if (kind_ != kGo) fleet->SetArrivalAction(ArrivalAction(kind_));
            break;
        }
    }
    return true;
}

// Execute uses this mapping both for the check and for the order itself, so the action that was
// approved is the one that is set. Any kind other than the two named gives kArriveNothing.
int32_t P_SndFlt::ArrivalAction(int32_t kind) {
    return kind == kGoAndColonize ? Fleet::kArriveColonize : kind == kGoAndAttack ? Fleet::kArriveAttack : Fleet::kArriveNothing;
}

// Execute refuses an order that carries both a target and a point. Target 57 with point (300, 120)
// is therefore sent as 57 with (-1, -1), while kNoTarget keeps (300, 120).
void SendFleetOrder(int32_t fleetId, int32_t kind, int32_t targetId, const Point& point) {
    // A hop names its wormhole; the point is not used.
    SendPacket(P_SndFlt(fleetId, kind, targetId, targetId == P_SndFlt::kNoTarget ? point : P_SndFlt::NoPoint()));
}
