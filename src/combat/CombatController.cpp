// Target assignment for the ships of a computer player, or of a human's ships under its control.
#include "combat/CombatController.h"

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "combat/Combat.h"
#include "combat/CombatInfra.h"
#include "combat/CombatPlanet.h"
#include "combat/CombatShip.h"
#include "foundation/HullResource.h"
#include "foundation/Report.h"
#include "universe/Fleet.h"
#include "universe/Ship.h"
#include "universe/UniverseOwner.h"

namespace {
// Hull kinds in the order in which idle ships get their targets: scouts first.
constexpr std::array kRoleOrder = std::to_array<int32_t>({0, 1, 3, 4, 5, 2});
// A hull kind missing here would be counted as idle in AssignTargets but matched by no pass of its
// pairing loop, so its ships would stay without orders.
static_assert(IsHullKindOrder(kRoleOrder), "idle ships of every hull kind get a target");

// Gives an empty string for anything that is not a ship, or for a combat ship with no Ship behind
// it; IsShip must be checked before the cast.
std::string NameOf(const CombatObject& unit) {
    const Ship* ship = unit.IsShip() ? static_cast<const CombatShip&>(unit).GetShip() : nullptr;
    return ship ? std::string(ship->GetName().Chars()) : std::string();
}
}  // namespace

CombatController::CombatController(Combat& battle, int32_t owner) : battle_(battle), owner_(owner) {}

// A ship with no fleet, or a fleet with no owner, is commanded only if it is itself under computer
// control.
bool CombatController::Commands(const CombatShip& ship) const {
    const Fleet* fleet = ship.GetFleet();
    const UniverseOwner* player = fleet ? fleet->GetOwner() : nullptr;
    return (player && player->IsComputer()) || ship.IsUnderComputerControl();
}

void CombatController::AssignNow() {
    // With the counter at 3, the test 3 < 3 in AssignTargets fails and the run goes ahead; the
    // counter then stands at 4, so later runs act as well.
    calls_ = kIdleRuns;
    AssignTargets();
}

void CombatController::AssignTargets() {
    // The count before this run decides: runs one to three see 0, 1 and 2 and return, the fourth
    // sees 3.
    const int32_t before = calls_++;
    if (before < kIdleRuns) return;
    const UnitList& ships = battle_.GetShips(owner_);
    if (ships.IsEmpty()) return;

    // Serves both the count below and the pairing at the end, so the two agree on which ships
    // qualify.
    const auto isIdle = [this](const CombatObject& unit) {
        const auto& ship = static_cast<const CombatShip&>(unit);
        return ship.GetOrderState() == CombatShip::kIdle && Commands(ship);
    };
    // This count caps the target list: with two idle ships and five enemies, only the first two
    // standing enemies are collected.
    size_t idle = 0;
    for (CombatObject* unit = ships.GetFirst(); unit; unit = unit->GetNext()) idle += isIdle(*unit) ? 1 : 0;

    std::vector<CombatObject*> targets;
    for (const Combat::EnemyLists& lists : {battle_.GetEnemyShips(owner_), battle_.GetEnemyOrbitals(owner_)}) {
        for (const UnitList* list : lists) {
            for (CombatObject* unit = list ? list->GetFirst() : nullptr; unit && targets.size() < idle;
                 unit = unit->GetNext()) {
                if (!unit->IsDestroyed()) targets.push_back(unit);
            }
        }
    }

    // Then the first standing building of a colony of another player.
    const CombatPlanet* planet = battle_.GetCombatPlanet();
    // Reached only when ships and orbitals left some idle ship without a target; it adds at most
    // one target.
    if (targets.size() < idle && planet && planet->GetColony() && planet->GetOwnerIndex() != owner_) {
        for (CombatInfra* building : planet->GetBuildings()) {
            if (building->IsDestroyed()) continue;
            targets.push_back(building);
            break;
        }
    }

    // Paired by list position, not by distance.
    size_t next = 0;
    for (int32_t hull : kRoleOrder) {
        ships.ForEach([&](CombatObject& unit) {
            auto& ship = static_cast<CombatShip&>(unit);
            if (next >= targets.size() || ship.GetHullKind() != hull || !isIdle(ship)) return;
            // The index runs on across the hull kinds, so each target is handed out once; with
            // three idle ships and two targets, the last ship in role order stays idle.
            CombatObject* target = targets[next++];
            ship.Order(CombatShip::kAttackUnit, DPoint(0.0, 0.0), target);
            // The order is a toggle, so it is given only when launching is off; otherwise it would
            // switch it off again.
            if (!ship.GetFighterLaunch()) ship.Order(CombatShip::kToggleFighterLaunch, DPoint(0.0, 0.0), nullptr);
            if (target->IsShip()) {
                char line[256];
                std::snprintf(line, sizeof line, "My %s is targeting the %s of Player %i\n", NameOf(ship).c_str(),
                              NameOf(*target).c_str(), static_cast<int>(target->GetOwnerIndex()));
                DebugReport(ReportType::Warning, line);
            }
        });
    }
}
