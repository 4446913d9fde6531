// A computer player's warship deployment.
#include "ai/AI_GroupShips.h"

#include <algorithm>
#include <memory>
#include <string>

#include "empire/Pcontrol.h"
#include "empire/TreatyRecord.h"
#include "empire/player.h"
#include "foundation/FormatException.h"
#include "foundation/Report.h"
#include "foundation/Stream.h"
#include "universe/Course.h"
#include "universe/CourseNode.h"
#include "universe/Fleet.h"
#include "universe/Planet.h"
#include "universe/Sector.h"
#include "universe/Ship.h"
#include "universe/Star.h"
#include "universe/Universe.h"
#include "universe/Wormhole.h"

namespace {

// A war owner counts twice a peaceful one, so three ships at war add 6 to a sector's threat and
// three ships of a trade partner add 3. The weights, and through them the share of warships a
// sector gets, scale with these two numbers.
constexpr int32_t kWarThreat = 2;
constexpr int32_t kPeaceThreat = 1;
// Treaty levels up to this one (trade) still count as a threat; an alliance does not.
constexpr int32_t kHighestThreatLevel = TreatyRecord::kTrade;

// Picking, merging and parking all take only such fleets, so an order given by an earlier step of
// the turn keeps a fleet out of the later ones.
bool IsIdleFree(const Fleet& fleet) { return !fleet.HasOrders() && fleet.GetParent() == nullptr; }

// The cap keeps an index from here inside the tables, and sectors beyond the hundredth take no
// part in the weighing. Without a universe the count is 0, so loops over it do not run and
// SectorAt is not reached.
int32_t SectorCount() {
    const Universe* universe = GetUniverse();
    return universe != nullptr ? std::min(universe->GetSectorCount(), AI_GroupShips::kSectorSlots) : 0;
}

// Looks the universe up without a null check, so a caller must have made sure that there is one,
// as DeployFleets and MergeFleets do on entry.
Sector* SectorAt(int32_t index) { return GetUniverse()->GetSector(index); }

// The fleet's next order leads through a wormhole out of a system where the player meets an enemy.
bool IsLeavingEnemySystem(const AI_GroupShips& grouping, const Fleet& fleet) {
    // Only the first order is looked at. A fleet that still has to reach some other target before
    // the wormhole does not count as leaving.
    const CourseNode* next = fleet.GetFirstOrder();
    const Sector* sector = GetUniverse()->FindSectorOf(&fleet);
    return next && next->GetTarget() && next->GetTarget()->IsWormhole() && sector && grouping.HasEnemy(*sector);
}

// The sectors at the far ends of the sector's wormholes, in wormhole order.
template <class Visit>
void ForEachNeighbour(const Sector& sector, Visit visit) {
    for (int32_t i = 0; i < sector.GetWormholeCount(); ++i) {
        const Wormhole* wormhole = sector.GetWormhole(i);
        // A wormhole without a twin sector is passed over. Two wormholes into the same sector
        // visit it twice, and its threat then counts twice in a weight.
        if (Sector* twin = wormhole != nullptr ? wormhole->GetTwinSector() : nullptr) visit(*twin);
    }
}

}  // namespace

// Needs a player and a non-null owner; the callers here test the owner first.
int32_t AI_GroupShips::LevelWith(const UniverseOwner* other) const {
    return GetPlayer()->TreatyLevelWith(other->GetIndex());
}

bool AI_GroupShips::HasEnemy(const Sector& sector) const {
    const player* owner = GetPlayer();
    for (const Fleet* fleet = sector.GetFirstFleet(); fleet != nullptr; fleet = fleet->GetNextInSector()) {
        const UniverseOwner* other = fleet->GetOwner();
        // Unowned and own fleets are passed over before the treaty is looked up. One match settles
        // the answer, whatever the number of ships.
        if (other != nullptr && other != owner && LevelWith(other) <= TreatyRecord::kWar) return true;
    }
    for (const Planet* planet = sector.GetFirstPlanet(); planet != nullptr; planet = planet->GetNext()) {
        const UniverseOwner* other = planet->GetOwner();
        if (other != nullptr && other != owner && LevelWith(other) <= TreatyRecord::kWar) return true;
    }
    return false;
}

// Colonies count once each and fleets by their ships. At war, a colony and a fleet of three ships
// give 2 + 3 * 2 = 8; at trade level the same pair gives 1 + 3 = 4, and under an alliance 0.
int32_t AI_GroupShips::ThreatValue(const Sector& sector) const {
    const player* owner = GetPlayer();
    auto threat = [this](const UniverseOwner* other) {
        const int32_t level = LevelWith(other);
        if (level <= TreatyRecord::kWar) return kWarThreat;
        return level <= kHighestThreatLevel ? kPeaceThreat : 0;
    };
    int32_t value = 0;
    for (const Planet* planet = sector.GetFirstPlanet(); planet != nullptr; planet = planet->GetNext()) {
        const UniverseOwner* other = planet->GetOwner();
        if (other != nullptr && other != owner) value += threat(other);
    }
    for (const Fleet* fleet = sector.GetFirstFleet(); fleet != nullptr; fleet = fleet->GetNextInSector()) {
        const UniverseOwner* other = fleet->GetOwner();
        if (other != nullptr && other != owner) value += threat(other) * fleet->CountShips();
    }
    return value;
}

int32_t AI_GroupShips::CountCombatShips() const {
    int32_t ships = 0;
    for (const Fleet* fleet = GetPlayer()->GetFirstFleet(); fleet != nullptr; fleet = fleet->GetNextOfOwner()) {
        // The filter must stay the same as in SubtractPresentShips. The ships handed out are then
        // the ships subtracted again, the balances of the sectors in the tables cancel out, and a
        // need in one sector is matched by a surplus elsewhere.
        if (IsCombatFleet(fleet) && !IsLeavingEnemySystem(*this, *fleet)) ships += fleet->CountShips();
    }
    return ships;
}

void AI_GroupShips::DeployFleets() {
    if (GetPlayer() == nullptr || GetUniverse() == nullptr) return;
    // The countdown comes first, so a hold noted at 50 stands at 49 during the next deployment, is
    // still in force at 1, and is over for the deployment that brings it to 0.
    for (int32_t& turns : standOffTurns_) turns = std::max(turns - 1, 0);
    Tables tables;
    MarkGuardSectors(tables);
    WeighSectors(tables);
    // Orders must go before DispatchFleets, because PickFleet accepts only fleets without orders.
    ClearFleetOrders();
    // The frontier is weighed only when the threat weights add up to nothing, so the two kinds of
    // weight do not mix in one table.
    if (tables.total < 1) WeighFrontier(tables);
    if (tables.total > 0) {
        ShareOutShips(tables, CountCombatShips());
        SubtractPresentShips(tables);
        DispatchFleets(tables);
    }
    // Comes after the dispatch because the setting depends on where a fleet's new orders lead, and
    // runs even when nothing was shared out.
    EnableAutoEngage();
}

void AI_GroupShips::MarkGuardSectors(Tables& tables) const {
    bool enemyAtHome = false;
    for (const Pcontrol* colony = GetPlayer()->GetFirstColony(); colony != nullptr; colony = colony->GetNext()) {
        const Sector* sector = SectorOf(colony->GetPlanet());
        ORV_ASSERT(sector != nullptr);
        // A sector past the table's end cannot be guarded, and writing its flag would run over the
        // array.
        if (sector == nullptr || sector->GetIndex() >= kSectorSlots) continue;
        tables.guard[sector->GetIndex()] = 1;
        enemyAtHome = enemyAtHome || HasEnemy(*sector);
    }
    // With an enemy in a colony's sector the warships are kept for the colonies, and no neighbour
    // is added to draw them away.
    if (enemyAtHome) return;
    const Sector* worst = nullptr;
    int32_t worstThreat = 0;
    for (const Pcontrol* colony = GetPlayer()->GetFirstColony(); colony != nullptr; colony = colony->GetNext()) {
        const Sector* sector = SectorOf(colony->GetPlanet());
        if (sector == nullptr) continue;
        ForEachNeighbour(*sector, [&](const Sector& neighbour) {
            // A held-off neighbour is left out, since the warships sent there would not start a
            // battle anyway.
            if (!HasEnemy(neighbour) || IsHeldOff(neighbour)) return;
            const int32_t threat = ThreatValue(neighbour);
            // The comparison is strict, so among equal threats the first one met stays: by colony
            // order, then by wormhole order. A neighbour whose threat is 0 is not chosen.
            if (threat > worstThreat) {
                worst = &neighbour;
                worstThreat = threat;
            }
        });
    }
    if (worst != nullptr && worst->GetIndex() < kSectorSlots) tables.guard[worst->GetIndex()] = 1;
}

// Needs the flags from MarkGuardSectors. A guarded sector with a threat of 4 and neighbours of 6
// and 0 weighs 10. A threat bordering two guarded sectors counts for both, which draws ships to
// either side of it.
void AI_GroupShips::WeighSectors(Tables& tables) const {
    tables.total = 0;
    for (int32_t i = 0; i < SectorCount(); ++i) {
        if (!tables.guard[i]) continue;
        const Sector& sector = *SectorAt(i);
        int32_t weight = ThreatValue(sector);
        ForEachNeighbour(sector, [&](const Sector& neighbour) { weight += ThreatValue(neighbour); });
        tables.weight[i] = weight;
        // The total has to stay the exact sum of the weights, because ShareOutShips divides by it.
        tables.total += weight;
    }
}

void AI_GroupShips::ClearFleetOrders() {
    for (Fleet* fleet = GetPlayer()->GetFirstFleet(); fleet != nullptr; fleet = fleet->GetNextOfOwner()) {
        // A fleet leaving a system held by an enemy (the escape after a battle nobody could win)
        // keeps its course: stopped there, it would hunt the same enemy again at once.
        if (!IsCombatFleet(fleet) || IsLeavingEnemySystem(*this, *fleet)) continue;
        fleet->RemoveAllOrders(false);
        fleet->SetOrbit(Fleet::kParkingRadius, nullptr);
    }
}

void AI_GroupShips::WeighFrontier(Tables& tables) const {
    tables.total = 0;
    for (const Pcontrol* colony = GetPlayer()->GetFirstColony(); colony != nullptr; colony = colony->GetNext()) {
        const Sector* sector = SectorOf(colony->GetPlanet());
        if (sector == nullptr || sector->GetIndex() >= kSectorSlots) continue;
        int32_t& weight = tables.weight[sector->GetIndex()];
        // A second colony in the same sector would count the same neighbours again.
        if (weight > 0) continue;
        ForEachNeighbour(*sector, [&](const Sector& neighbour) {
            for (const Planet* planet = neighbour.GetFirstPlanet(); planet != nullptr; planet = planet->GetNext()) {
                // This leaves only the visit to this one neighbour. A colony of any owner, this
                // player's own included, takes the neighbour out of the count: a sector with three
                // neighbours, one of them settled, weighs 2.
                if (planet->GetColony() != nullptr) return;
            }
            ++weight;
            ++tables.total;
        });
    }
}

// Ten ships over weights 3, 3 and 1 (total 7) give 4, 4 and 1 after truncation. That is nine, so
// the tenth goes to the lowest weighed index, and the shares end as 5, 4 and 1.
void AI_GroupShips::ShareOutShips(Tables& tables, int32_t ships) {
    if (tables.total <= 0) return;
    int64_t sum = 0;
    bool anyPositive = false;
    for (int32_t i = 0; i < kSectorSlots; ++i) {
        // The product is taken in 64 bits, as ships times weight could overflow 32 before the
        // division.
        tables.balance[i] = static_cast<int32_t>(static_cast<int64_t>(ships) * tables.weight[i] / tables.total);
        sum += tables.balance[i];
        anyPositive = anyPositive || tables.weight[i] > 0;
    }
    // Without a positive weight no pass would hand out a ship and the loop would not end, hence
    // the flag. Truncation loses less than one ship per weighed sector, so one pass covers the
    // rest.
    while (anyPositive && sum < ships) {
        for (int32_t i = 0; i < kSectorSlots && sum < ships; ++i) {
            if (tables.weight[i] <= 0) continue;
            ++tables.balance[i];
            ++sum;
        }
    }
}

// Turns the shares into balances: 5 wanted and 8 present leave -3, a surplus of three. In a sector
// without weight the share is 0, so all the ships counted there are surplus.
void AI_GroupShips::SubtractPresentShips(Tables& tables) const {
    for (const Fleet* fleet = GetPlayer()->GetFirstFleet(); fleet != nullptr; fleet = fleet->GetNextOfOwner()) {
        // A fleet on its way out is not there to be sent elsewhere.
        if (!IsCombatFleet(fleet) || IsLeavingEnemySystem(*this, *fleet)) continue;
        const Sector* sector = SectorOf(fleet);
        ORV_ASSERT(sector != nullptr);
        if (sector == nullptr || sector->GetIndex() >= kSectorSlots) continue;
        tables.balance[sector->GetIndex()] -= fleet->CountShips();
    }
}

void AI_GroupShips::DispatchFleets(Tables& tables) {
    int32_t need = 0;
    for (int32_t balance : tables.balance) need += std::max(balance, 0);
    while (need > 0) {
        // With balances 4, -6 and 2 the need is 6. Sector 0 comes first with k = 4; after four
        // ships from sector 1 the balances are 0, -2 and 2, and sector 2 follows with k = 2. Equal
        // needs are served from the lowest index.
        const auto neediest = std::max_element(tables.balance.begin(), tables.balance.end());
        const int32_t k = *neediest;
        ORV_ASSERT(k >= 1);
        if (k < 1) return;
        Sector* target = SectorAt(static_cast<int32_t>(neediest - tables.balance.begin()));
        // Nothing to pick means the tables no longer match the fleets: stop for this turn.
        Fleet* fleet = PickFleet(tables, k);
        if (fleet == nullptr || target == nullptr) return;
        Sector* from = SectorOf(fleet);
        const int32_t ships = fleet->CountShips();
        // PickFleet takes ships only from a sector with a negative balance, so the source cannot
        // be the target, whose balance is positive.
        ORV_ASSERT(from != nullptr && from != target && ships <= k);
        if (from == nullptr) return;
        // A fleet that shares its sector with an enemy is not sent away. Only when SendTo succeeds
        // does the fleet get the further order, to the position of the target sector's star.
        if (!HasEnemy(*from) && fleet->SendTo(*from, *target, false, 1)) {
            const Point& star = target->GetStar().GetPosition();
            fleet->AppendOrder(std::make_unique<CourseNode>(Course(star.x, star.y)));
        }
        // Booked as moved even when it stays.
        tables.balance[from->GetIndex()] += ships;
        *neediest -= ships;
        need -= ships;
    }
}

// Tries three ways in turn, so that a fleet is split only when no whole one will do. Needs k of at
// least 1, which DispatchFleets checks.
Fleet* AI_GroupShips::PickFleet(const Tables& tables, int32_t k) {
    player* owner = GetPlayer();
    auto isCandidate = [owner](const Fleet* fleet) {
        // The owner is tested because a sector's list holds the fleets of all players there.
        return fleet->GetOwner() == owner && IsCombatFleet(fleet) && IsIdleFree(*fleet);
    };
    const int32_t count = SectorCount();
    for (int32_t i = 0; i < count; ++i) {
        // A match here settles a need and a surplus in one move, with nothing left over on either
        // side.
        if (-tables.balance[i] != k) continue;
        for (Fleet* fleet = SectorAt(i)->GetFirstFleet(); fleet != nullptr; fleet = fleet->GetNextInSector()) {
            if (isCandidate(fleet) && fleet->CountShips() == k) return fleet;
        }
    }
    for (int32_t i = 0; i < count; ++i) {
        const int32_t surplus = -tables.balance[i];
        if (surplus <= 0) continue;
        for (Fleet* fleet = SectorAt(i)->GetFirstFleet(); fleet != nullptr; fleet = fleet->GetNextInSector()) {
            // More ships than k would overfill the target, and more than the surplus would strip
            // the source of ships it needs itself.
            if (isCandidate(fleet) && fleet->CountShips() <= k && fleet->CountShips() <= surplus) return fleet;
        }
    }
    for (int32_t i = 0; i < count; ++i) {
        const int32_t surplus = -tables.balance[i];
        if (surplus <= 0) continue;
        Sector& sector = *SectorAt(i);
        for (Fleet* fleet = sector.GetFirstFleet(); fleet != nullptr; fleet = fleet->GetNextInSector()) {
            if (!isCandidate(fleet)) continue;
            // For k = 3, a fleet of 8 and a surplus of 5 the part is 3. A candidate that gets this
            // far was too large for k or for the surplus in the pass before, so the part is
            // smaller than the fleet and at least one ship stays behind.
            const int32_t part = std::min({k, fleet->CountShips(), surplus});
            ORV_ASSERT(part >= 1);
            // A sector without planets gives the new fleet its star as a place to start from.
            UniverseObject* location = sector.GetFirstPlanet();
            if (location == nullptr) location = &sector.GetStar();
            Fleet* split = owner->CreateFleet(*location, false);
            if (split == nullptr) return nullptr;
            // The new fleet was made at a planet or the star; it has to start where its ships are.
            split->SetPosition(fleet->GetPosition());
            for (int32_t moved = 0; moved < part; ++moved) {
                // The first ship is taken each time because the list shrinks with each removal.
                split->AddShip(fleet->RemoveShip(fleet->GetFirstShip(), false), false);
            }
            // Returning at once also ends the walk over the sector's fleets, to which one has just
            // been added.
            return split;
        }
    }
    ORV_ASSERT(false);
    return nullptr;
}

void AI_GroupShips::EnableAutoEngage() {
    // Asked once for all fleets; while no hold runs, their orders need not be searched.
    const bool anyHeld = HasHolds();
    for (Fleet* fleet = GetPlayer()->GetFirstFleet(); fleet != nullptr; fleet = fleet->GetNextOfOwner()) {
        if (IsCombatFleet(fleet)) fleet->SetAutoEngage(anyHeld && IsBoundForHeldOff(*fleet) ? 0 : 1);
    }
}

void AI_GroupShips::NoteStandOff(const Sector& sector) {
    // A new stand-off in a sector already held starts its count afresh.
    if (sector.GetIndex() >= 0 && sector.GetIndex() < kSectorSlots) standOffTurns_[sector.GetIndex()] = kStandOffTurns;
}

bool AI_GroupShips::IsHeldOff(const Sector& sector) const {
    return sector.GetIndex() >= 0 && sector.GetIndex() < kSectorSlots && standOffTurns_[sector.GetIndex()] > 0;
}

bool AI_GroupShips::HasHolds() const {
    return std::any_of(standOffTurns_.begin(), standOffTurns_.end(), [](int32_t turns) { return turns > 0; });
}

// Writes the number of running holds, then a sector and its turns left for each, by rising index.
// Holds of 30 turns in sector 12 and 7 in sector 40 become 2, 12, 30, 40, 7. ReadHolds relies on
// the count matching the pairs.
void AI_GroupShips::WriteHolds(Stream& stream) const {
    stream.WriteLong(static_cast<int32_t>(std::count_if(standOffTurns_.begin(), standOffTurns_.end(),
                                                        [](int32_t turns) { return turns > 0; })));
    for (int32_t sector = 0; sector < kSectorSlots; ++sector) {
        if (standOffTurns_[static_cast<size_t>(sector)] <= 0) continue;
        stream.WriteLong(sector);
        stream.WriteLong(standOffTurns_[static_cast<size_t>(sector)]);
    }
}

void AI_GroupShips::ReadHolds(Stream& stream) {
    // The holds are gathered here and taken over only at the end, so a record that throws halfway
    // leaves the present ones as they were.
    std::array<int32_t, kSectorSlots> turns{};
    int32_t count = 0;
    stream.ReadInt(count);
    if (count < 0 || count > kSectorSlots) throw FormatException::OutOfBounds("stand-off holds", "count", count, 0, kSectorSlots);
    for (int32_t i = 0; i < count; ++i) {
        int32_t sector = -1;
        int32_t left = 0;
        stream.ReadInt(sector);
        stream.ReadInt(left);
        // An accepted hold has at least one turn left, so a slot that is not 0 shows that the
        // sector came up before.
        if (sector < 0 || sector >= kSectorSlots || turns[static_cast<size_t>(sector)] != 0) {
            throw FormatException::Refused("stand-off hold sector " + std::to_string(sector) + ", which is none or held twice");
        }
        if (left < 1 || left > kStandOffTurns) {
            throw FormatException::OutOfBounds("stand-off hold", "turns", left, 1, kStandOffTurns);
        }
        turns[static_cast<size_t>(sector)] = left;
    }
    standOffTurns_ = turns;
}

bool AI_GroupShips::IsBoundForHeldOff(const Fleet& fleet) const {
    const Sector* sector = SectorOf(&fleet);
    if (sector != nullptr && IsHeldOff(*sector)) return true;
    // All the orders are searched, not just the first, so a held-off sector that the route merely
    // passes through counts as well.
    for (const CourseNode* order = fleet.GetFirstOrder(); order != nullptr; order = order->GetNext()) {
        const UniverseObject* target = order->GetTarget();
        const Sector* beyond =
            target != nullptr && target->IsWormhole() ? static_cast<const Wormhole*>(target)->GetTwinSector() : nullptr;
        if (beyond != nullptr && IsHeldOff(*beyond)) return true;
    }
    return false;
}

// In each sector the first idle warship fleet of the list stays put, and the later ones get an
// order with that fleet as its target. The order takes them out of the idle fleets, so
// ParkIdleFleets then moves only the gathering fleet. No table is used here, so the sector count
// is not capped.
void AI_GroupShips::MergeFleets() {
    player* owner = GetPlayer();
    if (owner == nullptr || GetUniverse() == nullptr) return;
    for (int32_t i = 0; i < GetUniverse()->GetSectorCount(); ++i) {
        Fleet* gathering = nullptr;
        for (Fleet* fleet = SectorAt(i)->GetFirstFleet(); fleet != nullptr; fleet = fleet->GetNextInSector()) {
            if (fleet->GetOwner() != owner || !IsCombatFleet(fleet) || !IsIdleFree(*fleet) || fleet->InCombat()) continue;
            if (gathering == nullptr) {
                gathering = fleet;
            } else {
                fleet->AppendOrder(std::make_unique<CourseNode>(Course(gathering)));
            }
        }
    }
}

void AI_GroupShips::ParkIdleFleets() {
    player* owner = GetPlayer();
    if (owner == nullptr) return;
    for (Fleet* fleet = owner->GetFirstFleet(); fleet != nullptr; fleet = fleet->GetNextOfOwner()) {
        if (!IsCombatFleet(fleet) || !IsIdleFree(*fleet) || fleet->InCombat()) continue;
        const Sector* sector = SectorOf(fleet);
        ORV_ASSERT(sector != nullptr);
        // With an enemy in the sector the fleet is left idle where it is instead of being sent to
        // a berth.
        if (sector == nullptr || HasEnemy(*sector)) continue;
        Planet* training = nullptr;
        Planet* shipyard = nullptr;
        Planet* any = nullptr;
        for (Planet* planet = sector->GetFirstPlanet(); planet != nullptr; planet = planet->GetNext()) {
            // The cast gives null both for a planet without a colony and for a colony of another
            // type, and either is passed over.
            const auto* colony = dynamic_cast<const Pcontrol*>(planet->GetColony());
            if (colony == nullptr || colony->GetOwner() != owner) continue;
            if (colony->FindKind6Installation() != nullptr) training = planet;
            if (colony->FindShipyard() != nullptr) shipyard = planet;
            any = planet;
        }
        // When several planets qualify for the same role, the last one in the sector's list is
        // used, since each later match overwrites the one before.
        Planet* berth = training != nullptr ? training : (shipyard != nullptr ? shipyard : any);
        if (berth != nullptr) fleet->AppendOrder(std::make_unique<CourseNode>(Course(berth)));
    }
    // Repeated because merging and parking have given orders since the deployment set this.
    EnableAutoEngage();
}
