// Research orders: the wire form and their checks.
#include "game/P_Research.h"

#include "empire/ResearchMan.h"
#include "empire/player.h"
#include "foundation/Stream.h"
#include "game/Game.h"

// Starts, stops or funds a research project in one slot. Execute tells the three apart by which of
// tech_ and percent_ is set, and ResearchMan decides whether the slot and the values are
// acceptable.
Stream& P_Research::Read(Stream& stream) {
    stream.ReadInt(player_);
    stream.ReadInt(slot_);
    stream.ReadInt(tech_);
    return stream.ReadInt(percent_);
}

Stream& P_Research::Write(Stream& stream) const {
    stream.WriteInt(player_);
    stream.WriteInt(slot_);
    stream.WriteInt(tech_);
    return stream.WriteInt(percent_);
}

bool P_Research::Execute() {
    player* owner = player_ >= 0 ? ::GetPlayer(player_) : nullptr;
    if (!owner) return ORV_REFUSE("no such player");
    if (player_ != GetSender()) return ORV_REFUSE("player is not the sender");
    ResearchMan* research = owner->GetResearchMan();
    if (!research) return ORV_REFUSE("player has no research");
    // A technology means a start, so giving a percent as well is refused.
    if (tech_ != kNone) {
        if (percent_ != kNone) return ORV_REFUSE("a start names no percent");
        if (!research->StartProject(tech_, slot_)) return ORV_REFUSE("project refused");
        return true;
    }
    // With neither field set the project is stopped. With tech_ at kNone and percent_ at 40, the
    // slot's allocation is set to 40 below.
    if (percent_ == kNone) {
        if (!research->StopProject(slot_)) return ORV_REFUSE("no project in the slot");
        return true;
    }
    if (!research->SetAllocation(slot_, percent_)) return ORV_REFUSE("allocation refused");
    return true;
}
