// Fleets: ships, speed and range, the order queue, routes and maintenance.
#include "universe/Fleet.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>

#include "foundation/FormatException.h"
#include "foundation/Random.h"
#include "foundation/Report.h"
#include "foundation/Stream.h"
#include "universe/GameContext.h"
#include "foundation/Geometry.h"
#include "universe/Incident.h"
#include "universe/BattleStarter.h"
#include "universe/CourseNode.h"
#include "universe/OwnerRoster.h"
#include "universe/Planet.h"
#include "universe/PlanetColony.h"
#include "universe/Sector.h"
#include "universe/Ship.h"
#include "universe/Universe.h"
#include "universe/UniverseOwner.h"
#include "universe/Wormhole.h"

namespace {

// Shared by all fleets. SendTo passes its hops to this function when they are to go out as packets
// instead of straight into the queue.
Fleet::OrderSender gOrderSender = nullptr;

constexpr int32_t kScoutHull = 0;

// The wormhole hops of a found route: one per sector after the first.
int32_t CountHops(const Universe::Path& path) {
    // The path lists sector indices and ends with -1 unless it fills the whole array, hence the
    // bound. The path 4, 7, 2, -1 gives 2 hops.
    int32_t hops = 0;
    while (hops + 1 < Universe::kMaxSectors && path[hops + 1] != -1) ++hops;
    return hops;
}

// Training gives this much experience per period to green crews.
constexpr int32_t kTrainingExperience = 10;
// Crews below this level still learn.
constexpr int32_t kVeteranLevel = 2;
// An idle fleet at a shipyard repairs five times as fast.
constexpr double kShipyardRepairFactor = 5.0;
constexpr double kFullRepair = 9999999.9;
// Damage an unfunded ship may take each period.
constexpr double kNeglectDamage = 10.0;

}  // namespace

void Fleet::SetOrderSender(OrderSender sender) { gOrderSender = sender; }

// With no ships yet, the speed and range start at the no-ship limits, and the first ships added
// bring them down. The fleet joins its sector last, once its position and orbit are set.
Fleet::Fleet(UniverseObject* location, const StringC& name, UniverseOwner* owner) : owner_(owner) {
    RecalcSpeed();
    RefillRange();
    SetName(name);
    Universe* universe = GetUniverse();
    homeSector_ = universe ? universe->FindSectorOf(location) : nullptr;
    ORV_ASSERT(homeSector_);
    ORV_ASSERT(owner && (owner->IsHuman() || owner->IsComputer()));
    if (owner && owner->IsHuman()) {
        SetOrbit(kParkingRadius, location);
        // On the map at once: until the first orbit step it would stand at the sector's corner,
        // where a click on the planet it circles never finds it.
        PlaceOnOrbit();
    } else if (owner && owner->IsComputer()) {
        // A computer's fleet stands still; the two draws of the orbit still happen.
        if (location) SetPosition(location->GetPosition());
        SetOrbit(kParkingRadius, nullptr);
    }
    if (homeSector_) homeSector_->AddFleet(this);
}

// A fleet read from a stream is in no sector yet and its orders have no targets; ResolveIds and
// then ResolveOrders complete it.
Fleet::Fleet(UniverseOwner* owner, Stream& stream) : owner_(owner) { Read(stream); }

Fleet::~Fleet() { Dissolve(); }

// Ships go before orders for two reasons. Losing the last ship ends combat, which may queue
// retreat orders that the second loop then clears. And with no colony ship left, removing the last
// order cannot found a colony.
void Fleet::Dissolve() {
    while (!ships_.empty()) RemoveShip(ships_.front().get(), true);
    while (!orders_.empty()) RemoveOrder(orders_.front().get(), true);
    if (Universe* universe = GetUniverse()) {
        if (Sector* sector = universe->FindSectorOf(this)) sector->RemoveFleet(this);
    }
    OnRemove();
}

const Racetmpl* Fleet::OwnerRace() const { return owner_ ? owner_->GetRace() : nullptr; }

// The orbit's centre is the parent object. A fleet circling a star or a wormhole, or standing
// free, gives null.
Planet* Fleet::GetOrbitedPlanet() const {
    UniverseObject* centre = GetParent();
    return centre && centre->IsPlanet() ? static_cast<Planet*>(centre) : nullptr;
}

// The escape flag counts for one battle: entering combat clears it, and leaving combat with it set
// starts the retreat. The base class is told first, so the fleet has left the battle before
// Retreat gives orders.
void Fleet::SetCombat(Combat* combat) {
    UniverseObject::SetCombat(combat);
    if (combat) {
        escaped_ = 0;
    } else if (escaped_) {
        Retreat();
        escaped_ = 0;
    }
}

// The action belongs to the whole queue and not to one order: it takes effect at the last order,
// and RemoveOrder resets it when the queue runs empty.
void Fleet::SetArrivalAction(int32_t action) {
    ORV_ASSERT(action >= kArriveNothing && action <= kArriveAttack);
    if (action < kArriveNothing || action > kArriveAttack) return;
    arrivalAction_ = action;
}

// Ships --------------------------------------------------------------------------------------

void Fleet::RelinkShips() {
    // The next links mirror the vector's order, so this must follow each insertion or removal. For
    // A, B, C it sets A to B, B to C and C to null.
    for (size_t i = 0; i < ships_.size(); ++i) {
        ships_[i]->SetNext(i + 1 < ships_.size() ? ships_[i + 1].get() : nullptr);
    }
}

void Fleet::AddShip(std::unique_ptr<Ship> ship, bool notify) {
    if (!ship) return;
    ORV_ASSERT(ship->GetNext() == nullptr);
    Ship& added = *ship;
    // The newest ship goes to the front. List order matters elsewhere: UseColonyShip takes the
    // first ship that fits, and Maintain makes its draws in this order.
    ships_.insert(ships_.begin(), std::move(ship));
    RelinkShips();
    RecalcSpeed();
    // The ship is its fleet's owner's (a traded or stolen one too, as a load reads it), at what
    // it costs that owner today: a ship ordered before a refinement is launched at its new price.
    if (owner_) {
        added.SetOwner(owner_);
        added.RecalcTotals();
    }
    // The upkeep is raised after RecalcTotals, so that the cost counted is today's and not the one
    // from when the ship was ordered.
    if (owner_ && OwnerRace()) owner_->SetUpkeep(owner_->GetUpkeep() + added.GetCost(*OwnerRace()));
    added.SetFleet(this);
    if (notify && owner_) owner_->OnShipAdded();
}

// Hands the ship to the caller. Ignoring the result destroys it, which is how Dissolve, Maintain
// and UseColonyShip get rid of ships.
std::unique_ptr<Ship> Fleet::RemoveShip(Ship* ship, bool notify) {
    if (!ship || ships_.empty()) return nullptr;
    auto found = std::find_if(ships_.begin(), ships_.end(), [ship](const auto& s) { return s.get() == ship; });
    // A ship of another fleet stays that fleet's.
    if (found == ships_.end()) return nullptr;
    ship->ClearFleet();
    // The pointer is moved out before the erase, which would otherwise destroy the ship while it
    // is still needed for the upkeep and the result.
    std::unique_ptr<Ship> removed = std::move(*found);
    ships_.erase(found);
    RelinkShips();
    removed->SetNext(nullptr);
    RecalcSpeed();
    if (IsGameRunning() && owner_ && OwnerRace()) {
        owner_->SetUpkeep(owner_->GetUpkeep() - removed->GetCost(*OwnerRace()));
    }
    if (notify && owner_) owner_->OnShipRemoved();
    // A fleet without ships cannot stay in a battle. This call may also start a retreat if the
    // fleet was marked as escaped.
    if (ships_.empty()) SetCombat(nullptr);
    return removed;
}

int32_t Fleet::CountColonyShips() const {
    return static_cast<int32_t>(std::count_if(ships_.begin(), ships_.end(), [](const auto& s) { return s->CanColonize(); }));
}

bool Fleet::IsScoutFleet() const { return ships_.size() == 1 && ships_.front()->GetHullKind() == kScoutHull; }

bool Fleet::IsColonyFleet() const { return ships_.size() == 1 && ships_.front()->CanColonize(); }

int32_t Fleet::CountShipsOfHull(int32_t hullKind) const {
    return static_cast<int32_t>(
        std::count_if(ships_.begin(), ships_.end(), [hullKind](const auto& s) { return s->GetHullKind() == hullKind; }));
}

// An empty fleet gives 0 instead of a division by zero. Ships at 100 and 50 percent average 75,
// whatever their size.
double Fleet::GetAverageHullPercent() const {
    if (ships_.empty()) return 0.0;
    double sum = 0.0;
    for (const auto& ship : ships_) sum += ship->GetHullPercent();
    return sum / static_cast<double>(ships_.size());
}

// A ship's colony class is the lowest habitability it can settle: on a planet rated 2, a ship of
// class 2 or lower will do, one of class 3 will not.
bool Fleet::CanColonize(const Planet& planet) const {
    if (!owner_) return false;
    int32_t habitability = owner_->GetHabitability(planet);
    for (const auto& ship : ships_) {
        if (ship->CanColonize() && habitability >= ship->GetColonyClass()) return true;
    }
    return false;
}

// Uses up the first ship that passes the test in CanColonize, so call it only when that test
// holds. The return right after RemoveShip is needed, because the erase invalidates the loop over
// the ships.
void Fleet::UseColonyShip(const Planet& planet) {
    int32_t habitability = owner_ ? owner_->GetHabitability(planet) : -1;
    for (const auto& ship : ships_) {
        if (ship->CanColonize() && habitability >= ship->GetColonyClass()) {
            RemoveShip(ship.get(), true);  // the removed ship is deleted here
            return;
        }
    }
    ORV_ASSERT(false);
}

// Speed and range ----------------------------------------------------------------------------

void Fleet::RecalcSpeed() {
    // Outside a running game the stored values stand.
    if (!IsGameRunning()) return;
    speed_ = kNoShipSpeed;
    maxRange_ = kNoShipRange;
    for (const auto& ship : ships_) {
        speed_ = std::min(speed_, ship->GetSpeed(OwnerRace()));
        maxRange_ = std::min(maxRange_, ship->GetRange());
    }
    // The weakest ship sets the limits. If ships of range 5 and 3 travel together, the maximum is
    // 3 and a remaining range of 4 drops to 3. Removing the weaker ship raises the maximum again
    // but does not give back range already lost.
    rangeLeft_ = std::min(rangeLeft_, maxRange_);
}

void Fleet::UseRange() {
    ORV_ASSERT(rangeLeft_ >= 1);
    if (rangeLeft_ >= 1) --rangeLeft_;
}

// Orders -------------------------------------------------------------------------------------

void Fleet::RelinkOrders() {
    // Rebuilds all links after a load; AppendOrder and RemoveOrder mend just the link they touch.
    for (size_t i = 0; i < orders_.size(); ++i) {
        orders_[i]->SetNext(i + 1 < orders_.size() ? orders_[i + 1].get() : nullptr);
    }
}

bool Fleet::HasRoomForOrders(int32_t count) const {
    if (count <= kMaxOrders - CountOrders()) return true;
    // A longer queue could not be saved: the record takes at most kMaxOrders.
    ReportError("fleet order queue is full", __FILE__, __LINE__);
    return false;
}

// True means that the fleet will go there, so a dropped duplicate counts as success. A full queue
// is refused before the duplicate test. Auto-engage is switched off even when the order turns out
// to be a duplicate.
bool Fleet::AppendOrder(std::unique_ptr<CourseNode> node) {
    if (!node) return false;
    if (!HasRoomForOrders(1)) return false;
    autoEngage_ = 0;
    if (orders_.empty()) {
        // The first order takes the fleet out of its orbit; later ones find it already under way.
        StopOrbiting();
    } else {
        // An order to where the last one already leads is dropped. Two objects are compared
        // by identity only: wormholes of different sectors may stand on the same spot of their
        // system views, and a route through both must keep both hops.
        const CourseNode& last = *orders_.back();
        // When just one of the two has an object, that object's present position is compared with
        // the other's fixed point, so a point order to the spot where a targeted planet now stands
        // is dropped too.
        if (last.GetTarget() && node->GetTarget()) {
            if (last.GetTarget() == node->GetTarget()) return true;
        } else if (last.GetTargetPoint() == node->GetTargetPoint()) {
            return true;
        }
    }
    node->SetNext(nullptr);
    // The link is set before push_back, which moves the pointer away and makes itself the new
    // back.
    if (!orders_.empty()) orders_.back()->SetNext(node.get());
    orders_.push_back(std::move(node));
    return true;
}

// Destroys the node, so the caller's pointer is dead afterwards. Taking away the last order,
// whether it was carried out or cancelled, also ends the journey: a colony may be founded, the
// owner hears that the fleet is idle and the arrival action is reset.
void Fleet::RemoveOrder(CourseNode* node, bool notify) {
    if (orders_.empty() || !node) return;
    auto found = std::find_if(orders_.begin(), orders_.end(), [node](const auto& n) { return n.get() == node; });
    if (found == orders_.end()) return;
    // The predecessor must skip the node before the erase destroys it. The front node has no
    // predecessor to mend.
    if (found != orders_.begin()) (*std::prev(found))->SetNext(node->GetNext());
    orders_.erase(found);
    if (!orders_.empty()) return;
    Planet* planet = GetOrbitedPlanet();
    // Arrive parks the fleet before it removes the order, which is why the planet is found here.
    // RefuseSettling is asked again because the planet may have been settled, or the colony ship
    // lost, since the order was given.
    if (arrivalAction_ == kArriveColonize && planet && owner_ && RefuseSettling(*planet) == Refusal::kTaken) {
        owner_->AddColony(*planet, notify);
        UseColonyShip(*planet);
    }
    if (notify && owner_) owner_->OnFleetIdle(*this);
    // Reset after OnFleetIdle, so the owner can still see the finished action during that call,
    // while an action set within it does not last.
    arrivalAction_ = kArriveNothing;
}

void Fleet::RemoveAllOrders(bool notify) {
    while (!orders_.empty()) RemoveOrder(orders_.front().get(), notify);
}

// Follows the queue in thought: each wormhole order moves the fleet to the far side, and other
// orders leave the sector as it is. From sector 2, a wormhole to 5 and then a planet there give 5.
Sector* Fleet::SectorAfterOrders() const {
    Universe* universe = GetUniverse();
    Sector* sector = universe ? universe->FindSectorOf(this) : nullptr;
    for (const auto& order : orders_) {
        UniverseObject* target = order->GetTarget();
        if (target && target->IsWormhole()) sector = static_cast<Wormhole*>(target)->GetTwinSector();
    }
    return sector;
}

// Looks at where the target stands, so a wormhole counts for the sector it is entered from, not
// the one it leads to. Fixed points are not considered.
bool Fleet::HasOrderInto(const Sector& sector) const {
    Universe* universe = GetUniverse();
    if (!universe) return false;
    for (const auto& order : orders_) {
        if (order->GetTarget() && universe->FindSectorOf(order->GetTarget()) == &sector) return true;
    }
    return false;
}

// A fleet that has this one as its parent counts as following it, even with an empty queue.
bool Fleet::HasOrderTargeting(const Fleet& fleet) const {
    if (GetParent() == &fleet) return true;
    for (const auto& order : orders_) {
        if (order->GetTarget() == &fleet) return true;
    }
    return false;
}

bool Fleet::IsTargetedBy(const UniverseOwner& owner) const {
    for (Fleet* fleet = owner.GetFirstFleet(); fleet; fleet = fleet->GetNextOfOwner()) {
        if (fleet->HasOrderTargeting(*this)) return true;
    }
    return false;
}

// Goes through the fleets of each owner, this fleet's own included, since friendly fleets may
// follow it as well. Their pointers to this fleet would otherwise outlive it.
void Fleet::ReleasePursuers() {
    if (!IsGameRunning()) return;
    int32_t count = CountOwners();
    for (int32_t i = 0; i < count; ++i) {
        UniverseOwner* owner = GetOwnerByIndex(i);
        if (!owner) continue;
        for (Fleet* fleet = owner->GetFirstFleet(); fleet; fleet = fleet->GetNextOfOwner()) {
            if (fleet != this) fleet->DropOrdersTargeting(*this);
        }
    }
}

// The whole queue goes, not just the orders that name the fleet, and the pursuer is left where it
// is without an orbit centre.
void Fleet::DropOrdersTargeting(const Fleet& fleet) {
    if (!HasOrderTargeting(fleet)) return;
    RemoveAllOrders(true);
    SetOrbit(kParkingRadius, nullptr);
}

const char* Fleet::Describe(Refusal refusal) {
    static constexpr const char* kNames[] = {
        "taken",
        "fleet does not belong to the sender",
        "fleet is held by a battle",
        "a fleet without ships goes nowhere",
        "fleet order queue is full",
        "no wormhole route leads there",
        "the route is out of the fleet's range",
        "only a planet can be settled",
        "no colony on a gas giant",
        "planet is colonised already",
        "fleet has no colony ship for this planet",
        "fleet is not at the planet",
        "target is not in the system the fleet is in by then",
    };
    // The texts are looked up by enumerator value, so a new Refusal needs its text at the same
    // position. This check catches a missing text but not two in the wrong order.
    static_assert(std::size(kNames) == static_cast<size_t>(Refusal::kLast) + 1);
    const auto index = static_cast<size_t>(refusal);
    return index < std::size(kNames) ? kNames[index] : "unknown refusal";
}

// The first test of each order from a player: the sender must own the fleet, and no battle may
// hold it. RefuseCourse and RefuseSettlingHere begin with it.
Fleet::Refusal Fleet::RefuseStop(const UniverseOwner* sender) const {
    if (!sender || owner_ != sender) return Refusal::kNotOwner;
    if (InCombat()) return Refusal::kInBattle;
    return Refusal::kTaken;
}

// Gives the first reason against the order, or kTaken, and changes nothing. The caller passes in
// queued, the orders that will stand before this one, and there, the sector the fleet will be in
// by then. With queued at kMaxOrders - 1 the last place is still free.
Fleet::Refusal Fleet::RefuseCourse(const UniverseOwner* sender, const UniverseObject* target, int32_t action,
                                   const Sector* there, int32_t queued) const {
    if (Refusal refusal = RefuseStop(sender); refusal != Refusal::kTaken) return refusal;
    // Without ships a fleet has no speed or range limit, and nothing to fight or colonise with.
    if (ships_.empty()) return Refusal::kNoShips;
    // A longer queue could not be saved.
    if (queued < 0 || queued >= kMaxOrders) return Refusal::kQueueFull;
    Universe* universe = GetUniverse();
    // An object of another system would be reached without flying there.
    if (target && (!universe || !there || universe->FindSectorOf(target) != there)) return Refusal::kElsewhere;
    if (target && target->IsWormhole()) {
        // The universe cannot be null here, because the test above has turned away a target
        // without one. The route is measured from the sector the fleet is in now to the far side
        // of the wormhole.
        Sector* here = universe->FindSectorOf(this);
        Sector* beyond = static_cast<const Wormhole*>(target)->GetTwinSector();
        if (!here || !beyond) return Refusal::kNoRoute;
        if (Refusal refusal = RefuseRoute(*here, *beyond); refusal != Refusal::kTaken) return refusal;
    }
    if (action == kArriveColonize) {
        // The colony is founded where the order ends: at a planet, or nowhere.
        if (!target || !target->IsPlanet()) return Refusal::kNotAPlanet;
        return RefuseSettling(static_cast<const Planet&>(*target));
    }
    return Refusal::kTaken;
}

Fleet::Refusal Fleet::RefuseSettlingHere(const UniverseOwner* sender, const Planet* planet) const {
    if (Refusal refusal = RefuseStop(sender); refusal != Refusal::kTaken) return refusal;
    // The fleet must already circle this very planet; being in the same sector is not enough.
    if (!planet || GetParent() != planet) return Refusal::kNotAtPlanet;
    return RefuseSettling(*planet);
}

// The planet's own obstacles come first, so a gas giant is named as the reason even when the fleet
// has no colony ship. A fleet without an owner ends at kNoColonyShip.
Fleet::Refusal Fleet::RefuseSettling(const Planet& planet) const {
    if (planet.GetAtmosphere() == Planet::kGiantAtmosphere) return Refusal::kGasGiant;
    if (planet.GetColony()) return Refusal::kSettled;
    if (!CanColonize(planet)) return Refusal::kNoColonyShip;
    return Refusal::kTaken;
}

Fleet::Refusal Fleet::RefuseRoute(const Sector& from, const Sector& to) const {
    Universe* universe = GetUniverse();
    if (!universe) return Refusal::kNoRoute;
    Universe::Path path;
    universe->FindRoute(from, to, path);
    // A shortest route through n sectors takes at most n - 1 jumps, so a distance of n or more
    // means that the sectors are not connected. Among 10 sectors, 9 is the longest real distance.
    if (path[0] != from.GetIndex() || universe->GetJumpDistance(from.GetIndex(), to.GetIndex()) >= universe->GetSectorCount()) {
        return Refusal::kNoRoute;
    }
    return universe->CanReach(from, to, path, *this) ? Refusal::kTaken : Refusal::kBeyondRange;
}

// Checks the route first and then gives one order per wormhole, either into the queue or through
// the order sender. A path that holds just the starting sector gives no orders and still returns
// true.
bool Fleet::SendTo(Sector& from, Sector& to, bool asPackets, int32_t orderKind) {
    Universe* universe = GetUniverse();
    if (!universe) return false;
    if (RefuseRoute(from, to) != Refusal::kTaken) return false;
    Universe::Path path;
    universe->FindRoute(from, to, path);
    // The whole route or nothing: a route cut short at a full queue would strand the fleet.
    if (!HasRoomForOrders(CountHops(path))) return false;
    ORV_ASSERT(asPackets || orderKind == 1);
    // Each pair of neighbours on the path is one wormhole: for 4, 7, 2 these are the one from 4 to
    // 7 and the one from 7 to 2.
    for (int32_t hop = 1; hop < Universe::kMaxSectors && path[hop] != -1; ++hop) {
        Sector* start = universe->GetSector(path[hop - 1]);
        Sector* next = universe->GetSector(path[hop]);
        Wormhole* wormhole = start && next ? start->FindWormholeTo(*next) : nullptr;
        ORV_ASSERT(wormhole);
        if (!wormhole) continue;
        if (asPackets) {
            ORV_ASSERT(gOrderSender);
            if (gOrderSender) gOrderSender(GetId(), orderKind, wormhole->GetId(), Point(0, 0));
        } else {
            AppendOrder(std::make_unique<CourseNode>(Course(wormhole)));
        }
    }
    return true;
}

// Movement -----------------------------------------------------------------------------------

namespace {

// How far short of a target a fleet stops at its last order.
constexpr double kStopShortOfBody = 30.0;      // a planet or a star
constexpr double kStopShortOfFriend = 5.0;     // a fleet of a friendly owner
constexpr double kStopShortOfHostile = 50.0;   // a fleet to fight
constexpr int32_t kSameOwnerLevel = 1;

// Treaty level between two owners; a fleet of the same owner counts as level 1.
int32_t LevelBetween(const UniverseOwner& owner, const UniverseOwner& other) {
    // Callers read the level by ranges: 0 or below is hostile, above 0 is not fought without an
    // attack order, and Retreat looks for refuge with owners above 1.
    return &owner == &other ? kSameOwnerLevel : owner.TreatyLevelWith(other.GetIndex());
}

}  // namespace

// Measured for the last order only; with more orders behind it the fleet goes right up to the
// target, as it does for wormholes, battle markers and fixed points. An attack order keeps the
// hostile distance even from a friendly fleet.
double Fleet::StopDistance() const {
    const CourseNode* head = GetFirstOrder();
    UniverseObject* target = head ? head->GetTarget() : nullptr;
    if (!target || head->GetNext()) return 0.0;
    if (target->IsPlanet() || target->IsStar()) return kStopShortOfBody;
    if (target->IsFleet()) {
        const Fleet& other = static_cast<const Fleet&>(*target);
        if (arrivalAction_ == kArriveAttack) return kStopShortOfHostile;
        if (!owner_ || !other.owner_) return kStopShortOfFriend;
        return LevelBetween(*owner_, *other.owner_) <= 0 ? kStopShortOfHostile : kStopShortOfFriend;
    }
    return 0.0;
}

void Fleet::Move() {
    // One turn's movement, spent across as many orders as it reaches. With speed 100 and a
    // waypoint 40 away, 60 are left for the next order. A battle begun on arrival ends the loop,
    // and an empty queue turns to orbiting.
    double budget = speed_;
    while (budget > 0.0 && !InCombat()) {
        CourseNode* head = GetFirstOrder();
        if (!head) {
            UpdateOrbit();
            return;
        }
        Point target = head->GetTargetPoint();
        const Point& position = GetPosition();
        double radians = DegreesToRadians(GetAngle(position, target));
        // A last planet 50 away leaves 20 to fly. A fleet already inside the stop distance gets 0
        // and arrives at once instead of backing off.
        double distance = std::max(0.0, GetDistance(target, position) - StopDistance());
        double step = budget >= distance ? distance : budget;
        budget -= step;
        SetPosition(Point(position.x + RoundToInt(std::cos(radians) * step),
                          position.y + RoundToInt(std::sin(radians) * step)));
        // Comparing doubles for equality is exact here, because step was copied from distance when
        // the budget sufficed. Otherwise the budget is spent and the fleet is still on its way.
        if (step != distance) return;
        UniverseObject* reached = head->GetTarget();
        // Worked out before Arrive, which may delete head. Arrive keeps a final marker order, so
        // without this the loop would reach the marker again at distance 0, spend nothing and not
        // end.
        bool waitsAtMarker = reached && reached->IsCombatMarker() && !head->GetNext();
        Arrive();
        // A fleet waits at a battle marker until its orders change.
        if (waitsAtMarker) return;
    }
}

void Fleet::Arrive() {
    CourseNode* head = GetFirstOrder();
    if (!head) return;
    UniverseObject* target = head->GetTarget();
    bool last = head->GetNext() == nullptr;
    // A failed jump has already removed all orders, head included, so head is removed here only
    // after a successful one.
    if (target && target->IsWormhole()) {
        // On the way or at the end: a jump; without range left the fleet stops here.
        if (Jump(static_cast<Wormhole&>(*target), last)) RemoveOrder(head, true);
        return;
    }
    // Waypoints and fixed points are simply ticked off: meetings, parking and settling belong to a
    // last order with an object as its target.
    if (!last || !target) {
        RemoveOrder(head, true);
        return;
    }
    if (target->IsCombatMarker()) return;
    if (target->IsFleet()) {
        Fleet& other = static_cast<Fleet&>(*target);
        // Asked before the order is removed, because RemoveOrder resets the arrival action that
        // MeetFleet reads. The planet branch below keeps the same order.
        bool battle = MeetFleet(other);
        // The order is done before a battle begins, so the battle finds the fleet idle.
        RemoveOrder(head, true);
        if (battle) GetBattleStarter()->StartFleetBattle(*this, other);
    } else if (target->IsPlanet()) {
        Planet& planet = static_cast<Planet&>(*target);
        bool battle = MeetPlanet(planet);
        if (!battle) {
            // The angle is taken from the planet to the fleet, so the orbit starts on the side it
            // came from. A fleet about to fight is not parked.
            SetOrbit(kParkingRadius, &planet);
            SetOrbitAngle(GetAngle(planet.GetPosition(), GetPosition()));
        }
        // Parked at the planet, this may found a colony.
        RemoveOrder(head, true);
        if (battle) GetBattleStarter()->StartPlanetBattle(*this, planet);
    } else if (target->IsStar()) {
        SetOrbit(kParkingRadius, target);
        SetOrbitAngle(GetAngle(target->GetPosition(), GetPosition()));
        RemoveOrder(head, true);
    } else {
        RemoveOrder(head, true);
    }
}

// Returns true when a battle must follow; the caller starts it. Fleets of one owner merge instead,
// and an empty fleet on either side means no fight.
bool Fleet::MeetFleet(Fleet& other) {
    if (&other == this) return false;
    if (other.owner_ == owner_) {
        // The ships move over one by one; the emptied fleet stays until its sector disbands it.
        while (Ship* ship = GetFirstShip()) other.AddShip(RemoveShip(ship, true), true);
        return false;
    }
    if (!owner_ || !other.owner_ || ships_.empty() || other.ships_.empty()) return false;
    int32_t level = LevelBetween(*owner_, *other.owner_);
    // Hostile fleets fight whatever the arrival action. Against the others it takes an attack
    // order, and that attack is an incident between the owners.
    if (level > 0 && arrivalAction_ != kArriveAttack) return false;
    if (level > 0) ApplyIncident(*owner_, *other.owner_, kFleetAttackedIncident);
    return true;
}

// Returns true when the arrival must become a battle. A planet without an owner, or one of the
// fleet's own owner, never leads to one.
bool Fleet::MeetPlanet(Planet& planet) {
    UniverseOwner* colonyOwner = planet.GetOwner();
    if (!owner_ || !colonyOwner || colonyOwner == owner_) return false;
    int32_t level = LevelBetween(*owner_, *colonyOwner);
    if (owner_->IsComputer()) {
        // A computer's colony ships and scouts never start a fight.
        return !IsScoutFleet() && !IsColonyFleet() && level <= 0;
    }
    if (!owner_->IsHuman()) {
        ORV_ASSERT(!"fleet owner is neither human nor computer");
        return false;
    }
    // For a human, hostility is enough; at any higher level just an explicit attack order starts
    // the battle, and it counts as an incident.
    if (level <= 0) return true;
    if (arrivalAction_ != kArriveAttack) return false;
    ApplyIncident(*owner_, *colonyOwner, kPlanetAttackedIncident);
    return true;
}

bool Fleet::Jump(Wormhole& wormhole, bool park) {
    Wormhole* twin = wormhole.GetTwin();
    Sector* here = GetUniverse() ? GetUniverse()->FindSectorOf(this) : nullptr;
    Sector* there = wormhole.GetTwinSector();
    // A jump costs one point of range. The fleet takes the twin's position and then changes
    // sectors, using the sector looked up before the move. It circles the twin only when no
    // further order follows.
    if (rangeLeft_ >= 1 && twin && here && there) {
        UseRange();
        SetPosition(twin->GetPosition());
        if (park) {
            SetOrbit(kParkingRadius, twin);
            SetOrbitAngle(GetAngle(twin->GetPosition(), GetPosition()));
        }
        here->RemoveFleet(this);
        there->AddFleet(this);
        return true;
    }
    // Running out of range is a normal case and passes this check; a wormhole without a twin or
    // sector is not.
    ORV_ASSERT(twin && here && there);
    // No range left: the fleet stops at the wormhole and forgets every order.
    SetPosition(wormhole.GetPosition());
    // As in the constructor, a human's fleet circles the object while a computer's stands still.
    if (owner_ && owner_->IsHuman()) {
        SetOrbit(kParkingRadius, &wormhole);
    } else {
        ORV_ASSERT(owner_ && owner_->IsComputer());
        SetOrbit(kParkingRadius, nullptr);
    }
    SetOrbitAngle(GetAngle(wormhole.GetPosition(), GetPosition()));
    RemoveAllOrders(true);
    return false;
}

// Finds the colony fewest jumps away, leaving out the sector the fleet is fleeing from. Jumps
// compare directly with the range left, since each costs one: with 3 left, a nearest colony 4
// jumps away gives null.
Planet* Fleet::FindRetreatPlanet(const UniverseOwner& player) const {
    Universe* universe = GetUniverse();
    Sector* here = universe ? universe->FindSectorOf(this) : nullptr;
    if (!here) return nullptr;
    Planet* best = nullptr;
    int32_t bestJumps = 0;
    // In the player's colony-list order; the first of the nearest wins.
    for (Planet* planet : player.GetColonyPlanets()) {
        Sector* sector = universe->FindSectorOf(planet);
        if (!sector || sector == here) continue;
        int32_t jumps = universe->GetJumpDistance(here->GetIndex(), sector->GetIndex());
        if (!best || jumps < bestJumps) {
            best = planet;
            bestJumps = jumps;
        }
    }
    return best && bestJumps <= rangeLeft_ ? best : nullptr;
}

// Tries three ways out in turn: the owner's nearest colony in range, a friend's colony, and last a
// random wormhole. If none works, the fleet stays without new orders.
void Fleet::Retreat() {
    Universe* universe = GetUniverse();
    Sector* here = universe ? universe->FindSectorOf(this) : nullptr;
    if (!here || !owner_) return;
    Planet* refuge = FindRetreatPlanet(*owner_);
    if (!refuge) {
        // A friend's colony will do; the last friend in index order decides.
        for (int32_t index = 0; index < CountOwners(); ++index) {
            UniverseOwner* other = GetOwnerByIndex(index);
            if (other && other != owner_ && owner_->TreatyLevelWith(index) > 1) refuge = FindRetreatPlanet(*other);
        }
    }
    // Every machine takes this decision alike, so the orders are given here, not sent.
    if (refuge) {
        Sector* destination = universe->FindSectorOf(refuge);
        if (destination) {
            // The hops and the refuge itself must all fit, or the fleet keeps its orders.
            Universe::Path path;
            universe->FindRoute(*here, *destination, path);
            // A route through three sectors has 2 hops and needs 3 places, the third for the
            // refuge.
            if (!HasRoomForOrders(CountHops(path) + 1)) return;
            SendTo(*here, *destination, false, 1);
        }
        AppendOrder(std::make_unique<CourseNode>(Course(refuge)));
        return;
    }
    if (here->GetWormholeCount() == 0) return;
    // The roll lies between 0 and the count less one, so it serves as an index. It is made once:
    // if the wormhole drawn is out of range, no other is tried.
    Wormhole* wormhole = here->GetWormhole(LOGGED_ROLL(here->GetWormholeCount()));
    Sector* beyond = wormhole ? wormhole->GetTwinSector() : nullptr;
    if (!beyond) return;
    Universe::Path path;
    universe->FindRoute(*here, *beyond, path);
    if (universe->CanReach(*here, *beyond, path, *this)) AppendOrder(std::make_unique<CourseNode>(Course(wormhole)));
}

// Maintenance --------------------------------------------------------------------------------

bool Fleet::IsAtTrainingBase() const {
    // True only when the trip is worth something: the base must be ready and at least one ship
    // still below veteran level.
    Planet* planet = GetOrbitedPlanet();
    if (!planet || !planet->GetColony() || !planet->GetColony()->HasReadyTrainingBase()) return false;
    return std::any_of(ships_.begin(), ships_.end(),
                       [](const auto& ship) { return ship->GetExperienceLevel() < kVeteranLevel; });
}

// Runs in one of two ways. Funded in full, or forced, the ships are repaired; otherwise none is
// repaired and each risks damage. Training happens either way, and a fleet without an owner counts
// as fully funded.
void Fleet::Maintain(bool force) {
    int32_t training = IsAtTrainingBase() ? kTrainingExperience : 0;
    double funding = owner_ ? owner_->GetFleetFundingPercent() : 100.0;
    ORV_ASSERT(funding >= 0.0 && funding <= 100.0);
    const Racetmpl* race = OwnerRace();
    auto train = [&](Ship& ship) {
        if (training > 0 && ship.GetExperienceLevel() < kVeteranLevel) ship.AddExperience(training, race);
    };
    if (funding >= 100.0 || force) {
        double points = 0.0;
        for (const auto& ship : ships_) {
            train(*ship);
            points += ship->GetRepairPoints(race);
        }
        Planet* planet = GetOrbitedPlanet();
        if (orders_.empty() && planet && planet->GetColony() && planet->GetColony()->HasShipyard()) {
            points *= kShipyardRepairFactor;
        }
        if (ships_.empty()) return;
        // Repair points are pooled and shared evenly, however damaged each ship is. Two ships
        // giving 10 and 20 at a shipyard make 150, so each gets 75. The empty fleet has returned
        // before this division.
        double share = force ? kFullRepair : points / static_cast<double>(ships_.size());
        for (const auto& ship : ships_) ship->Repair(share);
        return;
    }
    // Unfunded: one draw per ship in list order; a ship may be lost.
    for (size_t i = 0; i < ships_.size();) {
        Ship* ship = ships_[i].get();
        train(*ship);
        int32_t draw = LOGGED_ROLL(100);
        bool lost = false;
        // The draw runs from 0 to 99. At 70 percent funding the limit is 30, so draws 0 to 29 do
        // damage, a chance of 30 in 100.
        if (draw + 1 <= 100.0 - funding) {
            ship->TakeDamage(kNeglectDamage);
            lost = !(ship->GetStructure() > 0.0);
        }
        if (lost) {
            RemoveShip(ship, true);  // deleted here; the next ship moved into this place
        } else {
            ++i;
        }
    }
}

// Record -------------------------------------------------------------------------------------

Stream& Fleet::Write(Stream& stream) const {
    // Read must take the fields in exactly this order. Sectors are saved as indices, and Read
    // refuses the -1 written for a missing one.
    UniverseObject::Write(stream);
    stream.WriteInt(CountShips());
    for (const auto& ship : ships_) ship->Write(stream);
    stream.WriteInt(CountOrders());
    for (const auto& order : orders_) order->Write(stream);
    stream.WriteRawDouble(speed_);
    stream.WriteInt(homeSector_ ? homeSector_->GetIndex() : -1);
    stream.WriteInt(maxRange_).WriteInt(rangeLeft_);
    stream.WriteUChar(autoEngage_);
    stream.WriteInt(arrivalAction_);
    Universe* universe = GetUniverse();
    Sector* location = universe ? universe->FindSectorOf(this) : nullptr;
    stream.WriteInt(location ? location->GetIndex() : -1);
    WriteEndMarker(stream);
    return stream;
}

// Reads into locals and stores them only after all checks, so a bad record throws before this
// fleet's ships, orders and limits are touched.
Stream& Fleet::Read(Stream& stream) {
    UniverseObject::Read(stream);
    std::vector<std::unique_ptr<Ship>> ships;
    int32_t shipCount = stream.ReadCount(kMaxShips, 1, "fleet", "ship count");
    for (int32_t i = 0; i < shipCount; ++i) ships.push_back(std::make_unique<Ship>(owner_, stream));
    std::deque<std::unique_ptr<CourseNode>> orders;
    int32_t orderCount = stream.ReadCount(kMaxOrders, 1, "fleet", "order count");
    for (int32_t i = 0; i < orderCount; ++i) {
        orders.push_back(std::make_unique<CourseNode>());
        orders.back()->Read(stream);
    }
    double speed = 0.0;
    int32_t homeIndex = 0, maxRange = 0, rangeLeft = 0, arrival = 0, location = 0;
    uint8_t autoEngage = 0;
    stream.ReadRawDouble(speed);
    stream.ReadInt(homeIndex).ReadInt(maxRange).ReadInt(rangeLeft).ReadUChar(autoEngage).ReadInt(arrival);
    stream.ReadInt(location);
    ReadEndMarker(stream);
    // Written as a negated range so that a NaN, which fails every comparison, is refused too.
    if (!(speed >= 0.0 && speed <= kNoShipSpeed)) throw FormatException::OutOfBounds("fleet", "speed", speed, 0.0, kNoShipSpeed);
    if (maxRange < 0 || maxRange > kNoShipRange) throw FormatException::OutOfBounds("fleet", "range", maxRange, 0, kNoShipRange);
    // The maximum has been checked by now, so it can serve as the upper bound here.
    if (rangeLeft < 0 || rangeLeft > maxRange) throw FormatException::OutOfBounds("fleet", "range left", rangeLeft, 0, maxRange);
    if (arrival < kArriveNothing || arrival > kArriveAttack) {
        throw FormatException::OutOfBounds("fleet", "arrival", arrival, kArriveNothing, kArriveAttack);
    }
    // Only the fixed limit can be tested at this point; ResolveIds compares both indices with the
    // number of sectors the universe really has.
    if (homeIndex < 0 || homeIndex >= Universe::kMaxSectors) {
        throw FormatException::OutOfBounds("fleet", "home sector", homeIndex, 0, Universe::kMaxSectors - 1);
    }
    if (location < 0 || location >= Universe::kMaxSectors) {
        throw FormatException::OutOfBounds("fleet", "sector", location, 0, Universe::kMaxSectors - 1);
    }
    ships_ = std::move(ships);
    RelinkShips();
    // The ships are put in place without AddShip, so loading does not charge their upkeep to the
    // owner a second time.
    for (const auto& ship : ships_) ship->SetFleet(this);
    orders_ = std::move(orders);
    RelinkOrders();
    speed_ = speed;
    savedHomeIndex_ = homeIndex;
    savedLocationIndex_ = location;
    maxRange_ = maxRange;
    rangeLeft_ = rangeLeft;
    autoEngage_ = autoEngage;
    arrivalAction_ = arrival;
    escaped_ = 0;
    return stream;
}

// Second step of loading, once the sectors exist: the saved indices become the home sector and the
// sector the fleet stands in. Negative indices were already refused by Read.
void Fleet::ResolveIds(Universe& universe) {
    UniverseObject::ResolveIds(universe);
    if (savedHomeIndex_ >= universe.GetSectorCount()) {
        throw FormatException::OutOfBounds("fleet", "home sector", savedHomeIndex_, 0, universe.GetSectorCount() - 1);
    }
    if (savedLocationIndex_ >= universe.GetSectorCount()) {
        throw FormatException::OutOfBounds("fleet", "sector", savedLocationIndex_, 0, universe.GetSectorCount() - 1);
    }
    homeSector_ = universe.GetSector(savedHomeIndex_);
    // Ids are unique: a loaded fleet must not take the id of an object already there.
    if (universe.FindObject(GetId())) {
        throw FormatException::Refused("fleet id " + std::to_string(GetId()) + ", which another object has");
    }
    // Linked only after the id test, which would otherwise come upon this fleet itself.
    if (Sector* sector = universe.GetSector(savedLocationIndex_)) sector->LinkFleet(this);
}

// A separate step after ResolveIds, because an order may target another fleet, which must be
// linked into its sector before its id can be found.
void Fleet::ResolveOrders(Universe& universe) {
    for (const auto& order : orders_) order->ResolveIds(universe);
}
