// The defended planet: its zone on the grid, its buildings and their fall.
#include "combat/CombatPlanet.h"

#include <memory>

#include "combat/Combat.h"
#include "combat/CombatInfra.h"
#include "empire/Pcontrol.h"
#include "empire/player.h"
#include "foundation/Geometry.h"
#include "foundation/Report.h"
#include "universe/Planet.h"
#include "universe/PlanetColony.h"
#include "universe/UniverseOwner.h"

namespace {
// The planet covers a band of 100 x 100 squares along its rim, from (2630, 2943) to (2940, 2522).
constexpr int32_t kZoneFirstX = 2630;
constexpr int32_t kZoneLastX = 2940;
// Smaller than the squares, so neighbours overlap and the band has no gaps.
constexpr int32_t kZoneStep = 10;
constexpr int32_t kZoneHalf = 50;
constexpr double kZoneSlope = 1.36;
}  // namespace

// The owner is copied while the colony exists and is kept if the colony falls. Without a colony it
// stays -1 and no buildings are created.
CombatPlanet::CombatPlanet(Planet& planet, Combat& battle) : CombatObject(battle), planet_(&planet) {
    Pcontrol* colony = GetColony();
    ORV_ASSERT(colony != nullptr);
    if (colony && colony->GetOwner()) owner_ = colony->GetOwner()->GetIndex();
    SetPosition(Point(Combat::kFieldSize, Combat::kFieldSize));
    MarkPlanetZone();
    CreateInfra();
}

CombatPlanet::~CombatPlanet() = default;

// Any missing link, from the planet to an owner who is a player, gives null.
Pcontrol* CombatPlanet::FindColony(const Planet* planet) {
    PlanetColony* colony = planet ? planet->GetColony() : nullptr;
    UniverseOwner* owner = colony ? colony->GetOwner() : nullptr;
    player* who = owner ? owner->AsPlayer() : nullptr;
    return who ? who->FindColonyByPlanetId(planet->GetId()) : nullptr;
}

Pcontrol* CombatPlanet::GetColony() const { return FindColony(planet_); }

int32_t CombatPlanet::LevelOf(const Pcontrol* colony) {
    const int32_t built = colony ? colony->CountBuiltImprovements() : 0;
    // Zero needs its own case, because (0 - 1) / 5 truncates to 0 and would leave a building
    // standing. One to five improvements give 0, six give 1.
    return built > 0 ? (built - 1) / kImprovementsPerBuilding : -1;
}

void CombatPlanet::MarkPlanetZone() {
    Combat& battle = GetCombat();
    for (int32_t x = kZoneFirstX; x <= kZoneLastX; x += kZoneStep) {
        // The centre rises along the rim as x grows: 2630 gives 2490 + 503 - 50 = 2943, and 2940
        // gives 2522.
        const int32_t y = kPictureTop + RoundToInt((Combat::kFieldSize - x) * kZoneSlope) - kZoneHalf;
        battle.MarkCells(Point(x - kZoneHalf, y - kZoneHalf), Point(x + kZoneHalf, y + kZoneHalf), Combat::kCoveredCell);
    }
}

void CombatPlanet::CreateInfra() {
    Combat& battle = GetCombat();
    const int32_t level = GetLevel();
    for (int32_t place = 0; place <= level && place < CombatInfra::kPlaces; ++place) {
        CombatInfra& building = battle.Adopt(std::make_unique<CombatInfra>(*this, place));
        // The battle owns the buildings. Inserting at the front leaves places 2, 1, 0 for level 2.
        buildings_.insert(buildings_.begin(), &building);
        battle.AddBuilding(building);
    }
}

void CombatPlanet::PostStep() {
    const int32_t level = GetLevel();
    for (CombatInfra* building : buildings_) {
        // When 11 improvements drop to 9, the level goes from 2 to 1 and place 2 falls. A lost
        // colony gives -1, so all fall. The destroyed test keeps a ruin from falling twice.
        if (building->GetPlace() > level && !building->IsDestroyed()) building->Destroy(true);
    }
}

void CombatPlanet::Draw(CombatDrawPort& port, const Point& at, bool selected) {
    // Fallen buildings stay in the list, so they are asked to draw as well.
    for (CombatInfra* building : buildings_) building->Draw(port, at, selected);
}
