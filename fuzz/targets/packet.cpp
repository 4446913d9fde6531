// Datagrams from other players' machines: each command is read through the packet stream, queued
// and run in a live game, which then plays on so that what the commands changed is used.
//
// Input: commands one after another, each a type byte, a sender byte, a 16-bit little-endian
// length and that many bytes of the packet.
#include <algorithm>
#include <cstdint>
#include <memory>

#include "empire/RaceResource.h"
#include "foundation/Exception.h"
#include "foundation/Gameres.h"
#include "game/AppState.h"
#include "game/Game.h"
#include "game/GameSetup.h"
#include "game/GameTimer.h"
#include "game/PacketQueue.h"
#include "game/PacketStream.h"
#include "game/PlayerSetup.h"
#include "support/FuzzWorld.h"

namespace {

constexpr int32_t kPlayers = 4;
constexpr int32_t kHumans = 2;
constexpr int32_t kSectors = 8;
constexpr int32_t kSeed = 20251;
constexpr int kTicksAfter = 80;
constexpr int kHeaderBytes = 4;

// The same small game for every input: two humans and two computer players.
Game& StartGame() {
    GameSetup setup;
    setup.seed = kSeed;
    setup.sectorCount = kSectors;
    setup.lastPlayerIndex = kPlayers - 1;
    setup.humanCount = kHumans;
    setup.reserved = 1;
    const uint16_t races = CountRaces();
    for (int32_t i = 0; i < kPlayers; ++i) {
        auto* resource = dynamic_cast<RaceResource*>(GetRaceByIndex(static_cast<uint16_t>(i % races)));
        const Racetmpl& race = resource->GetRace();
        setup.SetSlot(i, std::make_unique<PlayerSetup>(race, race.GetName(), i, i));
    }
    return StartNewGame(setup);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzWorld::Enter();
    Game& game = StartGame();
    size_t at = 0;
    while (size - at >= kHeaderBytes) {
        const int32_t type = data[at];
        const int32_t sender = data[at + 1];
        const int32_t length = data[at + 2] | data[at + 3] << 8;
        at += kHeaderBytes;
        // A datagram announces its length; one that claims more than arrived is cut short.
        const int32_t arrived = static_cast<int32_t>(std::min<size_t>(static_cast<size_t>(length), size - at));
        PacketStream::QueueReceivedPacket(type, arrived, data + at, sender);
        at += static_cast<size_t>(arrived);
    }
    try {
        PacketQueue::RunAll();
        for (int tick = 0; tick < kTicksAfter; ++tick) {
            GameTimer* timer = GetGameTimer();
            if (timer && timer->IsInCombatMode())
                game.StepCombat();
            else
                game.RunTicks(1);
        }
    } catch (const Exception&) {
        // The main loop reports a failed command or idler and plays on; so does this.
    }
    return 0;
}
