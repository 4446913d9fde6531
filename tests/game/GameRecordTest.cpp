// The game record as a saved game holds it, and the digest that is that record written into a
// hashing stream.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "ai/Computer.h"
#include "empire/Human.h"
#include "empire/player.h"
#include "foundation/HashStream.h"
#include "foundation/MemoryStream.h"
#include "game/AppState.h"
#include "game/Game.h"
#include "game/GameSetup.h"
#include "support/GameWorld.h"

namespace {

// Slots 0 to players - 1 are all filled, and lastPlayerIndex is the last index, not the count: two
// players give 1. With one human, player 0 is the human and player 1 a computer, as the tags in
// the record test show.
std::unique_ptr<GameSetup> MakeSetup(int32_t seed, int32_t humans, int32_t players) {
    auto setup = std::make_unique<GameSetup>();
    setup->seed = seed;
    setup->sectorCount = 8;
    setup->humanCount = humans;
    setup->lastPlayerIndex = players - 1;
    for (int32_t i = 0; i < players; ++i) {
        Racetmpl race;
        race.SetAtmosphereFlag(0, 1);
        setup->SetSlot(i, std::make_unique<PlayerSetup>(race, StringC("Empire"), i, i));
    }
    return setup;
}

std::vector<uint8_t> RecordOf(const Game& game) {
    MemoryStream stream;
    game.Write(stream);
    return stream.GetBytes();
}

// Game::Write is the same call as in RecordOf; only the stream differs, so the digest covers
// whatever the record covers.
uint64_t DigestOf(const Game& game) {
    HashStream stream;
    game.Write(stream);
    return stream.GetDigest();
}

class GameRecordTest : public ::testing::Test {
protected:
    void TearDown() override { EndGame(); }

    testworld::GameWorld world_;
};

}  // namespace

TEST_F(GameRecordTest, RecordHoldsDateUniverseFlagsTaggedPlayersAndEndMarker) {
    Game& game = StartNewGame(*MakeSetup(5, 1, 2));
    game.RunTicks(8);  // two date steps, and the game has started
    MemoryStream expected;
    // The date steps every fourth tick, so eight ticks give year 1000 and count 2.
    expected.WriteLong(1000).WriteUChar(2);
    game.GetUniverse().Write(expected);
    expected.WriteUChar(1).WriteUChar(0);  // started, not over
    // The player count comes first, then each player behind a tag that tells which kind wrote the
    // bytes after it.
    expected.WriteLong(2);
    expected.WriteLong(Human::kSavedTag);
    game.GetPlayer(0)->Write(expected);
    expected.WriteLong(Computer::kSavedTag);
    game.GetPlayer(1)->Write(expected);
    expected.WriteUChar(0).WriteLong(1997);
    EXPECT_EQ(RecordOf(game), expected.GetBytes());
}

TEST_F(GameRecordTest, DigestIsTheRecordHashedAndFollowsTheGame) {
    // The digest is kept as a number because EndGame follows before the second game starts from an
    // equal setup.
    uint64_t first = DigestOf(StartNewGame(*MakeSetup(5, 1, 3)));
    EndGame();
    Game& again = StartNewGame(*MakeSetup(5, 1, 3));
    EXPECT_EQ(DigestOf(again), first);

    // The digest folds exactly the bytes of the record.
    uint64_t folded = HashStream::kOffsetBasis;
    // Each byte is XORed in before the multiplication, which wraps at 64 bits; swapping the two
    // would give another digest.
    for (uint8_t byte : RecordOf(again)) folded = (folded ^ byte) * HashStream::kPrime;
    EXPECT_EQ(folded, first);

    again.RunTicks(1);
    EXPECT_NE(DigestOf(again), first);  // planets moved on
    EndGame();
    // Only the seed differs from the first setup, so the digest must depend on it.
    EXPECT_NE(DigestOf(StartNewGame(*MakeSetup(6, 1, 3))), first);
}
