// Ship design edits: the wire form and their checks.
#include "game/P_NewShipDesign.h"

#include <memory>

#include "empire/ComputerMakers.h"
#include "empire/ResearchMan.h"
#include "rules/Tech.h"
#include "empire/player.h"
#include "foundation/HullResource.h"
#include "foundation/Stream.h"
#include "game/Game.h"
#include "universe/Ship.h"
#include "universe/Shipsys.h"

namespace {

// Applies one edit to a player's ship designs, after checking that the packet carries no values
// its action does not use. Execute sends new and automatic designs to their own methods, handles
// deletion and renaming itself, and passes the remaining actions to Edit if the design is
// unfinished. New designs are handed to the player through AddDesign, while Edit changes the
// design in its slot. IsSlot guards the indexes given to GetDesign: 0 passes, and kNone, being -1,
// does not.
bool IsSlot(int32_t slot) { return slot >= 0 && slot < player::kDesignSlotCount; }

}  // namespace

Stream& P_NewShipDesign::Read(Stream& stream) {
    stream.ReadInt(player_);
    stream.ReadInt(action_);
    stream.ReadInt(slot_);
    stream.ReadString(name_);
    stream.ReadInt(tech_);
    stream.ReadInt(arc_);
    stream.ReadInt(option_);
    return stream.ReadInt(hull_);
}

Stream& P_NewShipDesign::Write(Stream& stream) const {
    stream.WriteInt(player_);
    stream.WriteInt(action_);
    stream.WriteInt(slot_);
    stream.WriteString(name_);
    stream.WriteInt(tech_);
    stream.WriteInt(arc_);
    stream.WriteInt(option_);
    return stream.WriteInt(hull_);
}

bool P_NewShipDesign::Execute() {
    player* owner = player_ >= 0 ? ::GetPlayer(player_) : nullptr;
    if (!owner) return ORV_REFUSE("no such player");
    if (player_ != GetSender()) return ORV_REFUSE("player is not the sender");
    if (action_ < kRename || action_ > kAutomaticDesign) return ORV_REFUSE("unknown design action");
    // Stray fields are refused, not ignored: a kDelete with option_ 2 passes the name and
    // component checks and is turned down by the option check.
    if (action_ != kRename && name_.GetLength() != 0) return ORV_REFUSE("only a rename carries a name");
    const bool component = action_ == kAddComponent || action_ == kRemoveComponent;
    if (!component && (tech_ != kNone || arc_ != kNone)) return ORV_REFUSE("the action takes no component");
    if (action_ != kSetOption && option_ != kNone) return ORV_REFUSE("the action takes no option");
    if (action_ != kSetHull && action_ != kAutomaticDesign && hull_ != kNone) return ORV_REFUSE("the action takes no hull");
    // These two actions leave before the slot lookup because they read slot_ differently: kNone
    // asks NewDesign for a blank design, and AutomaticDesign takes the field as a hull kind.
    if (action_ == kNewDesign) return NewDesign(*owner);
    if (action_ == kAutomaticDesign) return AutomaticDesign(*owner);

    Ship* design = IsSlot(slot_) ? owner->GetDesign(slot_) : nullptr;
    if (!design) return ORV_REFUSE("no design in that slot");
    // Deletion and renaming come before the finished test, so they also work on finished designs.
    if (action_ == kDelete) {
        owner->RemoveDesign(slot_, true);
        return true;
    }
    if (action_ == kRename) {
        design->SetName(name_);
        owner->OnDesignChanged();
        return true;
    }
    // A finished design is what shipyards build: it no longer changes.
    if (design->IsDesignFinished()) return ORV_REFUSE("the design is finished");
    return Edit(*owner, *design);
}

bool P_NewShipDesign::NewDesign(player& owner) {
    // The limit is checked first because the result of AddDesign is not looked at in this method.
    if (owner.CountDesigns() >= player::kDesignSlotCount) return ORV_REFUSE("every design slot is in use");
    if (slot_ == kNone) {
        owner.AddDesign(std::make_unique<Ship>());
        return true;
    }
    const Ship* original = IsSlot(slot_) ? owner.GetDesign(slot_) : nullptr;
    if (!original) return ORV_REFUSE("no design in that slot");
    auto copy = std::make_unique<Ship>(*original);
    // The prefix ends in a space, so a design named Scout gives "Copy of Scout".
    StringC name(kCopyPrefix);
    name.AppendString(original->GetName());
    copy->SetName(name);
    // The original may be finished, and Execute would then refuse edits to the copy, so the mark
    // is cleared.
    copy->SetDesignFinished(0);
    owner.AddDesign(std::move(copy));
    return true;
}

bool P_NewShipDesign::AutomaticDesign(player& owner) {
    // The slot field carries the hull kind, the hull field the design it replaces.
    if (slot_ < 0 || slot_ >= kHullKindCount) return ORV_REFUSE("no hull of that kind");
    if (hull_ != kNone && !(IsSlot(hull_) && owner.GetDesign(hull_))) return ORV_REFUSE("no design to replace in that slot");
    // A replacement gives up a slot of its own, so the limit applies just when nothing is
    // replaced.
    if (hull_ == kNone && owner.CountDesigns() >= player::kDesignSlotCount) return ORV_REFUSE("every design slot is in use");
    // Made before the old one goes, so a design that cannot be made leaves the old in place.
    std::unique_ptr<Ship> design = BuildAutomaticDesign(slot_, owner);
    if (!design) return ORV_REFUSE("no design was made");
    // Removing the old design first frees its slot, which AddDesign needs when the slots are full.
    if (hull_ != kNone) owner.RemoveDesign(hull_, false);
    return owner.AddDesign(std::move(design)) != player::kNoDesignSlot;
}

// Serves adding and removing alike, so a component to be removed must also be of a known
// technology and in an allowed arc. The design itself is looked at for a removal.
bool P_NewShipDesign::CheckComponent(const player& owner, const Ship& design) const {
    const Tech* tech = ResearchMan::FindTech(tech_);
    const ResearchMan* research = owner.GetResearchMan();
    if (!tech || !research || !research->IsTechKnown(tech_)) return ORV_REFUSE("component technology not known");
    if (tech->GetClassType() == Tech::kLastKindClassId || tech->GetKind() < 0) return ORV_REFUSE("no ship component");
    if (!Shipsys::IsArcAllowed(*tech, arc_)) return ORV_REFUSE("the component takes no such arc");
    if (action_ == kRemoveComponent && !design.FindSystem(tech_, arc_)) return ORV_REFUSE("the component is not fitted");
    return true;
}

// A case that refuses returns at once, so OnDesignChanged is reached after a change has been made.
bool P_NewShipDesign::Edit(player& owner, Ship& design) {
    switch (action_) {
    case kFinish:
        if (!design.CanFinish()) return ORV_REFUSE("the design is over its hull's space or costs nothing");
        // No action here clears the mark again; to go on changing a finished design, the player
        // copies it with kNewDesign.
        design.SetDesignFinished(1);
        break;
    case kAddComponent:
    case kRemoveComponent:
        if (!CheckComponent(owner, design)) return false;
        if (action_ == kAddComponent) {
            design.AddSystem(tech_, arc_);
        } else {
            design.RemoveSystem(tech_, arc_);
        }
        break;
    case kSetOption:
        if (option_ < 0 || option_ >= kOptionCount) return ORV_REFUSE("no design option of that number");
        design.SetOption(option_);
        break;
    default:  // kSetHull
        if (hull_ < 0 || hull_ >= kHullKindCount) return ORV_REFUSE("no hull of that kind");
        design.SetHull(hull_);
        break;
    }
    owner.OnDesignChanged();
    return true;
}
