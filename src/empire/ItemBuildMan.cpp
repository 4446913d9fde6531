// The build manager: lists, build orders, the period's spending and the record.
#include "empire/ItemBuildMan.h"

#include <string>

#include "empire/Installation.h"
#include "empire/Pcontrol.h"
#include "empire/player.h"
#include "foundation/FormatException.h"
#include "foundation/Report.h"
#include "foundation/Stream.h"
#include "universe/Fleet.h"
#include "universe/Planet.h"
#include "universe/Ship.h"

namespace {

bool IsSlot(int32_t slot) { return slot >= 0 && slot < ItemBuildMan::kListCount; }

}  // namespace

ItemBuildMan::ItemBuildMan(player& owner) : owner_(&owner) {
    // Slots past the standard types stay null, which is the state CopyBuildList requires of its
    // target.
    for (int32_t type = 0; type < BuildList::kStandardTypeCount; ++type) {
        lists_[type] = std::make_unique<BuildList>(type, owner);
    }
}

ItemBuildMan::ItemBuildMan(player& owner, Stream& stream) : owner_(&owner) { ItemBuildMan::Read(stream); }

BuildList* ItemBuildMan::GetBuildList(int32_t slot) const {
    ORV_ASSERT(IsSlot(slot));
    return IsSlot(slot) ? lists_[slot].get() : nullptr;
}

bool ItemBuildMan::CopyBuildList(int32_t from, int32_t to) {
    // The target must be empty, so a list in use is not overwritten: DeleteBuildList has to clear
    // the slot first. Copying a slot onto itself fails too, since it cannot be both filled and
    // empty.
    if (!IsSlot(from) || !IsSlot(to) || !lists_[from] || lists_[to]) return false;
    auto copy = std::make_unique<BuildList>(to, *owner_);
    copy->SetName(StringC(("User Slot " + std::to_string(to)).c_str()));
    for (int32_t i = 0; i < BuildList::kEntryCount; ++i) copy->SetEntry(i, lists_[from]->GetEntry(i));
    lists_[to] = std::move(copy);
    return true;
}

bool ItemBuildMan::DeleteBuildList(int32_t slot) {
    // An already empty slot still gives true; false means slot 0 or a number out of range.
    if (!IsSlot(slot) || slot == 0) return false;
    lists_[slot].reset();
    return true;
}

bool ItemBuildMan::StartBuild(Planet& planet, int32_t item, int32_t type) {
    auto* colony = dynamic_cast<Pcontrol*>(planet.GetColony());
    ORV_ASSERT(colony != nullptr && colony->GetOwner() == owner_);
    if (!colony || colony->GetOwner() != owner_) return false;
    switch (type) {
        case kBuildImprovement:
            // StartImprovement returns nothing, so a wrong technology or an existing record is
            // refused here, where the caller can be told.
            if (Pcontrol::GetImprovementSlot(item) < 0 || colony->HasImprovement(item)) return false;
            colony->StartImprovement(item);
            return true;
        case kBuildShip: {
            Installation* shipyard = colony->FindShipyard();
            const Ship* design = item >= 0 && item < player::kDesignSlotCount ? owner_->GetDesign(item) : nullptr;
            ORV_ASSERT(shipyard != nullptr && design != nullptr);
            if (!shipyard || !design) return false;
            // A design still being drawn may be over its hull or free: it is not built.
            if (!design->IsDesignFinished()) return false;
            // The shipyard gets its own copy, and the design stays in its slot to be ordered
            // again.
            shipyard->SetShipUnderConstruction(std::make_unique<Ship>(*design));
            return true;
        }
        case kBuildInstallation:
            return colony->BuildInstallation(item) != nullptr;
        default:
            ORV_ASSERT(false);
            return false;
    }
}

void ItemBuildMan::Advance(bool finishAll) {
    // By planet id: spending can lose a colony (unpaid installations), and then its record.
    for (int32_t planetId : owner_->GetColonyPlanetIds()) {
        // The lookup gives null for a colony lost since the ids were gathered, and that id is
        // skipped.
        if (Pcontrol* colony = owner_->FindColonyByPlanetId(planetId)) colony->SpendProduction(finishAll);
    }
    // The next fleet is read from this one after Maintain, so the fleet must still exist then.
    for (Fleet* fleet = owner_->GetFirstFleet(); fleet; fleet = fleet->GetNextOfOwner()) fleet->Maintain(finishAll);
}

void ItemBuildMan::AdvanceAll() { Advance(false); }

void ItemBuildMan::CompleteAllBuilds() { Advance(true); }

void ItemBuildMan::UpgradeAllInstallations(int32_t tech) {
    for (Pcontrol* colony = owner_->GetFirstColony(); colony; colony = colony->GetNext()) colony->UpgradeInstallations(tech);
}

// Counts the filled slots before this one. With lists in slots 0 to 5 and 7, slot 7 is saved as 6.
// An empty slot gives 0, so a colony whose list was deleted is saved as following the list of slot
// 0.
int32_t ItemBuildMan::GetSavedIndex(int32_t slot) const {
    if (!IsSlot(slot) || !lists_[slot]) return 0;
    int32_t index = 0;
    for (int32_t i = 0; i < slot; ++i) {
        if (lists_[i]) ++index;
    }
    return index;
}

Stream& ItemBuildMan::Read(Stream& stream) {
    // Old lists go first, since the record may hold fewer than are present. A throw further down
    // leaves the manager with only the lists read so far.
    for (auto& list : lists_) list.reset();
    const int32_t count = stream.ReadCount(kListCount, 1, "build lists", "count");
    // Slot 0 is the list every colony can fall back on.
    if (count < 1) throw FormatException::OutOfBounds("build lists", "count", count, 1, kListCount);
    // The lists are packed from slot 0 without gaps, which makes the index from GetSavedIndex a
    // valid slot number after loading.
    for (int32_t i = 0; i < count; ++i) lists_[i] = std::make_unique<BuildList>(stream, *owner_);
    ReadEndMarker(stream);
    return stream;
}

Stream& ItemBuildMan::Write(Stream& stream) const {
    // Must count exactly the lists the second loop writes, because Read takes this many records
    // before it expects the end marker.
    int32_t count = 0;
    for (const auto& list : lists_) {
        if (list) ++count;
    }
    stream.WriteLong(count);
    for (const auto& list : lists_) {
        if (list) list->Write(stream);
    }
    WriteEndMarker(stream);
    return stream;
}
