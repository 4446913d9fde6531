// The installed empire context, and the calls of the empires that go to it.
#include "empire/EmpireContext.h"

#include "foundation/Report.h"

namespace {
// Passes the empires' free function calls on to one shared, borrowed pointer. Questions and the
// elimination check treat a null pointer as an ordinary case and stay quiet, while orders and news
// go through Installed(), which reports it. Nothing is queued, so a call made before
// SetEmpireContext is dropped for good.
EmpireContext* gContext = nullptr;

// Orders and news of a program that never installed the game's context go nowhere; reported.
bool Installed() {
    ORV_ASSERT(gContext != nullptr);
    return gContext != nullptr;
}
}  // namespace

// Replaces the earlier context without destroying it. The object must outlive its installation, or
// null must be set first, because later calls go straight through the pointer.
void SetEmpireContext(EmpireContext* context) { gContext = context; }

// An installed context is not enough: it must also say that a game exists.
bool GameExists() { return gContext != nullptr && gContext->GameExists(); }
int32_t CountPlayers() { return gContext != nullptr ? gContext->CountPlayers() : 0; }
player* GetPlayer(int32_t index) { return gContext != nullptr ? gContext->GetPlayer(index) : nullptr; }
player* GetLocalPlayer() { return gContext != nullptr ? gContext->GetLocalPlayer() : nullptr; }
void CheckPlayerElimination(player& loser, bool force) {
    if (gContext != nullptr) gContext->CheckPlayerElimination(loser, force);
}

void SendResearchOrder(int32_t playerIndex, int32_t slot, int32_t tech, int32_t percent) {
    if (Installed()) gContext->SendResearchOrder(playerIndex, slot, tech, percent);
}

void PostInstallationNews(int32_t tech, int32_t planetId) {
    if (Installed()) gContext->PostInstallationNews(tech, planetId);
}
void PostImprovementNews(int32_t tech, int32_t planetId) {
    if (Installed()) gContext->PostImprovementNews(tech, planetId);
}
void PostShipLaunchNews(int32_t shipId, int32_t planetId, int32_t ownerIndex) {
    if (Installed()) gContext->PostShipLaunchNews(shipId, planetId, ownerIndex);
}
void PostForeignNews(const StringC& text) {
    if (Installed()) gContext->PostForeignNews(text);
}
void PostTechNews(int32_t tech) {
    if (Installed()) gContext->PostTechNews(tech);
}
void PostDiscoveryNews(int32_t tech) {
    if (Installed()) gContext->PostDiscoveryNews(tech);
}
void PlayNewsSound(int32_t soundId) {
    if (Installed()) gContext->PlayNewsSound(soundId);
}
void PlayNewsMovie(const char* path) {
    if (Installed()) gContext->PlayNewsMovie(path);
}
