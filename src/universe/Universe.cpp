// The galaxy's record, its id lookups, the jump grid and the route search.
#include "universe/Universe.h"

#include <algorithm>
#include <queue>
#include <string>

#include "foundation/FormatException.h"
#include "foundation/Geometry.h"
#include "foundation/Report.h"
#include "foundation/Stream.h"
#include "universe/Fleet.h"
#include "universe/OwnerRoster.h"
#include "universe/Planet.h"
#include "universe/Sector.h"
#include "universe/Ship.h"
#include "universe/Star.h"
#include "universe/UniverseOwner.h"
#include "universe/Wormhole.h"

namespace {

// Holds the galaxy as a list of sectors plus raw pointers into it: an id map, the sector on show
// and the selection. Whatever replaces the sectors must first drop those pointers. Jump distances
// come from a breadth-first search over the wormholes and are kept in a grid that is saved with
// the galaxy, and CanReach uses them to test a route against a fleet's range. Loading takes steps
// in order: Read rebuilds sectors and id map, then ResolveSectorIds and ResolveSelection turn
// saved ids into pointers.
Universe* gUniverse = nullptr;

// The same -1 pads a Path, so GetJumpDistance tests route entries against this constant too; the
// two values have to stay equal.
constexpr int32_t kNotWorkedOut = -1;
// What GetJumpDistance answers for a sector no chain of wormholes reaches (never cached).
constexpr int32_t kNoRoute = 9999;
// FindNearestSector counts only sectors nearer than this.
constexpr int32_t kPickRadius = 40;

}  // namespace

Universe* GetUniverse() { return gUniverse; }
void SetCurrentUniverse(Universe* universe) { gUniverse = universe; }

// jumps_ has no initialiser of its own, so without this call the grid would start with
// indeterminate values that look like cached distances.
Universe::Universe() { ClearJumpDistances(); }

// The pointers into the sectors go first, and each sector is given a null universe before it is
// destroyed, so that its teardown does not work on a half-dismantled galaxy.
Universe::~Universe() {
    current_ = nullptr;
    selected_ = nullptr;
    objects_.clear();
    for (const auto& sector : sectors_) sector->SetUniverse(nullptr);
    sectors_.clear();
    // A universe that was not the installed one leaves the global pointer alone when it goes.
    if (gUniverse == this) gUniverse = nullptr;
}

void Universe::ClearJumpDistances() {
    // The whole 100 by 100 grid is reset, not just the part in use, because Read refuses any entry
    // beyond the sector count that is not -1.
    for (auto& row : jumps_) row.fill(kNotWorkedOut);
}

// Sectors ------------------------------------------------------------------------------------

void Universe::SetSectorCount(int32_t count) {
    ORV_ASSERT(count >= 0 && count <= kMaxSectors);
    count = std::clamp(count, 0, kMaxSectors);
    // Both pointers and the id map refer to objects owned by the old sectors, so they are dropped
    // before those are destroyed. The jump grid is not touched here; a caller that reshapes the
    // galaxy clears it itself, as UniverseCreator::Create does.
    current_ = nullptr;
    selected_ = nullptr;
    objects_.clear();
    for (const auto& sector : sectors_) sector->SetUniverse(nullptr);
    sectors_.clear();
    for (int32_t i = 0; i < count; ++i) {
        auto sector = std::make_unique<Sector>();
        sector->SetIndex(i);
        sector->SetUniverse(this);
        // The star comes with its sector and is not added later like a planet, so its id is
        // entered here.
        RegisterObject(&sector->GetStar(), sector.get());
        sectors_.push_back(std::move(sector));
    }
}

Sector* Universe::GetSector(int32_t index) const {
    ORV_ASSERT(index >= 0 && index < GetSectorCount());
    if (index < 0 || index >= GetSectorCount()) return nullptr;
    return sectors_[index].get();
}

// The pointer changes before the local owner is told, so the owner already sees the new sector
// when it reacts. Null is refused; code that wants no current sector sets current_ directly.
void Universe::SetCurrentSector(Sector* sector) {
    ORV_ASSERT(sector);
    if (!sector) return;
    current_ = sector;
    if (UniverseOwner* local = GetLocalOwner()) local->OnCurrentSectorChanged();
}

void Universe::SetSelectedObject(UniverseObject* object) {
    ORV_ASSERT(object);
    if (!object) return;
    selected_ = object;
    if (UniverseOwner* local = GetLocalOwner()) local->OnSelectionChanged();
}

void Universe::OnObjectRemoved(UniverseObject* object) {
    if (!object || object != selected_) return;
    ORV_ASSERT(current_);
    // If the star itself is going, falling back to it would select the object being removed, so
    // the selection becomes null instead.
    if (current_ && object != &current_->GetStar()) {
        SetSelectedObject(&current_->GetStar());
    } else {
        selected_ = nullptr;
    }
}

// Lookups ------------------------------------------------------------------------------------

void Universe::RegisterObject(UniverseObject* object, Sector* sector) {
    if (!object) return;
    auto [it, added] = objects_.try_emplace(object->GetId(), Entry{object, sector});
    // Ids are unique; a second object with a taken id would hide the first.
    ORV_ASSERT(added || it->second.object == object);
    // Registering the same object again moves it: an object entered under sector 3 and then under
    // sector 5 is found in sector 5. An object whose id is already taken changes nothing.
    if (it->second.object == object) it->second.sector = sector;
}

// The pointer is compared as well as the id, so an object that was refused because its id was
// taken cannot erase the entry of the object holding that id.
void Universe::UnregisterObject(UniverseObject* object) {
    if (!object) return;
    auto found = objects_.find(object->GetId());
    if (found != objects_.end() && found->second.object == object) objects_.erase(found);
}

// Works on sectors that need not belong to a universe yet, which lets Read find a repeated id
// while the old galaxy is still whole.
std::unordered_map<int32_t, Universe::Entry> Universe::MapObjects(const std::vector<std::unique_ptr<Sector>>& sectors) {
    std::unordered_map<int32_t, Entry> objects;
    for (const auto& sector : sectors) {
        Sector* owner = sector.get();
        sector->ForEachObject([&objects, owner](UniverseObject& object) {
            if (!objects.try_emplace(object.GetId(), Entry{&object, owner}).second) {
                throw FormatException::Refused("universe object id " + std::to_string(object.GetId()) +
                                               ", which another object has");
            }
        });
    }
    return objects;
}

UniverseObject* Universe::FindObject(int32_t id) const {
    auto found = objects_.find(id);
    return found == objects_.end() ? nullptr : found->second.object;
}

int32_t Universe::GetHighestObjectId() const {
    int32_t highest = 0;
    for (const auto& [id, entry] : objects_) highest = std::max(highest, id);
    return highest;
}

void Universe::CollectObjectIds(std::vector<int32_t>& ids) const {
    for (const auto& [id, entry] : objects_) ids.push_back(id);
}

Fleet* Universe::FindFleet(int32_t id) const {
    UniverseObject* object = FindObject(id);
    // The kind test comes before the static_cast, which does no checking of its own; a planet's id
    // passed here gives null.
    return object && object->IsFleet() ? static_cast<Fleet*>(object) : nullptr;
}

Planet* Universe::FindPlanet(int32_t id) const {
    UniverseObject* object = FindObject(id);
    return object && object->IsPlanet() ? static_cast<Planet*>(object) : nullptr;
}

Wormhole* Universe::FindWormhole(int32_t id) const {
    UniverseObject* object = FindObject(id);
    return object && object->IsWormhole() ? static_cast<Wormhole*>(object) : nullptr;
}

Star* Universe::FindStar(int32_t id) const {
    UniverseObject* object = FindObject(id);
    return object && object->IsStar() ? static_cast<Star*>(object) : nullptr;
}

Sector* Universe::FindSectorOf(const UniverseObject* object) const {
    if (!object) return nullptr;
    auto found = objects_.find(object->GetId());
    // Finding the id is not enough: the entry must be this very object, so one that is
    // unregistered but shares an id gets null.
    if (found == objects_.end() || found->second.object != object) return nullptr;
    return found->second.sector;
}

Fleet* Universe::FindFleetOfShip(int32_t shipId) const {
    // A fleet links every ship it takes in back to itself.
    Ship* ship = FindShip(shipId);
    return ship ? ship->GetFleet() : nullptr;
}

// Ships have no entries in the id map, so each call walks the sectors, their fleets and the
// fleets' ships until the id turns up.
Ship* Universe::FindShip(int32_t shipId) const {
    for (const auto& sector : sectors_) {
        for (Fleet* fleet = sector->GetFirstFleet(); fleet; fleet = fleet->GetNextInSector()) {
            for (Ship* ship = fleet->GetFirstShip(); ship; ship = ship->GetNext()) {
                if (ship->GetId() == shipId) return ship;
            }
        }
    }
    return nullptr;
}

Sector* Universe::FindNearestSector(const Point& mapPoint) const {
    Sector* best = nullptr;
    int32_t bestDistance = kPickRadius;
    for (const auto& sector : sectors_) {
        // Distances are cut to whole numbers: 39.9 counts as 39 and qualifies, 40 does not.
        // Sectors at the same whole distance go to the lower index, since a later one must be
        // strictly nearer.
        int32_t distance = static_cast<int32_t>(GetDistance(sector->GetMapPosition(), mapPoint));
        if (distance < bestDistance) {
            best = sector.get();
            bestDistance = distance;
        }
    }
    return best;
}

// Jumps and routes ---------------------------------------------------------------------------

int32_t Universe::GetJumpDistance(int32_t from, int32_t to) {
    int32_t count = GetSectorCount();
    ORV_ASSERT(from >= 0 && from < count && to >= 0 && to < count);
    if (from < 0 || from >= count || to < 0 || to >= count) return kNoRoute;
    if (jumps_[from][to] != kNotWorkedOut) return jumps_[from][to];
    Path path;
    FindRoute(*sectors_[from], *sectors_[to], path);
    // With nothing cached for an unreachable pair, each further question about it runs the search
    // again.
    if (path[0] == kNotWorkedOut) return kNoRoute;
    // The jumps are the sectors on the route less one; a route through all 100 sectors
    // has 99.
    int32_t jumps = 0;
    while (jumps + 1 < kMaxSectors && path[jumps + 1] != kNotWorkedOut) ++jumps;
    // One search fills both directions, which relies on each wormhole having a twin that leads
    // back.
    SetJumpDistance(from, to, jumps);
    SetJumpDistance(to, from, jumps);
    return jumps_[from][to];
}

void Universe::SetJumpDistance(int32_t from, int32_t to, int32_t jumps) {
    int32_t count = GetSectorCount();
    // These are the limits Read sets for a saved grid, so whatever is accepted here can be written
    // and loaded again. In 20 sectors a distance between two different ones is 1 to 19.
    bool valid = from >= 0 && from < count && to >= 0 && to < count && jumps >= 0 && jumps < count &&
                 (jumps == 0) == (from == to);
    ORV_ASSERT(valid);
    if (!valid) return;
    jumps_[from][to] = jumps;
}

void Universe::FindRoute(const Sector& from, const Sector& to, Path& path) const {
    // The padding is written before any return, so every failure leaves path[0] at -1, which
    // GetJumpDistance takes as no route.
    path.fill(-1);
    int32_t count = GetSectorCount();
    int32_t start = from.GetIndex();
    int32_t goal = to.GetIndex();
    if (start < 0 || start >= count || goal < 0 || goal >= count) return;
    std::array<bool, kMaxSectors> seen{};
    std::array<int32_t, kMaxSectors> parent;
    parent.fill(-1);
    std::queue<int32_t> queue;
    seen[start] = true;
    queue.push(start);
    // A sector's parent is fixed when it is first seen, so the search may stop at the goal:
    // the route is the same as after a search of the whole graph.
    while (!queue.empty() && !seen[goal]) {
        int32_t u = queue.front();
        queue.pop();
        const Sector& sector = *sectors_[u];
        for (int32_t w = 0; w < sector.GetWormholeCount(); ++w) {
            const Sector* next = sector.GetWormhole(w)->GetTwinSector();
            if (!next) continue;
            int32_t v = next->GetIndex();
            if (v < 0 || v >= count || seen[v]) continue;
            seen[v] = true;
            parent[v] = u;
            queue.push(v);
        }
    }
    if (!seen[goal]) return;  // no chain of wormholes leads there
    std::array<int32_t, kMaxSectors> reversed;
    int32_t length = 0;
    // From 4 by way of 7 to 2, the parents give 2, 7, 4 and stop at the start's -1; turned round,
    // the path is 4, 7, 2 and then padding. A sector is seen once at most, so the array cannot
    // overflow.
    for (int32_t at = goal; at != -1; at = parent[at]) reversed[length++] = at;
    for (int32_t i = 0; i < length; ++i) path[i] = reversed[length - 1 - i];
}

// Without an owner no sector counts as supplied. The index is not checked here; CanReach passes
// indices it has already bounded.
bool Universe::IsSupplied(int32_t sectorIndex, const UniverseOwner* owner) const {
    return owner && sectors_[sectorIndex]->HasSupply(*owner);
}

bool Universe::CanReach(const Sector& from, const Sector& to, const Path& path, const Fleet& fleet) {
    return CanReach(from, to, path, fleet.GetOwner(), fleet.GetRangeLeft(), fleet.GetMaxRange());
}

bool Universe::CanReach(const Sector& from, const Sector& to, const Path& path, const UniverseOwner* owner,
                        int32_t rangeLeft, int32_t maxRange) {
    int32_t count = GetSectorCount();
    if (path[0] != from.GetIndex()) return false;
    int32_t jumps = GetJumpDistance(from.GetIndex(), to.GetIndex());
    // The 9999 for no route is above any sector count, so an unreachable goal is turned down here
    // before the path is walked.
    if (jumps >= count) return false;
    int32_t left = rangeLeft;
    for (int32_t i = 1; i <= jumps; ++i) {
        int32_t next = path[i];
        if (next < 0 || next >= count) return false;
        if (IsSupplied(next, owner)) {
            left = maxRange;
            continue;
        }
        // A fleet with one jump left never enters unsupplied space: that is the game's rule.
        int32_t after = left - 1;
        // With a range of 3, a fleet enters one unsupplied sector with 2 left and a second with 1
        // left, but not a third. The second test catches a range already at 0.
        if (left == 1 || after < 0) return false;
        // It may go on only while it could still turn back to some supplied sector.
        bool supplyInReach = false;
        for (int32_t j = 0; j < count && !supplyInReach; ++j) {
            // Since next is itself unsupplied, the supply must lie in another sector. With 1 jump
            // left, that means a direct neighbour. The distances asked for here fill the cache,
            // which is why CanReach is not const.
            supplyInReach = GetJumpDistance(next, j) <= after && IsSupplied(j, owner);
        }
        if (!supplyInReach) return false;
        left = after;
    }
    return true;
}

// Record -------------------------------------------------------------------------------------

Stream& Universe::Write(Stream& stream) const {
    // The count is written here and again before the sectors. Read bounds this one and builds the
    // sectors from the second.
    stream.WriteInt(GetSectorCount());
    stream.WriteInt(reserved_.x).WriteInt(reserved_.y);
    for (const auto& row : jumps_) {
        for (int32_t jumps : row) stream.WriteInt(jumps);
    }
    stream.WriteInt(GetSectorCount());
    for (const auto& sector : sectors_) sector->Write(stream);
    ORV_ASSERT(current_);
    stream.WriteView(ViewField::kSystemShown, [this](Stream& out) { out.WriteInt(current_ ? current_->GetIndex() : -1); });
    ORV_ASSERT(selected_);
    // The selection is saved as an id, with -1 for none; ResolveSelection reads it back by the
    // same rule.
    stream.WriteView(ViewField::kObjectSelected,
                     [this](Stream& out) { out.WriteLong(selected_ ? selected_->GetId() : -1); });
    WriteEndMarker(stream);
    return stream;
}

Stream& Universe::Read(Stream& stream) {
    // Everything is read aside first, so a bad record leaves this universe as it was.
    int32_t count = 0;
    stream.ReadInt(count);
    if (count < 0 || count > kMaxSectors) throw FormatException::OutOfBounds("universe", "count", count, 0, kMaxSectors);
    Point reserved;
    stream.ReadInt(reserved.x).ReadInt(reserved.y);
    std::array<std::array<int32_t, kMaxSectors>, kMaxSectors> jumps;
    for (int32_t a = 0; a < kMaxSectors; ++a) {
        for (int32_t b = 0; b < kMaxSectors; ++b) {
            int32_t value = 0;
            stream.ReadInt(value);
            jumps[a][b] = value;
        }
    }
    int32_t sectorCount = stream.ReadCount(kMaxSectors, 1, "universe", "sector count");
    std::vector<std::unique_ptr<Sector>> sectors;
    for (int32_t i = 0; i < sectorCount; ++i) {
        auto sector = std::make_unique<Sector>();
        sector->Read(stream);
        // The jump grid and the routes use a sector's index as its place in the list, so the two
        // must agree.
        if (sector->GetIndex() != i) throw FormatException::OutOfBounds("sector", "index", sector->GetIndex(), i, i);
        sectors.push_back(std::move(sector));
    }
    int32_t currentIndex = 0;
    int32_t selectedId = 0;
    stream.ReadInt(currentIndex).ReadInt(selectedId);
    ReadEndMarker(stream);
    // A galaxy without sectors cannot be loaded, as no index passes this test when the count is 0.
    if (currentIndex < 0 || currentIndex >= sectorCount) {
        throw FormatException::OutOfBounds("universe", "sector shown", currentIndex, 0, sectorCount - 1);
    }
    // A cached distance is a jump count within this galaxy, 0 only from a sector to itself.
    for (int32_t a = 0; a < kMaxSectors; ++a) {
        for (int32_t b = 0; b < kMaxSectors; ++b) {
            int32_t value = jumps[a][b];
            if (value == kNotWorkedOut) continue;
            // With 20 sectors, any entry for sector 25 must still be -1, and a 0 off the diagonal
            // is refused.
            if (a >= sectorCount || b >= sectorCount || value < 0 || value >= sectorCount || (value == 0) != (a == b)) {
                throw FormatException::Refused("universe jumps from sector " + std::to_string(a) + " to " +
                                               std::to_string(b) + " " + std::to_string(value) + " in " +
                                               std::to_string(sectorCount) + " sectors");
            }
        }
    }

    // A repeated id throws here, so the map is built before the first member changes.
    auto objects = MapObjects(sectors);

    current_ = nullptr;
    selected_ = nullptr;
    for (const auto& sector : sectors_) sector->SetUniverse(nullptr);
    sectors_ = std::move(sectors);
    // Moving the list moves the owning pointers, not the sectors, so the addresses gathered in the
    // id map stay valid.
    for (const auto& sector : sectors_) sector->SetUniverse(this);
    objects_ = std::move(objects);
    reserved_ = reserved;
    jumps_ = jumps;
    // Only the id is kept for now; the selection stays null until ResolveSelection looks it up.
    selectedId_ = selectedId;
    // This comes last because it notifies the local owner, who should find the new galaxy in
    // place.
    SetCurrentSector(sectors_[currentIndex].get());
    return stream;
}

void Universe::ResolveSectorIds() {
    for (const auto& sector : sectors_) sector->ResolveIds(*this);
}

void Universe::ResolveSelection() {
    if (selectedId_ == -1) {
        selected_ = nullptr;
        return;
    }
    UniverseObject* object = FindObject(selectedId_);
    // By now Read has already replaced the old galaxy, so unlike a bad record there, this failure
    // does not bring it back.
    if (!object) {
        throw FormatException::Refused("universe selected object " + std::to_string(selectedId_) +
                                       ", which no object has");
    }
    SetSelectedObject(object);
}
