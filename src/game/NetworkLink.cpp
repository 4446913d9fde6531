// The model's side of the network manager.
#include "game/NetworkLink.h"

namespace {
// Program-wide, not part of a game: the network session outlives the games played over it.
NetworkLink* gLink = nullptr;
}  // namespace

NetworkLink* GetNetworkLink() { return gLink; }
void SetNetworkLink(NetworkLink* link) { gLink = link; }

bool IsNetworkGame() { return gLink != nullptr && gLink->IsNetworkGame(); }

bool IsNetworkHost() { return gLink == nullptr || gLink->IsHost(); }

