// Species choices: the wire form and their checks.
#include "game/P_RaceInfo.h"

#include "foundation/Stream.h"
#include "game/AppState.h"
#include "game/NetworkLink.h"
#include "game/RaceChoices.h"

// Carries a player's chosen species over the wire and stores it in RaceChoices under the player's
// number, as long as no game is running.
P_RaceInfo::P_RaceInfo(const Racetmpl& race) : player_(GetLocalPlayerIndex()), race_(race) {}

Stream& P_RaceInfo::Read(Stream& stream) {
    uint8_t player = 0;
    stream.ReadUChar(player);
    // The byte can hold 0 to 255, so Execute still checks the number against kMaxPlayers before
    // using it as a slot.
    player_ = player;
    return ReadRacetmpl(stream, race_);
}

Stream& P_RaceInfo::Write(Stream& stream) const {
    stream.WriteUChar(static_cast<uint8_t>(player_));
    return WriteRacetmpl(stream, race_);
}

bool P_RaceInfo::Execute() {
    if (player_ < 0 || player_ >= RaceChoices::kMaxPlayers) return ORV_REFUSE("no player slot of that number");
    if (player_ != GetSender()) return ORV_REFUSE("player is not the sender");
    if (IsGameRunning()) return ORV_REFUSE("species are chosen before a game");
    RaceChoices::Set(player_, race_);
    return true;
}
