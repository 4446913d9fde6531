// Settings changes: the wire form and their checks.
#include "game/P_PlayerChange.h"

#include "empire/EspionageMan.h"
#include "empire/Pcontrol.h"
#include "empire/player.h"
#include "foundation/Stream.h"
#include "game/Game.h"

// Applies one change to a player's settings. Execute deals with colony funding first and returns,
// because that has no upper limit here and needs a planet id; the rates and the counter-operations
// share pass common percent checks and end in OnSettingsChanged.
Stream& P_PlayerChange::Read(Stream& stream) {
    stream.ReadInt(player_);
    stream.ReadInt(code_);
    stream.ReadInt(value_);
    return stream.ReadInt(object_);
}

Stream& P_PlayerChange::Write(Stream& stream) const {
    stream.WriteInt(player_);
    stream.WriteInt(code_);
    stream.WriteInt(value_);
    return stream.WriteInt(object_);
}

bool P_PlayerChange::Execute() {
    player* owner = player_ >= 0 ? ::GetPlayer(player_) : nullptr;
    if (!owner) return ORV_REFUSE("no such player");
    if (player_ != GetSender()) return ORV_REFUSE("player is not the sender");
    const double value = value_;
    if (code_ == kColonyFunding) {
        if (value_ < 0) return ORV_REFUSE("funding below 0");
        Pcontrol* colony = owner->FindColonyByPlanetId(object_);
        if (!colony) return ORV_REFUSE("object names no colony of the player");
        // AddFunding takes a difference: going from 30 to 50 passes 20, and going from 50 to 30
        // passes -20.
        colony->AddFunding(value - colony->GetFunding());
        return true;
    }
    // kColonyFunding lies inside this range but has already returned above.
    if (code_ < kResearchRate || code_ > kCounterOpsShare) return ORV_REFUSE("unknown setting");
    if (object_ != kNoObject) return ORV_REFUSE("the setting names no object");
    if (value_ < 0 || value_ > 100) return ORV_REFUSE("a percent is 0..100");
    if (code_ == kCounterOpsShare) {
        EspionageMan* espionage = owner->GetEspionageMan();
        if (!espionage) return ORV_REFUSE("player has no espionage");
        espionage->SetCounterOpsShare(value);
    } else {
        // The distance from kResearchRate is the rate's index: 1042 gives 0, 1043 gives 1 and 1044
        // gives 2.
        owner->SetRate(code_ - kResearchRate, value);
    }
    owner->OnSettingsChanged();
    return true;
}
