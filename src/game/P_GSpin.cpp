// The developer's commands and the prepared battles.
#include "game/P_GSpin.h"

#include <memory>

#include "empire/EspionageMan.h"
#include "empire/Installation.h"
#include "empire/ItemBuildMan.h"
#include "empire/Pcontrol.h"
#include "empire/ResearchMan.h"
#include "empire/player.h"
#include "foundation/Report.h"
#include "foundation/Stream.h"
#include "game/Game.h"
#include "game/NetworkLink.h"
#include "universe/Course.h"
#include "universe/CourseNode.h"
#include "universe/Fleet.h"
#include "universe/Planet.h"
#include "universe/Sector.h"
#include "universe/Ship.h"
#include "universe/Universe.h"

namespace {

// The planet of the player's first colony; null without one.
Planet* FirstColonyPlanet(const player& owner) {
    // The planet is reached through the colony, so a caller that gets null can't tell a missing
    // colony from a colony without a planet, and treats both alike.
    const Pcontrol* colony = owner.GetFirstColony();
    return colony ? colony->GetPlanet() : nullptr;
}

}  // namespace

Stream& P_GSpin::Read(Stream& stream) {
    stream.ReadInt(player_);
    return stream.ReadInt(code_);
}

Stream& P_GSpin::Write(Stream& stream) const {
    stream.WriteInt(player_);
    return stream.WriteInt(code_);
}

// Checks the machine, the player, the sender and the code, in that order, then finds an opponent
// if the code needs one, and only then acts. Most commands report success even if they found
// nothing to do; the two battle set-ups return their own result.
bool P_GSpin::Execute() {
    if (IsNetworkGame()) return ORV_REFUSE("developer commands are for a single machine");
    Game* game = GetGame();
    player* owner = game && player_ >= 0 ? game->GetPlayer(player_) : nullptr;
    if (!owner) return ORV_REFUSE("no such player");
    if (player_ != GetSender()) return ORV_REFUSE("player is not the sender");
    // With codes outside the range refused here, the default branch of the switch can stand for
    // kFleetBattle.
    if (code_ < kMoney || code_ > kFleetBattle) return ORV_REFUSE("unknown developer code");
    // Exploring remains open to an eliminated player.
    if (owner->IsEliminated() && code_ != kExploreAll) return ORV_REFUSE("the player is out of the game");

    player* other = nullptr;
    if (code_ == kPlanetAssault || code_ == kFleetBattle) {
        // Takes the lowest index that isn't the sender's: player 0 gets player 1, and player 2
        // gets player 0. An index that yields null is passed over.
        for (int32_t i = 0; i < game->GetPlayerCount() && !other; ++i) {
            if (i != player_) other = game->GetPlayer(i);
        }
        if (!other) return ORV_REFUSE("no other player to fight");
        // Only the opponent picked above is tested; no later player is tried in its place.
        if (!FirstColonyPlanet(*other) || other->IsEliminated()) return ORV_REFUSE("the other player has no colony");
    }
    switch (code_) {
    case kMoney:
        owner->SetFunds(player::kTreasury, kMoneyAmount);
        return true;
    case kCompleteBuilds:
        owner->GetItemBuildMan()->CompleteAllBuilds();
        return true;
    case kEliminate:
        game->CheckElimination(owner, true);
        return true;
    case kGrantAllTechs:
        owner->GetResearchMan()->GrantAllTechs();
        return true;
    case kRunMissions:
        owner->GetEspionageMan()->ExecuteAllMissions();
        return true;
    case kFleetOfAllDesigns:
        // Without a colony there is no planet to place the fleet at, so nothing is made and the
        // command still succeeds.
        if (Planet* planet = FirstColonyPlanet(*owner)) GiveFleetOfAllDesigns(*owner, *planet);
        return true;
    case kExploreAndColonizeAll:
        ExploreAndColonizeAll(*owner);
        return true;
    case kExploreAll:
        ExploreAll(*owner);
        return true;
    case kPlanetAssault:
        ExploreAll(*owner);
        // The technologies must come before the set-up, which picks the opponent's best
        // installations from those it has researched.
        other->GetResearchMan()->GrantAllTechs();
        other->GetItemBuildMan()->CompleteAllBuilds();
        return SetUpPlanetAssault(*owner, *other);
    default:  // kFleetBattle
        ExploreAll(*owner);
        return SetUpFleetBattle(*owner, *other);
    }
}

void P_GSpin::ExploreAll(player& owner) {
    Universe* universe = GetUniverse();
    if (!universe) return;
    for (int32_t i = 0; i < universe->GetSectorCount(); ++i) universe->GetSector(i)->Explore(owner);
}

// Explores each sector and settles at most one planet in it, the first in the list that has no
// colony and no giant atmosphere. A sector with a colony already can therefore gain another on its
// next free planet.
void P_GSpin::ExploreAndColonizeAll(player& owner) {
    Universe* universe = GetUniverse();
    if (!universe) return;
    for (int32_t i = 0; i < universe->GetSectorCount(); ++i) {
        Sector* sector = universe->GetSector(i);
        sector->Explore(owner);
        for (Planet* planet = sector->GetFirstPlanet(); planet; planet = planet->GetNext()) {
            if (planet->GetColony() || planet->GetAtmosphere() == Planet::kGiantAtmosphere) continue;
            owner.AddColony(*planet, false);
            break;
        }
    }
}

// Creates a fleet for the owner at the planet, whoever holds that planet, and adds one ship for
// each filled design slot. The returned pointer is for further orders only and is null if no fleet
// could be created. An owner with no usable designs gets a fleet without added ships.
Fleet* P_GSpin::GiveFleetOfAllDesigns(player& owner, Planet& planet) {
    Fleet* fleet = owner.CreateFleet(planet, true);
    ORV_ASSERT(fleet != nullptr);
    if (!fleet) return nullptr;
    for (int32_t slot = 0; slot < player::kDesignSlotCount; ++slot) {
        const Ship* design = owner.GetDesign(slot);
        if (!design) continue;
        // Computer players leave out hull kinds 0 and 2.
        if (owner.IsComputer() && (design->GetHullKind() == 0 || design->GetHullKind() == 2)) continue;
        // The ship is a copy, so the design stays in its slot for later use.
        fleet->AddShip(std::make_unique<Ship>(*design), true);
    }
    return fleet;
}

// Arms the opponent's first colony with a fighter base and a minefield, then puts a fleet of the
// owner's designs on top of it with a course to the planet.
bool P_GSpin::SetUpPlanetAssault(player& owner, player& other) {
    Planet* target = FirstColonyPlanet(other);
    Pcontrol* colony = target ? other.FindColonyByPlanetId(target->GetId()) : nullptr;
    if (!colony) return ORV_REFUSE("the other player has no colony");
    const ResearchMan* research = other.GetResearchMan();
    for (int32_t category : {Installation::kFighterBaseCategory, Installation::kMinefieldCategory}) {
        // A result of 0 or below means no technology of that category, and that installation is
        // skipped.
        const int32_t tech = research->FindBestTechOfCategory(category);
        if (tech > 0) colony->BuildInstallation(tech);
    }
    // Looked up again after building, so an installation the colony had before is brought up as
    // well, and one that is absent is passed over.
    if (Installation* minefield = colony->FindMinefield()) minefield->AddConstruction(kFullConstruction, false);
    if (Installation* fighters = colony->FindFighterBase()) fighters->AddConstruction(kFullConstruction, false);
    Fleet* fleet = GiveFleetOfAllDesigns(owner, *target);
    if (!fleet) return false;
    fleet->AppendOrder(std::make_unique<CourseNode>(Course(target)));
    // The fleet is set on its destination directly, so it has no distance to travel.
    fleet->SetPosition(target->GetPosition());
    return true;
}

// Both fleets are created at the opponent's first colony planet, and the owner's is then ordered
// to follow the other fleet rather than the planet.
bool P_GSpin::SetUpFleetBattle(player& owner, player& other) {
    Planet* target = FirstColonyPlanet(other);
    if (!target) return ORV_REFUSE("the other player has no colony");
    Fleet* attacker = GiveFleetOfAllDesigns(owner, *target);
    Fleet* defender = GiveFleetOfAllDesigns(other, *target);
    // Both are needed; if just one was created, it stays in the game although the command fails.
    if (!attacker || !defender) return false;
    attacker->AppendOrder(std::make_unique<CourseNode>(Course(defender)));
    attacker->SetPosition(defender->GetPosition());
    return true;
}
