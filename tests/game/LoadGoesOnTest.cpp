// A loaded game goes on as the game never saved, once what a load is said not to keep is put back:
// the generator, each system's order of fleets and the ships' hulls. Whatever else play keeps
// between turns and the record does not would part the two games.
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "foundation/HashStream.h"
#include "foundation/MemoryStream.h"
#include "foundation/Random.h"
#include "foundation/Report.h"
#include "game/AppState.h"
#include "game/DataSetup.h"
#include "game/Game.h"
#include "game/GameSetup.h"
#include "game/PacketStream.h"
#include "game/SavedGame.h"
#include "support/PlayableRunFolder.h"
#include "universe/Fleet.h"
#include "universe/Sector.h"
#include "universe/Ship.h"
#include "universe/Universe.h"
#include "wiring/WireModel.h"

namespace {

using Bytes = std::vector<uint8_t>;

// What a load does not take from the record.
struct Unsaved {
    RandomStream random;
    // Fleet ids, each system's in its order.
    std::vector<std::vector<int32_t>> fleets;
    // Ship id and structure of every ship short of its full hull.
    std::vector<std::pair<int32_t, double>> hulls;
};

Unsaved TakeUnsaved() {
    Unsaved unsaved{{GetRandomSeed(), GetRollCounter()}, {}, {}};
    Universe& universe = GetGame()->GetUniverse();
    for (int32_t s = 0; s < universe.GetSectorCount(); ++s) {
        unsaved.fleets.emplace_back();
        for (const Fleet* fleet = universe.GetSector(s)->GetFirstFleet(); fleet; fleet = fleet->GetNextInSector()) {
            unsaved.fleets.back().push_back(fleet->GetId());
            for (const Ship* ship = fleet->GetFirstShip(); ship; ship = ship->GetNext()) {
                if (ship->GetStructure() != ship->GetMaxStructure()) unsaved.hulls.emplace_back(ship->GetId(), ship->GetStructure());
            }
        }
    }
    return unsaved;
}

void PutBack(const Unsaved& unsaved) {
    SeedRandom(unsaved.random.seed);
    SetRollCounter(unsaved.random.rolls);
    Universe& universe = GetGame()->GetUniverse();
    for (int32_t s = 0; s < universe.GetSectorCount(); ++s) {
        Sector& sector = *universe.GetSector(s);
        std::vector<Fleet*> order;
        for (const int32_t id : unsaved.fleets[static_cast<size_t>(s)]) {
            Fleet* found = sector.GetFirstFleet();
            while (found && found->GetId() != id) found = found->GetNextInSector();
            ASSERT_NE(found, nullptr) << "fleet " << id;
            order.push_back(found);
        }
        if (order.empty()) continue;
        // Each linked at the head, the last first; the last then ends the list.
        for (auto each = order.rbegin(); each != order.rend(); ++each) sector.LinkFleet(*each);
        order.back()->SetNextInSector(nullptr);
    }
    for (const auto& [id, structure] : unsaved.hulls) {
        Ship* ship = universe.FindShip(id);
        ASSERT_NE(ship, nullptr) << "ship " << id;
        ship->TakeDamage(ship->GetStructure() - structure);
    }
}

uint64_t Digest() {
    HashStream digest;
    GetGame()->Write(digest);
    return digest.GetDigest();
}

class LoadGoesOnTest : public PlayableRunFolderTest {};

// Sixteen computers by 12,000 ticks have learnt refinements and fought battles that left ships
// damaged; saved there, the game goes on alike for 400 ticks, ten computer turns.
TEST_F(LoadGoesOnTest, ALoadedGameGoesOnAsTheGameNeverSavedWithWhatALoadDoesNotKeepPutBack) {
    constexpr uint16_t kSaveAt = 12000;
    constexpr int kAfter = 400;
    GameSetup setup;
    FillSetupFromData(setup, 8, 100, 16, 0);
    StartNewGame(setup);
    GetGame()->RunTicks(kSaveAt);
    MemoryStream saved;
    SavedGame::WriteGameToStream(saved);
    const Unsaved unsaved = TakeUnsaved();
    EXPECT_FALSE(unsaved.hulls.empty()) << "no ship is damaged: the hulls put back are not tried";
    std::vector<uint64_t> straight;
    for (int tick = 0; tick < kAfter; ++tick) {
        GetGame()->RunTicks(1);
        straight.push_back(Digest());
    }

    MemoryStream reading(saved.GetBytes());
    SavedGame::LoadGameFromStream(reading, 3);
    PutBack(unsaved);
    for (int tick = 0; tick < kAfter; ++tick) {
        GetGame()->RunTicks(1);
        ASSERT_EQ(Digest(), straight[static_cast<size_t>(tick)]) << tick + 1 << " ticks after the load";
    }
}

}  // namespace
