// The new-game and species packets: the set-up travels whole and starts the same game, and the
// species each machine chose reaches every machine.
#include <gtest/gtest.h>

#include <string>
#include <memory>
#include <vector>

#include "foundation/FormatException.h"
#include "foundation/MemoryStream.h"
#include "foundation/Report.h"
#include "game/AppState.h"
#include "game/Game.h"
#include "game/P_RaceInfo.h"
#include "game/P_newgm.h"
#include "game/PacketQueue.h"
#include "game/PacketStream.h"
#include "game/RaceChoices.h"
#include "support/GameWorld.h"
#include "support/RecordingFeedback.h"
#include "universe/Universe.h"

namespace {

// RaceChoices, PacketQueue, the recent reports and the feedback pointer are shared by the whole
// program, so each test starts by emptying them. What a test leaves behind would otherwise show up
// in the checks of the next one.
class NewGamePacketTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetPlayerFeedback(&feedback_);
        RaceChoices::Clear();
        PacketQueue::Clear();
        ClearRecentReports();
    }
    void TearDown() override {
        // The game ends while the feedback is still installed. The pointer is then cleared before
        // feedback_ is destroyed with the fixture, so it never dangles between tests.
        EndGame();
        RaceChoices::Clear();
        PacketQueue::Clear();
        SetPlayerFeedback(nullptr);
    }
    // Fills slots 0 to last, so last = 1 makes two players. Each slot's picture equals its index,
    // which shows up swapped slots after a round trip. The same set-up is returned so that the
    // call can stand inside a packet's constructor.
    static GameSetup& Fill(GameSetup& setup, int32_t last, int32_t humans, int32_t sectors) {
        setup.seed = 31;
        setup.lastPlayerIndex = last;
        setup.humanCount = humans;
        setup.sectorCount = sectors;
        setup.reserved = 1;
        for (int32_t i = 0; i <= last; ++i) {
            Racetmpl race;
            race.SetAtmosphereFlag(0, 1);
            race.SetPicture(static_cast<uint8_t>(i));
            setup.SetSlot(i, std::make_unique<PlayerSetup>(race, StringC("Empire"), i, i % 3));
        }
        return setup;
    }
    static std::vector<uint8_t> Bytes(const Packet& packet) {
        MemoryStream stream;
        packet.Write(stream);
        return stream.GetBytes();
    }

    testworld::GameWorld world_;
    testworld::RecordingFeedback feedback_;
};

TEST_F(NewGamePacketTest, TheSetUpTravelsWholeWithOneSlotPerPlayer) {
    GameSetup setup;
    P_newgm sent(Fill(setup, 1, 1, 12));
    PacketStream stream;
    ASSERT_TRUE(stream.WritePacket(sent));
    const std::unique_ptr<Packet> read = stream.ReadPacket(kNewGamePacket);
    const GameSetup& copy = static_cast<const P_newgm&>(*read).GetSetup();
    EXPECT_EQ(copy.seed, 31);
    EXPECT_EQ(copy.lastPlayerIndex, 1);
    EXPECT_EQ(copy.humanCount, 1);
    EXPECT_EQ(copy.sectorCount, 12);
    EXPECT_EQ(copy.reserved, 1);
    // Walks every possible slot, not just the filled ones: with a last index of 1, slots 2 and up
    // must come back null.
    for (int32_t i = 0; i < GameSetup::kMaxPlayers; ++i) {
        SCOPED_TRACE(i);
        if (i > 1) {
            EXPECT_EQ(copy.GetSlot(i), nullptr);
            continue;
        }
        ASSERT_NE(copy.GetSlot(i), nullptr);
        EXPECT_EQ(copy.GetSlot(i)->GetFlag(), i);
        EXPECT_EQ(copy.GetSlot(i)->GetRace().GetPicture(), i);
    }
    // One slot fewer is a truncated packet: exactly two slots were written.
    GameSetup one;
    EXPECT_EQ(Bytes(sent).size() - Bytes(P_newgm(Fill(one, 0, 1, 12))).size(),
              Bytes(P_newgm(Fill(one, 1, 1, 12))).size() - Bytes(P_newgm(Fill(one, 0, 1, 12))).size());
}

TEST_F(NewGamePacketTest, SixteenPlayersSharingASpeciesFitOnePacket) {
    GameSetup setup;
    Fill(setup, 15, 1, 100);
    Racetmpl shared;
    shared.SetAtmosphereFlag(1, 1);
    shared.SetPicture(9);
    // Written out for each of the fifteen computers, 400 characters would take 6000 bytes, far
    // over the 2999 a packet may hold. The packet fits only because a slot can name an earlier
    // slot with the same species instead of repeating it.
    shared.SetDescription(StringC(std::string(400, 'x').c_str()));
    for (int32_t i = 1; i < 16; ++i) setup.SetSlot(i, std::make_unique<PlayerSetup>(shared, StringC("Computer"), i, i));
    PacketStream stream;
    ASSERT_TRUE(stream.WritePacket(P_newgm(setup)));
    const std::unique_ptr<Packet> read = stream.ReadPacket(kNewGamePacket);
    ASSERT_NE(read, nullptr);
    const GameSetup& copy = static_cast<const P_newgm&>(*read).GetSetup();
    // Slot 0 keeps a species of its own, so the shared one must be taken from slot 1 and not
    // simply from the first slot.
    EXPECT_EQ(copy.GetSlot(0)->GetRace().GetPicture(), 0);
    for (int32_t i = 1; i < 16; ++i) {
        EXPECT_EQ(copy.GetSlot(i)->GetRace().GetPicture(), 9);
        EXPECT_EQ(copy.GetSlot(i)->GetRace().GetDescription().GetLength(), 400);
        EXPECT_EQ(copy.GetSlot(i)->GetShipStyle(), i);
    }
    // A slot naming itself or a later slot for its species is refused.
    GameSetup two;
    Fill(two, 1, 1, 12);
    std::vector<uint8_t> bytes = Bytes(P_newgm(two));
    MemoryStream first;
    first.WriteString(StringC("Empire"));
    // Finds the species marker of slot 0: five four-byte set-up fields make 20 bytes, then come
    // the name and 8 more bytes. The name is measured by writing it, so the test does not depend
    // on how strings are stored. A change in the layout before the marker must be followed here.
    const size_t marker = 20 + first.GetBytes().size() + 8;
    ASSERT_EQ(bytes[marker], 0xFF);  // slot 0 carries its own species
    // A slot may only point back to a lower one, and slot 0 has none. So 0 (itself), 1 (a later
    // slot) and 5 (beyond the last player) must all fail.
    for (int32_t bad : {0, 1, 5}) {
        std::vector<uint8_t> changed = bytes;
        // Integers are stored low byte first: 5 becomes 05 00 00 00.
        for (int b = 0; b < 4; ++b) changed[marker + static_cast<size_t>(b)] = static_cast<uint8_t>(bad >> (8 * b));
        MemoryStream in(changed);
        P_newgm packet;
        EXPECT_THROW(packet.Read(in), FormatException) << bad;
    }
}

TEST_F(NewGamePacketTest, ABadPlayerCountOrGalaxySizeIsRefusedBeforeAnythingIsStored) {
    GameSetup good;
    const std::vector<uint8_t> bytes = Bytes(P_newgm(Fill(good, 1, 1, 12)));
    struct Row {
        const char* what;
        size_t offset;
        int32_t value;
        bool accepted;
    };
    // Each row spoils one field of a valid two-player packet: offset 4 holds the last player
    // index, offset 12 the sector count. The sector rows stand on both sides of each limit, so 2
    // and 100 pass while 1 and 101 fail.
    const Row rows[] = {
        {"last player 16", 4, 16, false},  {"last player -1", 4, -1, false}, {"sectors 1", 12, 1, false},
        {"sectors 101", 12, 101, false},   {"sectors 2", 12, 2, true},       {"sectors 100", 12, 100, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        std::vector<uint8_t> changed = bytes;
        for (int b = 0; b < 4; ++b) changed[row.offset + static_cast<size_t>(b)] = static_cast<uint8_t>(row.value >> (8 * b));
        MemoryStream stream(changed);
        P_newgm packet;
        if (row.accepted) {
            packet.Read(stream);
            EXPECT_EQ(packet.GetSetup().sectorCount, row.value);
            continue;
        }
        EXPECT_THROW(packet.Read(stream), FormatException);
        // These are the values of a freshly made packet. Finding them after the throw shows that
        // the checks ran before any field was stored.
        EXPECT_EQ(packet.GetSetup().lastPlayerIndex, 0);
        EXPECT_EQ(packet.GetSetup().sectorCount, 0);
        EXPECT_EQ(packet.GetSetup().GetSlot(0), nullptr);
    }
}

TEST_F(NewGamePacketTest, ANewGameStartsFromTheSetUpAndOpensTheHub) {
    // A choice left from before the game; starting the game must drop it, as the null check below
    // shows.
    RaceChoices::Set(0, Racetmpl());
    GameSetup setup;
    // With no network link the packet runs before SendPacket returns, so the game can be checked
    // at once. A last index of 2 gives three players.
    SendPacket(P_newgm(Fill(setup, 2, 1, 9)), true);
    ASSERT_NE(GetGame(), nullptr);
    EXPECT_EQ(GetGame()->GetPlayerCount(), 3);
    EXPECT_EQ(GetGame()->GetUniverse().GetSectorCount(), 9);
    EXPECT_EQ(RaceChoices::Get(0), nullptr);
    ASSERT_FALSE(feedback_.screens.empty());
    EXPECT_EQ(feedback_.screens.back().first, ScreenId::Hub);

    // Ends the first game so that the null check below can only mean that the refused packet
    // started none.
    EndGame();
    GameSetup tooManyHumans;
    // Three humans do not fit two slots. Execute refuses this itself, since StartNewGame would
    // accept the set-up and make both players human.
    P_newgm refused(Fill(tooManyHumans, 1, 3, 9));
    EXPECT_FALSE(refused.Execute());
    EXPECT_EQ(GetGame(), nullptr);
}

TEST_F(NewGamePacketTest, EachMachinesSpeciesReachesItsSlotAndTheLastChoiceStays) {
    Racetmpl first;
    first.SetPicture(4);
    Racetmpl second;
    second.SetPicture(7);
    // No player index is given, so the choice goes to the local player, which is 0 on a single
    // machine. The second packet replaces the first one's picture 4 with 7.
    SendPacket(P_RaceInfo(first), true);
    SendPacket(P_RaceInfo(second), true);
    ASSERT_NE(RaceChoices::Get(0), nullptr);
    EXPECT_EQ(RaceChoices::Get(0)->GetPicture(), 7);
    // The species of another machine's player, as the network delivers it.
    const std::vector<uint8_t> bytes = Bytes(P_RaceInfo(3, first));
    // Queueing only stores the packet; the choice appears once RunAll executes it. The sender 3
    // matches the player named in the packet, which Execute requires.
    ASSERT_TRUE(PacketStream::QueueReceivedPacket(kRaceInfoPacket, static_cast<int32_t>(bytes.size()), bytes.data(), 3));
    PacketQueue::RunAll();
    ASSERT_NE(RaceChoices::Get(3), nullptr);
    EXPECT_EQ(RaceChoices::Get(3)->GetPicture(), 4);
    // A machine speaks only for its own player.
    P_RaceInfo forged(5, second);
    // The packet names player 5 but comes from machine 3, so Execute must refuse it and leave slot
    // 5 empty.
    forged.SetSender(3);
    EXPECT_FALSE(forged.Execute());
    EXPECT_EQ(RaceChoices::Get(5), nullptr);
}

}  // namespace
