// Officer orders: the wire form and their checks.
#include "game/P_Personel.h"

#include <memory>

#include "empire/Personel.h"
#include "empire/player.h"
#include "foundation/Report.h"
#include "foundation/Stream.h"
#include "game/Game.h"
#include "universe/Sector.h"

// Carries out an order about a sector governor, who is either dismissed or moved into an advisor
// area. Execute makes its checks before it changes anything, and both paths then end by adding a
// new governor for the sector.
Stream& P_Personel::Read(Stream& stream) {
    stream.ReadInt(player_);
    stream.ReadInt(action_);
    stream.ReadInt(officerId_);
    return stream.ReadInt(area_);
}

Stream& P_Personel::Write(Stream& stream) const {
    stream.WriteInt(player_);
    stream.WriteInt(action_);
    stream.WriteInt(officerId_);
    return stream.WriteInt(area_);
}

bool P_Personel::Execute() {
    player* owner = player_ >= 0 ? ::GetPlayer(player_) : nullptr;
    if (!owner) return ORV_REFUSE("no such player");
    if (player_ != GetSender()) return ORV_REFUSE("player is not the sender");
    if (action_ != kDismissGovernor && action_ != kMakeAdvisor) return ORV_REFUSE("unknown officer action");
    Personel* officer = owner->FindPersonelById(officerId_);
    if (!officer) return ORV_REFUSE("officer id names none of the player's officers");
    // Read up front, because the new governor needs the sector after this officer has been removed
    // or made an advisor.
    Sector* sector = officer->GetSector();
    if (officer->IsAdvisor() || !sector) return ORV_REFUSE("the officer is no sector governor");
    if (action_ == kDismissGovernor && area_ != kNoArea) return ORV_REFUSE("a dismissal names no area");
    if (action_ == kMakeAdvisor && (area_ < 0 || area_ >= Personel::kAreaCount)) return ORV_REFUSE("no advisor area of that number");

    if (action_ == kDismissGovernor) {
        owner->RemovePersonel(officer);
    } else {
        // The old advisor goes before MakeAdvisor, so the area does not hold two; a vacant area
        // skips this step.
        if (Personel* old = owner->FindPersonelByType(area_)) owner->RemovePersonel(old);
        ORV_ASSERT(owner->FindPersonelByType(area_) == nullptr);
        officer->MakeAdvisor(area_);
    }
    // Either path has just taken the former governor out of the post, so it must be vacant here.
    ORV_ASSERT(owner->FindPersonel(Personel::kGovernor, sector) == nullptr);
    owner->AddPersonel(std::make_unique<Personel>(Personel::kGovernor, sector, *owner));
    owner->OnPersonelChanged();
    return true;
}
