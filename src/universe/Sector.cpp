// Sectors: contents, hit tests, exploration, supply and their record.
#include "universe/Sector.h"

#include <algorithm>
#include <string>
#include <utility>

#include "foundation/FormatException.h"
#include "foundation/Geometry.h"
#include "foundation/Report.h"
#include "foundation/Stream.h"
#include "universe/Course.h"
#include "universe/CourseNode.h"
#include "universe/Fleet.h"
#include "universe/OwnerRoster.h"
#include "universe/Planet.h"
#include "universe/Universe.h"
#include "universe/UniverseOwner.h"
#include "universe/Wormhole.h"

namespace {

// Treaty types and levels the sector asks about.
constexpr int32_t kTreatyPeace = 1;
constexpr int32_t kTreatySupply = 2;
constexpr int32_t kTreatySharedCharts = 6;
// Serves both as the state written by SetTreaty and as the one GetTreatyState is compared with.
constexpr int32_t kInForce = 1;
// Lies above the levels 0 to 6 tested below, so a player not yet met counts as neither hostile,
// peaceful nor allied.
constexpr int32_t kNoContact = 200;

// Starting bound of the nearest-object search; a candidate has to be strictly closer than this to
// be picked.
constexpr int32_t kFarAway = 0xFFFFF;

// Whole units only, so objects at 3.2 and 3.9 both count as 3 and the tie is settled by the
// caller's search order.
int32_t TruncatedDistance(const UniverseObject& object, const Point& point) {
    return static_cast<int32_t>(GetDistance(object.GetPosition(), point));
}

bool Holds(const UniverseObject& object, const Point& point) { return object.GetBounds().ContainsPoint(point); }

}  // namespace

Sector::Sector() = default;

Sector::~Sector() {
    // Fleets and markers are held by bare pointer and not deleted here, so they have to be removed
    // before the sector goes.
    ORV_ASSERT(firstFleet_ == nullptr);
    ORV_ASSERT(markers_.empty());
    if (universe_) {
        // Has to run while the planets and wormholes still exist, because the walk dereferences
        // each of them.
        ForEachObject([this](UniverseObject& object) { Unregister(&object); });
    }
    // Wormholes go first, then planets, and the star last (member order).
    wormholes_.clear();
    planets_.clear();
}

void Sector::Register(UniverseObject* object) {
    // Does nothing while the sector belongs to no universe, so contents can be added either way.
    if (universe_) universe_->RegisterObject(object, this);
}

void Sector::Unregister(UniverseObject* object) {
    if (universe_) universe_->UnregisterObject(object);
}

void Sector::ForEachObject(const std::function<void(UniverseObject&)>& visit) const {
    // The visitor gets a mutable star although the walk is const. It must not add or remove
    // contents: the loops run over the live containers, and a fleet's next link is read after its
    // visit.
    visit(const_cast<Star&>(star_));
    for (const auto& planet : planets_) visit(*planet);
    for (const auto& wormhole : wormholes_) visit(*wormhole);
    for (Fleet* fleet = firstFleet_; fleet; fleet = fleet->GetNextInSector()) visit(*fleet);
    for (UniverseObject* marker : markers_) visit(*marker);
}

// Planets ------------------------------------------------------------------------------------

void Sector::RelinkPlanets() {
    // Rebuilds the planets' next links from the vector order, ending in null. Each change to
    // planets_ must be followed by this, or a link could skip a planet or point at a deleted one.
    for (size_t i = 0; i < planets_.size(); ++i) {
        planets_[i]->SetNext(i + 1 < planets_.size() ? planets_[i + 1].get() : nullptr);
    }
}

// Puts the planet at the front, ahead of those already there; AppendPlanet is the one that keeps
// the order of arrival.
Planet& Sector::AddPlanet(std::unique_ptr<Planet> planet) {
    // Taken before the move, after which the unique_ptr parameter is empty.
    Planet& added = *planet;
    planets_.insert(planets_.begin(), std::move(planet));
    RelinkPlanets();
    Register(&added);
    return added;
}

// Used by Read, so that planets keep the order they had in the record.
Planet& Sector::AppendPlanet(std::unique_ptr<Planet> planet) {
    Planet& added = *planet;
    planets_.push_back(std::move(planet));
    RelinkPlanets();
    Register(&added);
    return added;
}

void Sector::RemovePlanet(Planet* planet) {
    if (!planet || planets_.empty()) return;
    // The colony should be detached beforehand, since its planet is destroyed when this call
    // returns.
    ORV_ASSERT(planet->GetColony() == nullptr);
    auto found = std::find_if(planets_.begin(), planets_.end(), [planet](const auto& p) { return p.get() == planet; });
    if (found == planets_.end()) return;
    Unregister(planet);
    // Keeps the planet alive past the erase, until its neighbour's next link has been rebuilt; it
    // is destroyed at the end of the function.
    std::unique_ptr<Planet> gone = std::move(*found);
    planets_.erase(found);
    RelinkPlanets();
}

// Wormholes ----------------------------------------------------------------------------------

void Sector::CreateWormholes(int32_t count) {
    ORV_ASSERT(count >= 0 && count <= kMaxWormholes);
    count = std::clamp(count, 0, kMaxWormholes);
    // Any earlier wormholes are replaced, not added to; they leave the universe while their
    // pointers are still valid.
    for (const auto& wormhole : wormholes_) Unregister(wormhole.get());
    wormholes_.clear();
    wormholes_.reserve(count);
    for (int32_t i = 0; i < count; ++i) {
        wormholes_.push_back(std::make_unique<Wormhole>());
        // The sector is set before registering, so the wormhole already knows where it stands when
        // the universe receives it.
        wormholes_.back()->SetSector(this);
        Register(wormholes_.back().get());
    }
}

Wormhole* Sector::GetWormhole(int32_t index) const {
    ORV_ASSERT(index >= 0 && index < GetWormholeCount());
    if (index < 0 || index >= GetWormholeCount()) return nullptr;
    return wormholes_[index].get();
}

Wormhole* Sector::FindWormholeTo(const Sector& other) const {
    for (const auto& wormhole : wormholes_) {
        // An unlinked wormhole is expected to have no twin sector and so matches nothing; the
        // first match is returned.
        if (wormhole->GetTwinSector() == &other) return wormhole.get();
    }
    return nullptr;
}

void Sector::LinkWormhole(int32_t index, Sector& other) {
    // At most one link is made between two sectors by this route: a second request, even with
    // another index, changes nothing.
    if (FindWormholeTo(other)) return;
    Wormhole* own = GetWormhole(index);
    if (!own) return;
    // Searches the other sector for its first wormhole without a twin; the caller chooses only
    // this side's index.
    Wormhole* free = nullptr;
    for (const auto& wormhole : other.wormholes_) {
        if (!wormhole->GetTwin()) {
            free = wormhole.get();
            break;
        }
    }
    ORV_ASSERT(free);
    // The second test matters when a sector is linked to itself, where the free wormhole found may
    // be the very one being linked.
    if (!free || free == own) return;
    // Both ends are set, so the passage can be followed from either sector.
    own->Link(free);
    free->Link(own);
}

// Fleets and markers -------------------------------------------------------------------------

void Sector::LinkFleet(Fleet* fleet) {
    if (!fleet) return;
    // New fleets go to the head of the list, so walks meet the latest arrival first. This only
    // links and registers; supply, exploration and the owner's notice belong to AddFleet.
    fleet->SetNextInSector(firstFleet_);
    firstFleet_ = fleet;
    Register(fleet);
}

void Sector::AddFleet(Fleet* fleet) {
    if (!fleet) return;
    LinkFleet(fleet);
    UniverseOwner* owner = fleet->GetOwner();
    // A fleet without an owner stays linked, but nothing is refuelled, explored or announced for
    // it.
    if (!owner) return;
    if (HasSupply(*owner)) fleet->RefillRange();
    Explore(*owner);
    // Told last, when the fleet is linked and the sector is already marked as explored for its
    // owner.
    owner->OnFleetEnteredSector(*fleet);
}

void Sector::RemoveFleet(Fleet* fleet) {
    if (!fleet || !firstFleet_) return;
    if (firstFleet_ == fleet) {
        firstFleet_ = fleet->GetNextInSector();
    } else {
        // The list is singly linked, so the fleet's predecessor has to be found by walking from
        // the head.
        Fleet* before = firstFleet_;
        while (before->GetNextInSector() && before->GetNextInSector() != fleet) before = before->GetNextInSector();
        // The fleet is not in this sector: leave before anything is unregistered or announced.
        if (before->GetNextInSector() != fleet) return;
        before->SetNextInSector(fleet->GetNextInSector());
    }
    // Clears the link so that the fleet carries no pointer into this sector's list when it joins
    // another.
    fleet->SetNextInSector(nullptr);
    Unregister(fleet);
    if (UniverseOwner* owner = fleet->GetOwner()) owner->OnFleetLeftSector(*fleet);
    // Runs for fleets without an owner as well, after the fleet has left the list.
    fleet->ReleasePursuers();
}

void Sector::AddCombatMarker(UniverseObject* marker) {
    if (!marker) return;
    markers_.insert(markers_.begin(), marker);
    Register(marker);
}

void Sector::RemoveCombatMarker(UniverseObject* marker) {
    auto found = std::find(markers_.begin(), markers_.end(), marker);
    if (found == markers_.end()) return;
    // Unregistered first, then dropped from the list; the marker itself is not deleted here.
    Unregister(marker);
    markers_.erase(found);
}

// Hit tests ----------------------------------------------------------------------------------

Fleet* Sector::FindFleetAt(const Point& point) const {
    Fleet* best = nullptr;
    int32_t bestDistance = 0;
    for (Fleet* fleet = firstFleet_; fleet; fleet = fleet->GetNextInSector()) {
        if (!Holds(*fleet, point)) continue;
        int32_t distance = TruncatedDistance(*fleet, point);
        // Strictly less, so of two fleets at the same whole distance the one nearer the head of
        // the list wins, which is the later arrival.
        if (!best || distance < bestDistance) {
            best = fleet;
            bestDistance = distance;
        }
    }
    return best;
}

Planet* Sector::FindPlanetAt(const Point& point) const {
    Planet* best = nullptr;
    int32_t bestDistance = 0;
    for (const auto& planet : planets_) {
        if (!Holds(*planet, point)) continue;
        int32_t distance = TruncatedDistance(*planet, point);
        if (!best || distance < bestDistance) {
            best = planet.get();
            bestDistance = distance;
        }
    }
    return best;
}

Wormhole* Sector::FindWormholeAt(const Point& point) const {
    for (const auto& wormhole : wormholes_) {
        // Unlike fleets and planets, the first wormhole whose bounds hold the point is taken,
        // without comparing distances.
        if (Holds(*wormhole, point)) return wormhole.get();
    }
    return nullptr;
}

Star* Sector::FindStarAt(const Point& point) { return Holds(star_, point) ? &star_ : nullptr; }

UniverseObject* Sector::FindCombatMarkerAt(const Point& point) const {
    for (UniverseObject* marker : markers_) {
        if (Holds(*marker, point)) return marker;
    }
    return nullptr;
}

Combat* Sector::FindCombatAt(const Point& point) const {
    // Only the first marker at the point is asked; if it has no combat, markers behind it are not
    // tried.
    UniverseObject* marker = FindCombatMarkerAt(point);
    return marker ? marker->GetCombat() : nullptr;
}

UniverseObject* Sector::FindObjectAt(const Point& point) {
    // The order settles ties: a fleet at 3.9 and a planet at 3.2 both measure 3, and the fleet
    // wins because it comes first.
    UniverseObject* candidates[] = {FindFleetAt(point), FindPlanetAt(point), FindWormholeAt(point),
                                    FindStarAt(point), FindCombatMarkerAt(point)};
    UniverseObject* best = nullptr;
    int32_t bestDistance = kFarAway;
    for (UniverseObject* candidate : candidates) {
        if (!candidate) continue;
        int32_t distance = TruncatedDistance(*candidate, point);
        // Compares positions of each kind's single best hit, so a planet at 2 beats a fleet at 5.
        if (distance < bestDistance) {
            best = candidate;
            bestDistance = distance;
        }
    }
    return best;
}

// Lists all objects under the point instead of one. The owner's fleets outside combat come first,
// whatever their distance; the rest follow by distance, then by kind.
std::vector<UniverseObject*> Sector::FindObjectsAt(const Point& point, const UniverseOwner* owner) {
    struct Found {
        UniverseObject* object;
        int32_t rank;  // 0 the owner's fleet, then 1 for anything else
        int32_t distance;
        int32_t kind;
    };
    std::vector<Found> found;
    auto add = [&](UniverseObject& object, int32_t kind) {
        if (!Holds(object, point)) return;
        // The cast relies on kind 0 being passed for fleets alone, as the calls below do.
        const auto* fleet = kind == 0 ? static_cast<const Fleet*>(&object) : nullptr;
        // With a null owner no fleet counts as own, and a fleet in combat sorts among everything
        // else.
        const bool own = fleet && owner && fleet->GetOwner() == owner && !fleet->InCombat();
        found.push_back({&object, own ? 0 : 1, TruncatedDistance(object, point), kind});
    };
    for (Fleet* fleet = firstFleet_; fleet; fleet = fleet->GetNextInSector()) add(*fleet, 0);
    for (const auto& planet : planets_) add(*planet, 1);
    for (const auto& wormhole : wormholes_) add(*wormhole, 2);
    add(star_, 3);
    for (UniverseObject* marker : markers_) add(*marker, 4);
    // An own fleet at distance 9 precedes a planet at 2; at equal rank and distance a planet, kind
    // 1, precedes the star, kind 3. Full ties keep the order in which they were added.
    std::stable_sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        if (a.rank != b.rank) return a.rank < b.rank;
        if (a.distance != b.distance) return a.distance < b.distance;
        return a.kind < b.kind;
    });
    std::vector<UniverseObject*> objects;
    objects.reserve(found.size());
    for (const Found& each : found) objects.push_back(each.object);
    return objects;
}

// The pointer is only compared, not followed, so asking does not depend on what it points at.
bool Sector::Contains(const UniverseObject* object) const {
    if (!object) return false;
    if (object == &star_) return true;
    for (const auto& planet : planets_) {
        if (planet.get() == object) return true;
    }
    for (const auto& wormhole : wormholes_) {
        if (wormhole.get() == object) return true;
    }
    for (Fleet* fleet = firstFleet_; fleet; fleet = fleet->GetNextInSector()) {
        if (fleet == object) return true;
    }
    return std::find(markers_.begin(), markers_.end(), object) != markers_.end();
}

// Exploration --------------------------------------------------------------------------------

bool Sector::IsExploredBy(int32_t playerIndex) const {
    ORV_ASSERT(playerIndex >= 0 && playerIndex < kMaxPlayers);
    if (playerIndex < 0 || playerIndex >= kMaxPlayers) return false;
    return explored_[playerIndex] != 0;
}

void Sector::SetExplored(int32_t playerIndex, int32_t value) {
    ORV_ASSERT(playerIndex >= 0 && playerIndex < kMaxPlayers);
    ORV_ASSERT(value == 0 || value == 1);
    if (playerIndex < 0 || playerIndex >= kMaxPlayers || (value != 0 && value != 1)) return;
    // Setting the value already held ends here, so the owner is not notified again.
    if (explored_[playerIndex] == value) return;
    explored_[playerIndex] = value;
    if (UniverseOwner* owner = GetOwnerByIndex(playerIndex)) owner->OnSectorExplored(*this);
}

bool Sector::MarkExplored(UniverseOwner& owner) {
    int32_t index = owner.GetIndex();
    // The return value tells Explore whether the flag was new; an index out of range reads as
    // unexplored here and is then ignored by SetExplored.
    if (IsExploredBy(index)) return false;
    SetExplored(index, 1);
    int32_t count = CountOwners();
    for (int32_t i = 0; i < count; ++i) {
        UniverseOwner* other = GetOwnerByIndex(i);
        // Contact is made only with players who have explored this sector too, so two players meet
        // when the second of them arrives.
        if (!other || other == &owner || !IsExploredBy(i)) continue;
        if (owner.TreatyLevelWith(other->GetIndex()) != kNoContact) continue;
        // Peace is written on both sides before either player hears of the contact, so their
        // handlers find the treaty in place.
        other->SetTreaty(index, kTreatyPeace, kInForce);
        owner.SetTreaty(other->GetIndex(), kTreatyPeace, kInForce);
        owner.OnFirstContact();
        other->OnFirstContact();
    }
    return true;
}

void Sector::Explore(UniverseOwner& owner) {
    // A sector already known is not passed on again, so a chart treaty signed later does not share
    // it through this call.
    if (!MarkExplored(owner)) return;
    int32_t count = CountOwners();
    for (int32_t i = 0; i < count; ++i) {
        UniverseOwner* other = GetOwnerByIndex(i);
        if (!other || other == &owner) continue;
        // The recursion ends: a flag is set only once.
        if (owner.GetTreatyState(other->GetIndex(), kTreatySharedCharts) == kInForce) Explore(*other);
    }
}

// Supply and colonies ------------------------------------------------------------------------

bool Sector::HasColonyOf(const UniverseOwner& owner) const {
    for (const auto& planet : planets_) {
        // Uses the owner kept in the planet, so no colony is asked.
        if (planet->GetOwner() == &owner) return true;
    }
    return false;
}

bool Sector::HasSupply(const UniverseOwner& owner) const {
    // Asked for every jump of every route check: the few settlers of the sector are looked at,
    // not every owner of the game.
    for (const auto& planet : planets_) {
        const UniverseOwner* settler = planet->GetOwner();
        if (!settler) continue;
        if (settler == &owner) return true;
        // A partner in a supply treaty, one of the game's owners.
        const int32_t index = settler->GetIndex();
        // The range test comes first, then the roster must hold this very owner at that index;
        // only then is the index used to look up the treaty.
        if (index >= 0 && index < CountOwners() && GetOwnerByIndex(index) == settler &&
            owner.GetTreatyState(index, kTreatySupply) == kInForce) {
            return true;
        }
    }
    return false;
}

bool Sector::HasColonyFleetOf(const UniverseOwner& owner) const {
    for (Fleet* fleet = firstFleet_; fleet; fleet = fleet->GetNextInSector()) {
        // A fleet of the owner without colony ships does not count.
        if (fleet->GetOwner() == &owner && fleet->CountColonyShips() > 0) return true;
    }
    return false;
}

// Galaxy-map state ---------------------------------------------------------------------------

int32_t Sector::GetMapIcon() const {
    UniverseOwner* local = GetLocalOwner();
    // The plain icon 20000 stands for an unexplored sector and for having no local player, so
    // colonies there are not given away.
    if (!local || !IsExploredBy(local->GetIndex())) return 20000;
    int32_t base = 10;
    int32_t relation = 0;
    for (const auto& planet : planets_) {
        UniverseOwner* owner = planet->GetOwner();
        if (!owner) continue;
        if (owner == local) {
            // An own colony raises the base but leaves the relation to the other planets, so both
            // show in one icon.
            base = 20;
            continue;
        }
        int32_t level = owner->TreatyLevelWith(local->GetIndex());
        // Lower levels are worse and the worst relation wins: 0 or less gives 3, levels 1 to 3
        // give 2, levels 4 to 6 give 1, and no contact adds nothing.
        if (level <= 0) relation = std::max(relation, 3);
        else if (level <= 3) relation = std::max(relation, 2);
        else if (level <= 6) relation = std::max(relation, 1);
    }
    // An explored sector without colonies gives 20010; an own colony beside a hostile one gives
    // 20023.
    return 20000 + base + relation;
}

bool Sector::HasOwnFleet() const {
    UniverseOwner* local = GetLocalOwner();
    // Until the sector is explored the answer is no, even if a fleet of the local player is
    // listed.
    if (!local || !IsExploredBy(local->GetIndex())) return false;
    for (Fleet* fleet = firstFleet_; fleet; fleet = fleet->GetNextInSector()) {
        if (fleet->GetOwner() == local) return true;
    }
    return false;
}

bool Sector::HasForeignFleetAtLevel(int32_t low, int32_t high) const {
    UniverseOwner* local = GetLocalOwner();
    if (!local || !IsExploredBy(local->GetIndex())) return false;
    for (Fleet* fleet = firstFleet_; fleet; fleet = fleet->GetNextInSector()) {
        UniverseOwner* owner = fleet->GetOwner();
        if (!owner || owner == local) continue;
        // Both ends of the range are included, and the level is seen from the local player's side.
        int32_t level = local->TreatyLevelWith(owner->GetIndex());
        if (level >= low && level <= high) return true;
    }
    return false;
}

// The three ranges of this and the next two queries do not overlap, but a sector may answer yes to
// several when different fleets are present.
bool Sector::HasAlliedFleet() const { return HasForeignFleetAtLevel(4, 6); }
bool Sector::HasPeacefulFleet() const { return HasForeignFleetAtLevel(1, 3); }
bool Sector::HasHostileFleet() const { return HasForeignFleetAtLevel(INT32_MIN, 0); }

// Auto-engagement ----------------------------------------------------------------------------

void Sector::Turn() {
    // Planets move before any fleet acts, so fleets work with this turn's planet positions.
    for (auto& planet : planets_) planet->UpdateOrbit();
    // The walk goes over the fleets present at its start, found again by id before each is
    // handled: a turn may delete fleets other than its own (an owner eliminated when its last
    // fleet is disbanded loses the rest) or send them away, and those are skipped.
    // The list's room is borrowed from the last turn and handed back at the end.
    std::vector<int32_t> ids = std::move(turnFleetIds_);
    ids.clear();
    for (Fleet* fleet = firstFleet_; fleet; fleet = fleet->GetNextInSector()) ids.push_back(fleet->GetId());
    for (int32_t id : ids) {
        Fleet* fleet = firstFleet_;
        while (fleet && fleet->GetId() != id) fleet = fleet->GetNextInSector();
        if (!fleet) continue;
        UniverseOwner* owner = fleet->GetOwner();
        // Tested ahead of combat and orders: an empty fleet goes at once if its owner wants that,
        // otherwise it is handled like any other.
        if (fleet->CountShips() == 0 && owner && owner->GetDisbandEmptyFleets()) {
            owner->DeleteFleet(*fleet);
        } else if (!fleet->InCombat()) {
            // Engaging comes before moving, so an order appended here is already in place when the
            // fleet moves this turn.
            AutoEngage(*fleet);
            fleet->Move();
        }
    }
    // Returns the vector with its capacity, so later turns need not allocate unless more fleets
    // are present.
    turnFleetIds_ = std::move(ids);
    // A marker may go while it steps, when its battle ends.
    std::vector<UniverseObject*> markers = markers_;
    // Walks the copy, since RemoveCombatMarker erasing from markers_ would invalidate a walk over
    // the member itself.
    for (UniverseObject* marker : markers) marker->UpdateOrbit();
}

void Sector::AutoEngage(Fleet& fleet) {
    // A fleet that still has an order is left to it; a new target is sought only once its order
    // list is empty.
    if (!fleet.GetAutoEngage() || fleet.GetFirstOrder() || fleet.InCombat()) return;
    // Checked only for a fleet that engages: most fleets of every tick do not.
    ORV_ASSERT(Contains(&fleet));
    UniverseOwner* owner = fleet.GetOwner();
    if (!owner) return;
    UniverseObject* target = nullptr;
    // Takes the first hostile fleet in list order, not the nearest; treaty level 0 or less counts
    // as hostile, so players not yet met are left alone.
    for (Fleet* other = firstFleet_; other && !target; other = other->GetNextInSector()) {
        UniverseOwner* otherOwner = other->GetOwner();
        if (other != &fleet && otherOwner && otherOwner != owner && owner->TreatyLevelWith(otherOwner->GetIndex()) <= 0) {
            target = other;
        }
    }
    // Colonies are considered only when no hostile fleet was found, because the loop does not
    // start once a target is set.
    for (size_t i = 0; i < planets_.size() && !target; ++i) {
        UniverseOwner* colonyOwner = planets_[i]->GetOwner();
        if (colonyOwner && colonyOwner != owner && owner->TreatyLevelWith(colonyOwner->GetIndex()) <= 0) {
            target = planets_[i].get();
        }
    }
    if (!target) return;
    // Appending clears the flag; an engaging fleet keeps it.
    fleet.AppendOrder(std::make_unique<CourseNode>(Course(target)));
    fleet.SetAutoEngage(1);
}

// Record -------------------------------------------------------------------------------------

Stream& Sector::Write(Stream& stream) const {
    // Fleets and combat markers are not written here; the record covers the map place, star,
    // planets, wormholes, exploration flags and index.
    stream.WriteInt(mapBox_.left).WriteInt(mapBox_.top).WriteInt(mapBox_.right).WriteInt(mapBox_.bottom);
    stream.WriteInt(mapPosition_.x).WriteInt(mapPosition_.y);
    star_.Write(stream);
    // Each count precedes its entries, since Read has to know how many objects to create.
    stream.WriteInt(CountPlanets());
    for (const auto& planet : planets_) planet->Write(stream);
    stream.WriteInt(GetWormholeCount());
    for (const auto& wormhole : wormholes_) wormhole->Write(stream);
    for (int32_t flag : explored_) stream.WriteInt(flag);
    stream.WriteInt(index_);
    WriteEndMarker(stream);
    return stream;
}

Stream& Sector::Read(Stream& stream) {
    // The sector must be fresh, because planets read here are appended to whatever it already
    // holds.
    ORV_ASSERT(planets_.empty() && wormholes_.empty() && !firstFleet_);
    stream.ReadInt(mapBox_.left).ReadInt(mapBox_.top).ReadInt(mapBox_.right).ReadInt(mapBox_.bottom);
    stream.ReadInt(mapPosition_.x).ReadInt(mapPosition_.y);
    // Taken out of the universe during the read and registered again afterwards, with the state
    // the record gave it.
    Unregister(&star_);
    star_.Read(stream);
    Register(&star_);
    int32_t planetCount = stream.ReadCount(kMaxPlanets, 1, "sector", "planet count");
    for (int32_t i = 0; i < planetCount; ++i) {
        // Each planet makes its 55 draws before it reads its record.
        auto planet = std::make_unique<Planet>();
        // Read before it is appended, so a planet whose record is refused never enters the sector
        // or the universe.
        planet->Read(stream);
        AppendPlanet(std::move(planet));
    }
    int32_t wormholeCount = stream.ReadCount(kMaxWormholes, 1, "sector", "wormhole count");
    // Creates and registers the wormholes first; each is then unregistered, filled from its record
    // and registered again.
    CreateWormholes(wormholeCount);
    for (const auto& wormhole : wormholes_) {
        Unregister(wormhole.get());
        wormhole->Read(stream);
        wormhole->SetSector(this);
        Register(wormhole.get());
    }
    for (int32_t& flag : explored_) {
        stream.ReadInt(flag);
        // Only 0 and 1 are accepted, because SetExplored compares exact values while IsExploredBy
        // takes any nonzero flag as explored.
        if (flag != 0 && flag != 1) throw FormatException::OutOfBounds("sector", "explored flag", flag, 0, 1);
    }
    stream.ReadInt(index_);
    ReadEndMarker(stream);
    return stream;
}

// To be called after Read, when the objects that the stored ids refer to can be looked up in the
// universe.
void Sector::ResolveIds(Universe& universe) {
    star_.ResolveIds(universe);
    for (const auto& planet : planets_) planet->ResolveIds(universe);
    for (const auto& wormhole : wormholes_) {
        wormhole->ResolveIds(universe);
        // Checked after resolving: a wormhole that then reports another sector as its own makes
        // the load fail instead of leaving the map inconsistent.
        if (wormhole->GetSector() != this) {
            throw FormatException::Refused("wormhole " + std::to_string(wormhole->GetId()) + " of sector " +
                                           std::to_string(index_) + " leads from another sector");
        }
    }
}
