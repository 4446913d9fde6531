// What the game answers the empires: its players and elimination check, research orders as
// packets, news as messages, sounds and movies of the local player's feedback.
#include "empire/EmpireContext.h"

#include <memory>

#include "game/AppState.h"
#include "game/DiscoveryMessage.h"
#include "game/ForeignMessage.h"
#include "game/Game.h"
#include "game/ImprovementMessage.h"
#include "game/InstallationMessage.h"
#include "game/P_Research.h"
#include "game/PacketStream.h"
#include "game/PlayerFeedback.h"
#include "game/ShipMessage.h"
#include "game/TechMessage.h"

// SendResearchOrder passes its slot, tech and percent into the packet untranslated, so the
// empires' mark for an unused field must equal the packet's. If the two constants drift apart, the
// build stops here.
static_assert(P_Research::kNone == kNoOrderField);

namespace {

// Holds no state of its own: each question about the game calls GetGame() afresh, so the answers
// follow SetCurrentGame when a load puts another game in place.
class GameEmpireContext final : public EmpireContext {
public:
    bool GameExists() const override { return GetGame() != nullptr; }
    int32_t CountPlayers() const override {
        const Game* game = GetGame();
        // Zero without a game, so a loop over the players makes no pass.
        return game ? game->GetPlayerCount() : 0;
    }
    player* GetPlayer(int32_t index) const override {
        const Game* game = GetGame();
        return game ? game->GetPlayer(index) : nullptr;
    }
    // Goes through GetPlayer, so it is null while no game exists, whatever the local index says.
    player* GetLocalPlayer() const override { return GetPlayer(GetLocalPlayerIndex()); }
    void CheckPlayerElimination(player& loser, bool force) override {
        // Without a current game the request is dropped.
        if (Game* game = GetGame()) game->CheckElimination(&loser, force);
    }

    // Changes no research here; the order leaves as a packet.
    void SendResearchOrder(int32_t playerIndex, int32_t slot, int32_t tech, int32_t percent) override {
        SendPacket(P_Research(playerIndex, slot, tech, percent));
    }

    void PostInstallationNews(int32_t tech, int32_t planetId) override {
        Message::Post(std::make_unique<InstallationMessage>(tech, planetId, 1));
    }
    void PostImprovementNews(int32_t tech, int32_t planetId) override {
        Message::Post(std::make_unique<ImprovementMessage>(tech, planetId, 1));
    }
    void PostShipLaunchNews(int32_t shipId, int32_t planetId, int32_t ownerIndex) override {
        Message::Post(std::make_unique<ShipMessage>(shipId, planetId, ownerIndex, 1));
    }
    void PostForeignNews(const StringC& text) override { Message::Post(std::make_unique<ForeignMessage>(text)); }
    void PostTechNews(int32_t tech) override { Message::Post(std::make_unique<TechMessage>(tech)); }
    void PostDiscoveryNews(int32_t tech) override { Message::Post(std::make_unique<DiscoveryMessage>(tech)); }
    // Sounds and movies go straight to the player feedback and post no message.
    void PlayNewsSound(int32_t soundId) override { GetPlayerFeedback().PlaySound(soundId); }
    void PlayNewsMovie(const char* path) override { GetPlayerFeedback().PlayMovie(path); }
};

// Never destroyed, as the game's context: players taken down at exit still ask it.
GameEmpireContext& TheContext() {
    // Only the pointer is static, so no destructor runs at exit; the object is made on the first
    // call.
    static auto* const context = new GameEmpireContext;
    return *context;
}

}  // namespace

// A repeated call hands over the same object.
void InstallEmpireContext() { SetEmpireContext(&TheContext()); }
