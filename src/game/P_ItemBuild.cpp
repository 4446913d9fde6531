// Build orders: the wire form, their checks and the abandoning of a world.
#include "game/P_ItemBuild.h"

#include <cstdint>
#include <memory>

#include "empire/BuildList.h"
#include "empire/Installation.h"
#include "empire/ItemBuildMan.h"
#include "empire/Pcontrol.h"
#include "empire/ResearchMan.h"
#include "rules/Tech.h"
#include "empire/player.h"
#include "foundation/Report.h"
#include "foundation/Stream.h"
#include "game/Game.h"
#include "universe/Fleet.h"
#include "universe/Planet.h"
#include "universe/Ship.h"
#include "universe/Universe.h"

// Moves a build order over the wire and applies it to the ordering player's colonies and build
// lists. Execute checks the player and the action, then splits on the action number: from
// kMoveEntry up, object_ is a build list and EditBuildList takes over, while below that it is a
// planet id that must lead to a colony of the player. The helpers return false on a refusal, and
// Execute then stops before OnBuildOrder. Read and Write must keep the same field order, because
// fields are matched by position.
Stream& P_ItemBuild::Read(Stream& stream) {
    uint8_t type = 0;
    stream.ReadInt(player_);
    stream.ReadInt(object_);
    stream.ReadInt(item_);
    stream.ReadUChar(type);
    type_ = type;
    stream.ReadInt(action_);
    stream.ReadInt(value_);
    return stream.ReadString(name_);
}

Stream& P_ItemBuild::Write(Stream& stream) const {
    stream.WriteInt(player_);
    stream.WriteInt(object_);
    stream.WriteInt(item_);
    stream.WriteUChar(static_cast<uint8_t>(type_));
    stream.WriteInt(action_);
    stream.WriteInt(value_);
    return stream.WriteString(name_);
}

bool P_ItemBuild::Execute() {
    // A negative index is stopped before the lookup, so a packet with the default player of -1 is
    // refused.
    player* owner = player_ >= 0 ? ::GetPlayer(player_) : nullptr;
    if (!owner) return ORV_REFUSE("no such player");
    if (player_ != GetSender()) return ORV_REFUSE("player is not the sender");
    // StartBuild, EditBuildList and the build list choice below use the manager without testing
    // it, so this check has to come before them.
    if (!owner->GetItemBuildMan()) return ORV_REFUSE("player has no build lists");
    // This range lets the default labels stand for one action: kChooseBuildList here and
    // kRenameList in EditBuildList. A further action needs its own case, or it would run as one of
    // those two.
    if (action_ < kStartBuild || action_ > kRenameList) return ORV_REFUSE("unknown build action");
    bool done = false;
    bool colonyLost = false;
    // The enum order matters here: actions 0 to 3 work on a planet and 4 to 7 on a list.
    if (action_ >= kMoveEntry) {
        done = EditBuildList(*owner);
    } else {
        Universe* universe = GetUniverse();
        Planet* planet = universe ? universe->FindPlanet(object_) : nullptr;
        if (!planet) return ORV_REFUSE("object id names no planet");
        Pcontrol* colony = owner->FindColonyByPlanetId(object_);
        if (!colony) return ORV_REFUSE("the planet holds no colony of the player");
        switch (action_) {
        case kStartBuild:
            done = StartBuild(*owner, *planet);
            break;
        case kAbandonWorld:
            // Both flags take the result: done lets the order finish, and colonyLost asks for the
            // elimination check at the end.
            done = colonyLost = AbandonWorld(*owner, *colony);
            break;
        case kCancelShip: {
            Installation* shipyard = colony->FindShipyard();
            if (!shipyard || !shipyard->GetShipUnderConstruction()) return ORV_REFUSE("the colony builds no ship");
            shipyard->SetShipUnderConstruction(nullptr);
            done = true;
            break;
        }
        default:  // kChooseBuildList
            // A number within range can still name a slot without a list, so the slot is looked up
            // as well.
            if (item_ < 0 || item_ >= ItemBuildMan::kListCount || !owner->GetItemBuildMan()->GetBuildList(item_)) {
                return ORV_REFUSE("no build list with that number");
            }
            colony->SetBuildList(item_);
            done = true;
            break;
        }
    }
    if (!done) return false;
    owner->OnBuildOrder();
    // Once, after the whole order.
    if (colonyLost) {
        // The colony has been removed by now, so the check sees the player without it.
        if (Game* game = GetGame()) game->CheckElimination(owner, false);
    }
    return true;
}

// Tests the item by the rules of its build type, then leaves the last word to the build manager.
// item_ is a technology number for improvements and installations but a design slot for ships, so
// 12 means different things depending on type_.
bool P_ItemBuild::StartBuild(player& owner, Planet& planet) {
    // The item travels as a 16-bit value: one that does not fit names nothing.
    if (item_ < 0 || item_ > INT16_MAX) return ORV_REFUSE("item out of range");
    if (type_ == ItemBuildMan::kBuildImprovement || type_ == ItemBuildMan::kBuildInstallation) {
        const Tech* tech = ResearchMan::FindTech(item_);
        const ResearchMan* research = owner.GetResearchMan();
        if (!tech || !research || !research->IsTechKnown(item_)) return ORV_REFUSE("technology not known");
        const int32_t category = tech->GetCategory();
        // An improvement has one matching category, while an installation may have any from
        // kShipyardCategory to kMinefieldCategory, both ends included. The test relies on the
        // order of those constants.
        const bool fits = type_ == ItemBuildMan::kBuildImprovement
                              ? category == Tech::kCategoryImprovement
                              : category >= Installation::kShipyardCategory && category <= Installation::kMinefieldCategory;
        if (!fits) return ORV_REFUSE("technology is not of the kind built");
    } else if (type_ == ItemBuildMan::kBuildShip) {
        // A negative item was refused above, so the upper bound is enough before GetDesign.
        if (item_ >= player::kDesignSlotCount || !owner.GetDesign(item_)) return ORV_REFUSE("no design in that slot");
        if (!owner.GetDesign(item_)->IsDesignFinished()) return ORV_REFUSE("the design is not finished");
        if (!planet.GetColony() || !static_cast<Pcontrol*>(planet.GetColony())->FindShipyard()) {
            return ORV_REFUSE("the colony has no shipyard");
        }
    } else {
        return ORV_REFUSE("unknown build type");
    }
    if (!owner.GetItemBuildMan()->StartBuild(planet, item_, type_)) return ORV_REFUSE("nothing to start");
    return true;
}

// The fleet is made while the colony still stands, because the ship count comes from its
// population. RemoveColony is last, after the final use of the colony and its planet.
bool P_ItemBuild::AbandonWorld(player& owner, Pcontrol& colony) {
    Planet* planet = colony.GetPlanet();
    // A battle holds the colony's defences.
    if (!planet || planet->InCombat()) return ORV_REFUSE("the colony is held by a battle");
    if (owner.GetRace()->HasTrait5()) {
        // The cast drops the fraction: a population of 45 gives 5.5 and so 5 ships, and a
        // population of 0 still gives 1.
        const int32_t ships = static_cast<int32_t>(colony.GetOutput(Pcontrol::kPopulation) / 10.0 + 1.0);
        ORV_ASSERT(ships >= 1);
        // The first design that can found a colony, else the first design at all; only finished
        // ones, as at a shipyard, so no design still being drawn leaves as ships.
        const Ship* design = nullptr;
        // The !design condition ends the search at the first match, so the lowest suitable slot
        // wins.
        for (int32_t slot = 0; slot < player::kDesignSlotCount && !design; ++slot) {
            const Ship* each = owner.GetDesign(slot);
            if (each && each->IsDesignFinished() && each->CanColonize()) design = each;
        }
        // When the first search found a design, this loop ends before its first pass.
        for (int32_t slot = 0; slot < player::kDesignSlotCount && !design; ++slot) {
            const Ship* each = owner.GetDesign(slot);
            if (each && each->IsDesignFinished()) design = each;
        }
        Fleet* fleet = owner.CreateFleet(*planet, true);
        ORV_ASSERT(fleet != nullptr);
        if (fleet) {
            fleet->SetName(StringC(kAbandonFleetName));
            for (int32_t i = 0; design && i < ships; ++i) {
                auto ship = std::make_unique<Ship>(*design);
                // The id is read before the move, because ship gives up its object to AddShip and
                // OnShipLaunched still needs the id.
                const int32_t shipId = ship->GetId();
                fleet->AddShip(std::move(ship), true);
                owner.OnShipLaunched(shipId, planet->GetId());
            }
        }
    }
    owner.RemoveColony(&colony, false);
    return true;
}

// object_ is the list worked on, while item_ is an entry position for a move and the target slot
// for a copy.
bool P_ItemBuild::EditBuildList(player& owner) {
    ItemBuildMan& builder = *owner.GetItemBuildMan();
    if (object_ < 0 || object_ >= ItemBuildMan::kListCount) return ORV_REFUSE("no build list with that number");
    BuildList* list = builder.GetBuildList(object_);
    switch (action_) {
    case kMoveEntry:
        if (!list) return ORV_REFUSE("no build list with that number");
        if (!list->MoveEntry(item_, value_)) return ORV_REFUSE("no such entry move");
        owner.ReapplyBuildList(object_);
        return true;
    case kDeleteList:
        if (!list) return ORV_REFUSE("no build list with that number");
        if (!builder.DeleteBuildList(object_)) return ORV_REFUSE("that list is not deleted");
        // Runs after the deletion has succeeded, so a refused one leaves the list's users as they
        // were.
        owner.ResetBuildListUsers(object_);
        return true;
    case kCopyList:
        // The target is checked for range alone, so it may be a slot without a list; whether the
        // copy can be made is left to CopyBuildList.
        if (item_ < 0 || item_ >= ItemBuildMan::kListCount) return ORV_REFUSE("no list slot with that number");
        if (!builder.CopyBuildList(object_, item_)) return ORV_REFUSE("the list is not copied");
        return true;
    default:  // kRenameList
        if (!list) return ORV_REFUSE("no build list with that number");
        list->SetName(name_);
        return true;
    }
}
