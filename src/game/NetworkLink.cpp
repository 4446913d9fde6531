// The model's side of the network manager.
#include "game/NetworkLink.h"

namespace {
NetworkLink* gLink = nullptr;

// This machine's player when no network game runs.
constexpr int32_t kLocalIndex = 0;
}  // namespace

NetworkLink* GetNetworkLink() { return gLink; }
void SetNetworkLink(NetworkLink* link) { gLink = link; }

bool IsNetworkGame() { return gLink != nullptr && gLink->IsNetworkGame(); }

bool IsNetworkHost() { return gLink == nullptr || gLink->IsHost(); }

int32_t GetLocalPlayerIndex() {
    if (IsNetworkGame()) {
        return gLink->GetOwnPlayerIndex() & 0xFF;
    }
    return kLocalIndex;
}
