// The model's side of the network manager.
#include "game/NetworkLink.h"

namespace {
NetworkLink* gLink = nullptr;
}  // namespace

NetworkLink* GetNetworkLink() { return gLink; }
void SetNetworkLink(NetworkLink* link) { gLink = link; }

bool IsNetworkGame() { return gLink != nullptr && gLink->IsNetworkGame(); }

bool IsNetworkHost() { return gLink == nullptr || gLink->IsHost(); }

