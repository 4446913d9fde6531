// Espionage missions: their price, their record, and what each kind does when it gets through.
#include "empire/EspionageMission.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <memory>
#include <string>

#include "empire/EspionageMan.h"
#include "empire/Improvement.h"
#include "empire/Installation.h"
#include "empire/Pcontrol.h"
#include "empire/Personel.h"
#include "empire/ResearchMan.h"
#include "rules/Tech.h"
#include "empire/player.h"
#include "foundation/FormatException.h"
#include "foundation/Random.h"
#include "foundation/Report.h"
#include "foundation/Stream.h"
#include "foundation/StringC.h"
#include "foundation/Strutil.h"
#include "empire/EmpireContext.h"
#include "universe/Fleet.h"
#include "universe/Planet.h"
#include "universe/Sector.h"
#include "universe/Ship.h"
#include "universe/Universe.h"
#include "foundation/StringListId.h"

// Prices a mission from two tables, keeps the funds paid into it, and carries it out on the target
// player. Type and level index the tables directly, so the lookups are guarded by IsType and
// IsLevel. Execute takes a mission through its stages in order: validity, the failure roll, the
// target's counter-operations, then Act, which picks the handler for the type. A handler looks up
// its subject at that moment, trying the stored id first where the mission has one and then
// falling back on another candidate. The text it builds goes back to Execute, which posts it to
// both players.
const StringListId EspionageMission::kOfficerKindList{15050, EspionageMission::kGovernorEntry + 1, "subverted governors"};

namespace {

// Failure chances are whole percents, so the roll is compared exactly: 30 % at one and a half
// times is 45 %, where doubles would make it 44.999...
struct MissionKind {
    // The colon belongs to the title: Execute puts a space and the target's name after it to form
    // the heading of its messages.
    const char* title;
    double cost;
    int32_t failurePercent;
};

// The row number is the mission type, so the rows must stay in the order of
// EspionageMission::Type.
constexpr MissionKind kKinds[] = {
    {"Steal Ship:", 500.0, 15},
    {"Sabotage Ship:", 200.0, 30},
    {"Sabotage Planet:", 200.0, 45},
    {"Forment Rebellion:", 500.0, 30},
    {"Subvert Advisor:", 1000.0, 45},
    {"Subvert Governer:", 1500.0, 30},
    {"Assassinate Advisor:", 750.0, 50},
    {"Topple Empire:", 5000.0, 20},
    {"Steal Tech:", 1000.0, 40},
};
// This checks the number of rows but not their order; two swapped rows would still compile.
static_assert(std::size(kKinds) == static_cast<size_t>(EspionageMission::kTypeCount), "every mission type has its row");

// Both factors apply to the base values of a kind; the failure factor is a whole percent, so 100
// leaves the chance as it is.
struct MissionLevel {
    double costFactor;
    int32_t failureFactorPercent;
};

// Indexed by level. Level 2 takes Steal Ship from 500 to 2000 in cost and from 15 % to 30 % in
// failure chance.
constexpr std::array<MissionLevel, EspionageMission::kLevelCount> kLevels = {{{1.0, 100}, {2.0, 150}, {4.0, 200}}};

// The areas of the four advisors, as the texts of a mission name them.
constexpr std::array<const char*, 4> kAreaNames = {"Research", "Foreign", "Domestic", "Defense"};

// A counter-operations race sees 20 % more of what comes at it.
constexpr double kAbility2CounterOps = 1.2;
// Enough to bring any improvement down to nothing.
constexpr double kSabotageDamage = 99999999.0;

// Adds to the text already in out rather than replacing it; an unknown technology leaves out as it
// was.
void AppendTechName(StringC& out, int32_t tech) {
    const Tech* found = ResearchMan::FindTech(tech);
    ORV_ASSERT(found != nullptr);
    if (!found) return;
    StringC name;
    GetStringNamedByData(name, found->GetTextListId(), 0);
    out.AppendString(name);
}

// The fleet a ship mission acts on: the one it names when that is a fleet of the target with a
// ship in it, else the target's first fleet with a ship.
Fleet* ShipMissionFleet(const player& target, int32_t fleetId) {
    Universe* universe = GetUniverse();
    if (universe) {
        UniverseObject* named = universe->FindObject(fleetId);
        if (named && named->IsFleet()) {
            auto* fleet = static_cast<Fleet*>(named);
            // The id was stored when the mission was made, so the owner and the ships are tested
            // again here. Callers rely on the ship count: they take the first ship of the answered
            // fleet without testing for an empty one.
            if (fleet->GetOwner() == &target && fleet->CountShips() > 0) return fleet;
        }
    }
    for (Fleet* fleet = target.GetFirstFleet(); fleet; fleet = fleet->GetNextOfOwner()) {
        if (fleet->CountShips() > 0) return fleet;
    }
    return nullptr;
}

// The lowest-numbered improvement the colony has, even one still at 0 percent: a saboteur
// wrecks whatever is on the list, built or not.
Improvement* FirstImprovement(const Pcontrol& colony) {
    const int32_t first = ResearchMan::GetFirstTechOfCategory(Tech::kCategoryImprovement);
    if (first < 0) return nullptr;
    // Walks a run of consecutive technology numbers, one for each improvement slot, starting at
    // the first of the category.
    for (int32_t tech = first; tech < first + Pcontrol::kImprovementSlotCount; ++tech) {
        if (Improvement* improvement = colony.FindImprovement(tech)) return improvement;
    }
    return nullptr;
}

// Must accept the same two kinds of subject that SabotagePlanet destroys, or that method could
// settle on a colony where it finds nothing to wreck.
bool CanBeSabotaged(const Pcontrol& colony) {
    return colony.GetFirstInstallation() != nullptr || FirstImprovement(colony) != nullptr;
}

// The advisor a mission of type 4 or 6 aims at: the one it names, else the first of area 0,
// then 1, 2 and 3.
Personel* AdvisorTarget(const player& target, int32_t officerId) {
    if (Personel* named = target.FindPersonelById(officerId)) return named;
    for (int32_t area = 0; area < Personel::kAreaCount; ++area) {
        if (Personel* advisor = target.FindPersonelByType(area)) return advisor;
    }
    return nullptr;
}

void AppendAreaName(StringC& out, const Personel& officer) {
    const int32_t type = officer.GetType();
    ORV_ASSERT(type >= 0 && type < static_cast<int32_t>(kAreaNames.size()));
    // An officer's type doubles as the index of the area name; a type outside 0..3 adds no text.
    if (type >= 0 && type < static_cast<int32_t>(kAreaNames.size())) out.AppendCString(kAreaNames[type]);
}

}  // namespace

double EspionageMission::CostOf(int32_t type, int32_t level) {
    if (!IsType(type) || !IsLevel(level)) return 0.0;
    // Topple Empire at level 2 costs 5000 x 4 = 20000. These products are exact in a double, which
    // lets Read compare a saved cost for equality.
    return kKinds[type].cost * kLevels[level].costFactor;
}

int32_t EspionageMission::FailureHundredthsOf(int32_t type, int32_t level, bool trait3) {
    // 10000 equals the highest roll times 100, so a mission outside the tables fails on every
    // roll.
    if (!IsType(type) || !IsLevel(level)) return 10000;
    // A percent times a percent gives hundredths of a percent: 45 x 150 = 6750, or 67.5 %. Rolls
    // up to 67 then fail, since 6700 is within 6750 and 6800 is not.
    const int32_t chance = kKinds[type].failurePercent * kLevels[level].failureFactorPercent;
    // The doubled chance is not capped: 45 x 200 x 2 = 18000, which fails on every roll just as
    // 10000 does.
    return trait3 ? chance * 2 : chance;
}

double EspionageMission::FailureChanceOf(int32_t type, int32_t level, bool trait3) {
    // Not limited to 1: a chance of 18000 hundredths comes out as 1.8, so a caller must not take
    // it for a proper fraction.
    return FailureHundredthsOf(type, level, trait3) / 10000.0;
}

// Owner comes before target here, while the record holds the target first; both are plain
// integers, so the compiler does not notice a swap. Funds start at 0.
EspionageMission::EspionageMission(int32_t owner, int32_t target, int32_t type, int32_t planetId, int32_t officerId,
                                   int32_t fleetId, int32_t level)
    : target_(target), owner_(owner), type_(type), level_(level), planetId_(planetId), officerId_(officerId),
      fleetId_(fleetId) {
    ORV_ASSERT(IsType(type));
    ORV_ASSERT(IsLevel(level));
    cost_ = CostOf(type_, level_);
}

// The class is named in the call because virtual dispatch does not reach a derived class during
// construction.
EspionageMission::EspionageMission(Stream& stream) { EspionageMission::Read(stream); }

Stream& EspionageMission::Read(Stream& stream) {
    // Everything is read into locals and checked before a member is set, so a record that is
    // refused leaves the mission unchanged.
    uint8_t target = 0;
    uint8_t owner = 0;
    uint8_t type = 0;
    uint8_t level = 0;
    double cost = 0.0;
    double funds = 0.0;
    int32_t planetId = kNoSubject;
    int32_t officerId = kNoSubject;
    int32_t fleetId = kNoSubject;
    stream.ReadUChar(target);
    stream.ReadUChar(owner);
    stream.ReadUChar(type);
    stream.ReadDouble(cost);
    stream.ReadDouble(funds);
    stream.ReadUChar(level);
    stream.ReadLong(planetId);
    stream.ReadLong(officerId);
    stream.ReadLong(fleetId);
    // A larger cost would never be paid, and every mission queued behind it would wait for ever.
    if (owner >= Empire::kMaxPlayers) {
        throw FormatException::OutOfBounds("espionage mission", "owner", owner, 0, Empire::kMaxPlayers - 1);
    }
    if (target >= Empire::kMaxPlayers || target == owner) {
        throw FormatException::Refused("espionage mission target " + std::to_string(target) + " of owner " +
                                       std::to_string(owner));
    }
    // Type and level are checked before the cost, because CostOf answers 0 for values outside the
    // tables and a record with cost 0 would then match.
    if (!IsType(type)) throw FormatException::Refused("espionage mission type " + std::to_string(type) + ", which is no type");
    if (!IsLevel(level)) throw FormatException::Refused("espionage mission level " + std::to_string(level) + ", which is no level");
    if (cost != CostOf(type, level)) {
        throw FormatException::OutOfBounds("espionage mission", "cost", cost, CostOf(type, level), CostOf(type, level));
    }
    // A NaN fails both comparisons in IsMissionFunds and so is refused too.
    if (!IsMissionFunds(funds, cost)) throw FormatException::OutOfBounds("espionage mission", "funds", funds, 0.0, cost);
    target_ = target;
    owner_ = owner;
    type_ = type;
    cost_ = cost;
    funds_ = funds;
    level_ = level;
    planetId_ = planetId;
    officerId_ = officerId;
    fleetId_ = fleetId;
    return stream;
}

// The order and widths must match Read field for field. Players, type and level are cut to one
// byte each, which their valid ranges fit.
Stream& EspionageMission::Write(Stream& stream) const {
    stream.WriteUChar(static_cast<uint8_t>(target_));
    stream.WriteUChar(static_cast<uint8_t>(owner_));
    stream.WriteUChar(static_cast<uint8_t>(type_));
    stream.WriteDouble(cost_);
    stream.WriteDouble(funds_);
    stream.WriteUChar(static_cast<uint8_t>(level_));
    stream.WriteLong(planetId_);
    stream.WriteLong(officerId_);
    stream.WriteLong(fleetId_);
    return stream;
}

void EspionageMission::AddFunds(double amount) {
    ORV_ASSERT(amount > 0.0);
    // Written as a negated comparison so that NaN is turned away along with zero and negative
    // amounts.
    if (!(amount > 0.0)) return;
    // With 450 of 500 paid, a payment of 100 leaves 500 and the other 50 is dropped without
    // notice, so a payer should limit the amount by GetRemainingCost.
    funds_ = std::min(funds_ + amount, cost_);
}

double EspionageMission::PayInFull() {
    // The difference is taken before the funds are raised. With 400 of 1000 paid it answers 600,
    // and a second call answers 0.
    const double paid = cost_ > funds_ ? cost_ - funds_ : 0.0;
    if (funds_ < cost_) funds_ = cost_;
    return paid;
}

int32_t EspionageMission::GetProgressPercent() const {
    // Also keeps the division below from dividing by zero.
    if (!(cost_ > 0.0)) return 100;
    const double percent = funds_ / cost_ * 100.0;
    // 399 of 500 is 79.8 and is shown as 79.
    return static_cast<int32_t>(std::clamp(percent, 0.0, 100.0));
}

void EspionageMission::GetTypeName(StringC& out) const { out = StringC(TitleOf(type_)); }

const char* EspionageMission::TitleOf(int32_t type) { return IsType(type) ? kKinds[type].title : ""; }

bool EspionageMission::Execute(bool forced) {
    player* owner = GetPlayer(owner_);
    player* target = GetPlayer(target_);
    const bool valid = owner && target && owner != target && IsType(type_) && IsLevel(level_);
    ORV_ASSERT(valid);
    // Leaves before a roll is drawn or a message is posted.
    if (!valid) return false;

    StringC title;
    GetTypeName(title);
    StringC heading = title;
    heading.AppendChar(' ');
    heading.AppendString(target->GetName());
    heading.AppendChar(':');

    const Racetmpl* race = owner->GetRace();
    const int32_t failureChance = FailureHundredthsOf(type_, level_, race && race->CheckTrait3() != 0);
    // Drawn before forced is looked at, so a forced run takes this number from the generator as
    // well. Adding 1 moves the roll to 1..100.
    const int32_t failureRoll = LOGGED_ROLL(100) + 1;
    if (failureChance >= failureRoll * 100 && !forced) {
        StringC text = heading;
        text.AppendCString(" Failed");
        // A plain failure is reported to the owner alone; the target hears of a mission when it is
        // intercepted or succeeds.
        owner->PostEspionageFailure(text);
        return false;
    }

    const EspionageMan* counterOps = target->GetEspionageMan();
    // Without a manager the strength is 0, and as the roll is at least 1 nothing is intercepted.
    double strength = counterOps ? counterOps->GetCounterOpsStrength() : 0.0;
    // A strength of 50 becomes 60, so rolls 1 to 60 intercept instead of 1 to 50.
    if (target->GetRace() && target->GetRace()->CheckAbility2()) strength *= kAbility2CounterOps;
    const int32_t interceptRoll = LOGGED_ROLL(100) + 1;
    if (interceptRoll <= strength && !forced) {
        StringC text = heading;
        text.AppendCString(" Failed - Intercepted By Counter-OPs");
        owner->PostEspionageFailure(text);
        StringC notice("Intercepted: ");
        notice.AppendString(title);
        notice.AppendCString(" from ");
        notice.AppendString(owner->GetName());
        target->PostEspionageNotice(notice);
        return false;
    }

    StringC done;
    // False here means that no action took place, which the owner is told as a lack of targets.
    if (!Act(*owner, *target, done)) {
        StringC text = heading;
        text.AppendCString(" Failed - No Targets Found");
        owner->PostEspionageFailure(text);
        return false;
    }
    StringC text = heading;
    text.AppendCString(" Succeeded - ");
    text.AppendString(done);
    owner->PostEspionageSuccess(text);
    target->PostEspionageSuccess(text);
    return true;
}

bool EspionageMission::Act(player& owner, player& target, StringC& out) {
    switch (type_) {
    case kStealShip:
        return StealShip(owner, target, out);
    case kSabotageShip:
        return SabotageShip(target, out);
    case kSabotagePlanet:
        return SabotagePlanet(target, out);
    case kFomentRebellion:
        return FomentRebellion(target, out);
    // Both kinds share one handler, which looks at type_ again to choose between governor and
    // advisor.
    case kSubvertAdvisor:
    case kSubvertGovernor:
        return TurnOfficer(owner, target, out);
    case kAssassinateAdvisor:
        return AssassinateAdvisor(target, out);
    case kToppleEmpire:
        // There is no subject to look for, so this kind answers true whatever the check does.
        CheckPlayerElimination(target, true);
        return true;
    case kStealTech:
        return StealTech(owner, target, out);
    default:
        return false;
    }
}

bool EspionageMission::StealShip(player& owner, player& target, StringC& out) {
    Fleet* from = ShipMissionFleet(target, fleetId_);
    if (!from) return false;
    // The stolen ship turns up at the thief's first colony, or at the galaxy's first planet.
    UniverseObject* place = nullptr;
    // The destination is settled before the ship is taken, so having nowhere to put it leaves the
    // target's fleet untouched.
    if (const Pcontrol* colony = owner.GetFirstColony()) place = colony->GetPlanet();
    if (!place) {
        Universe* universe = GetUniverse();
        Sector* first = universe ? universe->GetSector(0) : nullptr;
        place = first ? first->GetFirstPlanet() : nullptr;
    }
    ORV_ASSERT(place != nullptr);
    if (!place) return false;
    // Ownership of the ship passes to this pointer; until it is moved into a fleet, an early
    // return would destroy the ship.
    std::unique_ptr<Ship> ship = from->RemoveShip(from->GetFirstShip(), true);
    if (!ship) return false;
    Fleet* fleet = owner.CreateFleet(*place, true);
    if (!fleet) {
        // No sector holds the place: the ship goes home.
        from->AddShip(std::move(ship), true);
        return false;
    }
    fleet->SetName(StringC("Stolen Ship Fleet"));
    // The text must be complete before the ship is moved into its new fleet, after which this
    // pointer is empty.
    out = ship->GetName();
    out.AppendCString(" in ");
    out.AppendString(from->GetName());
    out.AppendCString(" to ");
    out.AppendString(fleet->GetName());
    fleet->AddShip(std::move(ship), true);
    return true;
}

bool EspionageMission::SabotageShip(player& target, StringC& out) {
    Fleet* fleet = ShipMissionFleet(target, fleetId_);
    if (!fleet) return false;
    Ship* ship = fleet->GetFirstShip();
    // Names are copied first, because the ship is destroyed below. ShipMissionFleet answers fleets
    // that hold a ship, so the pointer needs no test.
    out = ship->GetName();
    out.AppendCString(" in ");
    out.AppendString(fleet->GetName());
    // The fleet hands back ownership of the ship, and resetting the pointer destroys it.
    fleet->RemoveShip(ship, true).reset();
    return true;
}

bool EspionageMission::SabotagePlanet(player& target, StringC& out) {
    Pcontrol* colony = target.FindColonyByPlanetId(planetId_);
    // A named colony with nothing to wreck is treated like a missing one: the first colony that
    // has something takes its place.
    if (!colony || !CanBeSabotaged(*colony)) {
        colony = nullptr;
        for (Pcontrol* each = target.GetFirstColony(); each; each = each->GetNext()) {
            if (CanBeSabotaged(*each)) {
                colony = each;
                break;
            }
        }
    }
    if (!colony) return false;
    Planet* planet = colony->GetPlanet();
    // An installation goes before any improvement. Its technology name is taken before the
    // removal, after which the pointer must not be used.
    if (Installation* installation = colony->GetFirstInstallation()) {
        AppendTechName(out, installation->GetTechNumber());
        colony->RemoveInstallation(installation);
    } else if (Improvement* improvement = FirstImprovement(*colony)) {
        AppendTechName(out, improvement->GetTechNumber());
        // The damage exceeds the built points, so TakeDamage sets them to 0 but keeps the record.
        // The same improvement can therefore be found and hit again by a later mission.
        improvement->TakeDamage(kSabotageDamage);
    }
    out.AppendCString(" on ");
    if (planet) out.AppendString(planet->GetName());
    return true;
}

bool EspionageMission::FomentRebellion(player& target, StringC& out) {
    Pcontrol* colony = target.FindColonyByPlanetId(planetId_);
    if (!colony) colony = target.GetFirstColony();
    if (!colony) return false;
    // The name is taken while the colony is still there to lead to its planet.
    if (const Planet* planet = colony->GetPlanet()) out = planet->GetName();
    target.RemoveColony(colony, true);
    return true;
}

bool EspionageMission::TurnOfficer(player& owner, player& target, StringC& out) {
    Personel* officer = nullptr;
    if (type_ == kSubvertGovernor) {
        officer = target.FindPersonelById(officerId_);
        if (!officer) officer = target.FindPersonelByType(Personel::kGovernor);
        // Only a governor of a sector can be subverted as one.
        if (!officer || !officer->GetSector()) return false;
        GetString(out, kOfficerKindList, kGovernorEntry);
        out.AppendChar(' ');
        out.AppendString(officer->GetSector()->GetStar().GetName());
    } else {
        officer = AdvisorTarget(target, officerId_);
        if (!officer) return false;
        AppendAreaName(out, *officer);
    }
    // The officer is not removed from the target here, just marked with the player who turned him.
    officer->SetTurnedBy(&owner);
    return true;
}

bool EspionageMission::AssassinateAdvisor(player& target, StringC& out) {
    Personel* officer = AdvisorTarget(target, officerId_);
    if (!officer) return false;
    // The area is written first, since the officer must not be used once removed.
    AppendAreaName(out, *officer);
    target.RemovePersonel(officer);
    return true;
}

bool EspionageMission::StealTech(player& owner, player& target, StringC& out) {
    const ResearchMan* theirs = target.GetResearchMan();
    ResearchMan* ours = owner.GetResearchMan();
    if (!theirs || !ours) return false;
    // Rather one the thief is not already working on.
    int32_t stolen = -1;
    int32_t fallback = -1;
    for (int32_t tech = 0; tech < ResearchMan::kTechTableSize; ++tech) {
        // Only a technology that the target knows and the thief lacks can be stolen.
        if (!theirs->IsTechKnown(tech) || ours->IsTechKnown(tech)) continue;
        // Remembers the lowest candidate in case all are being researched. If 5 and 8 can be
        // stolen and the thief is researching 5, he gets 8; if he is researching both, he gets 5.
        if (fallback < 0) fallback = tech;
        if (!ours->IsResearching(tech)) {
            stolen = tech;
            break;
        }
    }
    if (stolen < 0) stolen = fallback;
    // The thief already knows everything the target does, so the mission finds no target.
    if (stolen < 0) return false;
    ours->AcquireTech(stolen);
    AppendTechName(out, stolen);
    return true;
}
