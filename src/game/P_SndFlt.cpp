// Checks and carries out fleet orders.
#include "game/P_SndFlt.h"

#include <memory>

#include "foundation/Stream.h"
#include "game/PacketStream.h"
#include "universe/Course.h"
#include "universe/CourseNode.h"
#include "universe/Fleet.h"
#include "universe/OwnerRoster.h"
#include "universe/Sector.h"
#include "universe/Universe.h"
#include "universe/UniverseObject.h"
#include "universe/Wormhole.h"

namespace {
constexpr int32_t kParkingRadius = 30;

// The system the fleet is in when it gets to a new order: its own, or the far side of the
// last wormhole its orders pass through.
Sector* SectorAfterOrders(const Universe& universe, const Fleet& fleet) {
    Sector* sector = universe.FindSectorOf(&fleet);
    for (const CourseNode* node = fleet.GetFirstOrder(); node; node = node->GetNext()) {
        UniverseObject* target = node->GetTarget();
        if (target && target->IsWormhole()) sector = static_cast<Wormhole*>(target)->GetTwinSector();
    }
    return sector;
}
}  // namespace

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
    bool goes = kind_ == kGo || kind_ == kGoAndColonize || kind_ == kGoAndAttack;
    // The screens ask the fleet the same question before they give an order.
    switch (fleet->RefuseOrder(GetOwnerByIndex(GetSender()), goes, 1)) {
        case Fleet::Refusal::kTaken:
            break;
        case Fleet::Refusal::kNotOwner:
            return ORV_REFUSE("fleet does not belong to the sender");
        case Fleet::Refusal::kInBattle:
            return ORV_REFUSE("fleet is held by a battle");
        case Fleet::Refusal::kNoShips:
            return ORV_REFUSE("a fleet without ships goes nowhere");
        default:
            return ORV_REFUSE("fleet order queue is full");
    }
    UniverseObject* target = nullptr;
    if (!goes) {
        if (targetId_ != kNoTarget || !(point_ == NoPoint())) return ORV_REFUSE("stop and toggle take no target");
    } else if (targetId_ != kNoTarget) {
        target = universe->FindObject(targetId_);
        if (!target) return ORV_REFUSE("target id names no object");
        if (target == fleet) return ORV_REFUSE("a fleet cannot follow itself");
        // An object of another system would be reached without flying there.
        Sector* sector = SectorAfterOrders(*universe, *fleet);
        if (!sector || universe->FindSectorOf(target) != sector) {
            return ORV_REFUSE("target is not in the system the fleet is in by then");
        }
        if (!(point_ == NoPoint())) return ORV_REFUSE("an order to an object takes no point");
    }

    switch (kind_) {
        case kStop:
            fleet->RemoveAllOrders(true);
            fleet->SetOrbit(kParkingRadius, nullptr);
            break;
        case kToggleAutoEngage:
            fleet->SetAutoEngage(fleet->GetAutoEngage() ? 0 : 1);
            fleet->RemoveAllOrders(true);
            break;
        default: {
            Course course = target ? Course(target) : Course(point_.x, point_.y);
            fleet->AppendOrder(std::make_unique<CourseNode>(course));
            if (kind_ == kGoAndColonize) fleet->SetArrivalAction(Fleet::kArriveColonize);
            if (kind_ == kGoAndAttack) fleet->SetArrivalAction(Fleet::kArriveAttack);
            break;
        }
    }
    return true;
}

void SendFleetOrder(int32_t fleetId, int32_t kind, int32_t targetId, const Point& point) {
    // A hop names its wormhole; the point is not used.
    SendPacket(P_SndFlt(fleetId, kind, targetId, targetId == P_SndFlt::kNoTarget ? point : P_SndFlt::NoPoint()));
}
