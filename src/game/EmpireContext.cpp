// What the empires hand to the game: research orders as packets, news as messages, sounds and
// movies of the local player's feedback.
#include "empire/EmpireContext.h"

#include <memory>

#include "game/DiscoveryMessage.h"
#include "game/ForeignMessage.h"
#include "game/ImprovementMessage.h"
#include "game/InstallationMessage.h"
#include "game/P_Research.h"
#include "game/PacketStream.h"
#include "game/PlayerFeedback.h"
#include "game/ShipMessage.h"
#include "game/TechMessage.h"

// SendResearchOrder passes its fields on unchanged, so the empires' mark for an absent field must
// equal the packet's; the build stops if they drift apart.
static_assert(P_Research::kNone == kNoOrderField);

// Changes no research state itself: the order only leaves as a packet.
void SendResearchOrder(int32_t playerIndex, int32_t slot, int32_t tech, int32_t percent) {
    SendPacket(P_Research(playerIndex, slot, tech, percent));
}

// Only ids go into the message, and Post takes over its ownership.
void PostInstallationNews(int32_t tech, int32_t planetId) {
    Message::Post(std::make_unique<InstallationMessage>(tech, planetId, 1));
}

void PostImprovementNews(int32_t tech, int32_t planetId) {
    Message::Post(std::make_unique<ImprovementMessage>(tech, planetId, 1));
}

void PostShipLaunchNews(int32_t shipId, int32_t planetId, int32_t ownerIndex) {
    Message::Post(std::make_unique<ShipMessage>(shipId, planetId, ownerIndex, 1));
}

// The caller supplies the finished wording, which ForeignMessage appends after its dated start.
void PostForeignNews(const StringC& text) { Message::Post(std::make_unique<ForeignMessage>(text)); }

void PostTechNews(int32_t tech) { Message::Post(std::make_unique<TechMessage>(tech)); }

void PostDiscoveryNews(int32_t tech) { Message::Post(std::make_unique<DiscoveryMessage>(tech)); }

// Goes straight to the player feedback, as movies do; no message is posted.
void PlayNewsSound(int32_t soundId) { GetPlayerFeedback().PlaySound(soundId); }

void PlayNewsMovie(const char* path) { GetPlayerFeedback().PlayMovie(path); }
