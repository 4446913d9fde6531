// Players: new players and their designs, the record with its lists and slots, the event hooks
// that give feedback only to the local player, elimination.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ai/Computer.h"
#include "empire/Human.h"
#include "empire/Pcontrol.h"
#include "foundation/ClassRegistry.h"
#include "foundation/CommandListener.h"
#include "foundation/FormatException.h"
#include "foundation/HullResource.h"
#include "foundation/MemoryStream.h"
#include "foundation/Report.h"
#include "game/Game.h"
#include "game/GameSetup.h"
#include "game/Message.h"
#include "game/PlayerFeedback.h"
#include "support/RunningGame.h"
#include "universe/Course.h"
#include "universe/CourseNode.h"
#include "universe/Fleet.h"
#include "universe/Planet.h"
#include "universe/Sector.h"
#include "universe/Ship.h"
#include "universe/Universe.h"

namespace {

class EventLog : public CommandListener {
public:
    void OnCommand(int32_t message, void*) override { events.push_back(message); }
    std::vector<int32_t> events;
};

// A running game of one human and two computers in a small galaxy, everyone at home.
class PlayerTest : public testworld::RunningGame {
protected:
    PlayerTest() : RunningGame(4711, 5) {}

    void SetUp() override {
        RunningGame::SetUp();
        feedback_.messages.clear();
        feedback_.sounds.clear();
    }
};

std::vector<uint8_t> Bytes(const Persistent& object) {
    MemoryStream stream;
    object.Write(stream);
    return stream.GetBytes();
}

}  // namespace

TEST_F(PlayerTest, NewGameMakesHumansFirstAndEveryoneStartsAtHome) {
    ASSERT_EQ(game_->GetPlayerCount(), 3);
    EXPECT_TRUE(Player(0).IsHuman());
    EXPECT_TRUE(Player(1).IsComputer());
    EXPECT_EQ(Player(2).GetClassType(), Computer::kClassId);
    for (int32_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        player& owner = Player(i);
        EXPECT_EQ(owner.GetIndex(), i);
        EXPECT_EQ(owner.GetFlag(), i + 3);
        EXPECT_EQ(owner.GetFunds(0), player::kStartingTreasury);
        EXPECT_EQ(owner.GetFunds(1), 0.0);
        // Two starting fleets of one ship each: design 0 in the newer, design 2 in the older.
        ASSERT_EQ(owner.CountFleets(), 2);
        const Fleet& newer = *owner.GetFirstFleet();
        const Fleet& older = *newer.GetNextOfOwner();
        EXPECT_EQ(newer.GetFirstShip()->GetDesignIndex(), 0);
        EXPECT_EQ(older.GetFirstShip()->GetDesignIndex(), 2);
        EXPECT_EQ(game_->GetUniverse().FindSectorOf(&newer)->GetIndex(), i);
        EXPECT_EQ(owner.GetFleetNameCounter(), 2);
    }
    // The premade designs fill slots 0..2; a computer adds blanks of hull kinds 3..5.
    EXPECT_EQ(Player(0).CountDesigns(), 3);
    EXPECT_EQ(Player(1).CountDesigns(), 6);
    for (int32_t slot = 0; slot < 6; ++slot) EXPECT_EQ(Player(1).GetDesign(slot)->GetHullKind(), slot);
}

TEST_F(PlayerTest, HooksGiveFeedbackOnlyToTheLocalPlayer) {
    EventLog local;
    EventLog other;
    Player(0).AddListener(&local);
    Player(1).AddListener(&other);
    Planet* home = game_->GetUniverse().GetSector(0)->GetFirstPlanet();
    for (int32_t i : {0, 1}) {
        player& owner = Player(i);
        owner.OnSelectionChanged();
        owner.OnFleetAdded();
        owner.OnDesignAdded(4);
        owner.OnSettingsChanged();
        owner.OnShipLaunched(owner.GetFirstFleet()->GetFirstShip()->GetId(), home->GetId());
        owner.OnFirstContact();
        owner.OnTechAcquired(-1, 1);
        owner.PostEspionageNotice(StringC("Agents seen"));
    }
    const std::vector<int32_t> expected = {player::kSelectionChanged, player::kFleetAdded, player::kDesignAdded,
                                           player::kSettingsChanged, player::kShipLaunched};
    EXPECT_EQ(local.events, expected);
    EXPECT_TRUE(other.events.empty());
    // One ship message and one foreign notice, one launch sound, one first-contact movie: all
    // the local player's. A granted technology (slot -1) says nothing.
    ASSERT_EQ(feedback_.messages.size(), 2u);
    EXPECT_EQ(feedback_.messages[1]->GetScreen(), ScreenId::Foreign);
    EXPECT_EQ(feedback_.sounds, std::vector<int32_t>{player::kShipLaunchedSound});
    EXPECT_EQ(feedback_.movies, std::vector<std::string>{player::kFirstContactMovie});
}

TEST_F(PlayerTest, TreatyChangesReachListenersOfEveryPlayer) {
    EventLog other;
    Player(2).AddListener(&other);
    ASSERT_TRUE(Player(2).SetTreaty(1, TreatyRecord::kWar, TreatyRecord::kInForce));
    EXPECT_EQ(other.events, std::vector<int32_t>{Empire::kChangedEvent});
}

TEST_F(PlayerTest, DesignSlotsFillFromTheLowestAndRefuseTheHundredAndFirst) {
    player& owner = Player(0);
    for (int32_t slot = owner.CountDesigns(); slot < player::kDesignSlotCount; ++slot) {
        EXPECT_EQ(owner.AddDesign(std::make_unique<Ship>()), slot);
    }
    owner.RemoveDesign(5, true);
    EXPECT_EQ(owner.GetDesign(5), nullptr);
    EXPECT_EQ(owner.AddDesign(std::make_unique<Ship>()), 5);
    EXPECT_EQ(owner.GetDesign(5)->GetDesignIndex(), 5);
    EXPECT_EQ(owner.GetDesign(5)->GetOwner(), &owner);

    ClearRecentReports();
    EXPECT_EQ(owner.AddDesign(std::make_unique<Ship>()), player::kNoDesignSlot);
    EXPECT_EQ(owner.AddDesign(nullptr), player::kNoDesignSlot);
    EXPECT_EQ(owner.CountDesigns(), player::kDesignSlotCount);
    EXPECT_EQ(CountRecentReports(ReportType::Assert), 2);

    // Removing an empty slot says nothing.
    EventLog local;
    owner.AddListener(&local);
    owner.RemoveDesign(7, false);
    owner.RemoveDesign(7, true);
    EXPECT_TRUE(local.events.empty());
}

TEST_F(PlayerTest, DesignVersionsAreKeptByHullKind) {
    player& owner = Player(1);
    const int32_t carriers = owner.GetDesignVersion(5);
    const int32_t scouts = owner.GetDesignVersion(0);
    owner.IncrementDesignVersion(5);
    owner.IncrementDesignVersion(5);
    owner.IncrementDesignVersion(0);
    EXPECT_EQ(owner.GetDesignVersion(5), carriers + 2);
    EXPECT_EQ(owner.GetDesignVersion(0), scouts + 1);
    // A slot number beyond the hull kinds changes nothing.
    ClearRecentReports();
    owner.IncrementDesignVersion(42);
    EXPECT_EQ(owner.GetDesignVersion(42), 0);
    EXPECT_EQ(CountRecentReports(ReportType::Assert), 2);
}

TEST_F(PlayerTest, RecordRoundTripsListsSlotsAndStatistics) {
    for (int32_t i : {0, 1}) {
        SCOPED_TRACE(i);
        player& owner = Player(i);
        // A gap in the slots; a computer keeps one design of each hull kind in that kind's slot,
        // so its gap lies past them.
        const int32_t gap = owner.IsHuman() ? 1 : kHullKindCount;
        while (owner.GetDesign(gap + 1) == nullptr) owner.AddDesign(std::make_unique<Ship>());
        owner.RemoveDesign(gap, false);
        owner.GetStatsHistory().SetValue(0, 0, 5000);
        owner.GetStatsHistory().SetValue(9, 79, -7);
        owner.IncrementDesignVersion(3);
        owner.SetAdvisorArea(2);
        owner.SetFunds(2, 12.5);
        owner.SetAttitude(2, -30);
        const std::vector<uint8_t> bytes = Bytes(owner);

        MemoryStream stream(bytes);
        std::unique_ptr<player> copy;
        if (owner.IsHuman()) {
            copy = std::make_unique<Human>(stream);
        } else {
            copy = std::make_unique<Computer>(stream);
        }
        EXPECT_EQ(stream.BytesLeft(), 0);
        EXPECT_EQ(copy->GetClassType(), owner.GetClassType());
        EXPECT_EQ(copy->GetIndex(), i);
        EXPECT_EQ(copy->GetDesign(gap), nullptr);
        EXPECT_EQ(copy->CountDesigns(), owner.CountDesigns());
        EXPECT_EQ(copy->GetDesign(gap + 1)->GetDesignIndex(), gap + 1);
        EXPECT_EQ(copy->CountFleets(), 2);
        EXPECT_EQ(copy->GetFirstFleet()->GetName(), owner.GetFirstFleet()->GetName());
        EXPECT_EQ(copy->GetStatsHistory().GetValue(9, 79), -7);
        EXPECT_EQ(copy->GetDesignVersion(3), owner.GetDesignVersion(3));
        EXPECT_EQ(copy->GetAdvisorArea(), 2);
        // A loaded fleet keeps its orbit centre as a saved id until the game resolves ids after
        // loading; everything before the lists (empire, player fields, statistics) is the same.
        const std::vector<uint8_t> copyBytes = Bytes(*copy);
        ASSERT_EQ(copyBytes.size(), bytes.size());
        EXPECT_EQ(std::vector<uint8_t>(copyBytes.begin(), copyBytes.begin() + 3500),
                  std::vector<uint8_t>(bytes.begin(), bytes.begin() + 3500));
        SetGameRunning(false);
        copy.reset();
        SetGameRunning(true);
    }
}

// A saved game reads its players by class id: the empty player the registry makes must take the
// record's designs, not hold premade ones that fill their slots first.
TEST_F(PlayerTest, RecordRoundTripsThroughTheClassRegistry) {
    for (int32_t i : {0, 1}) {
        SCOPED_TRACE(i);
        const player& owner = Player(i);
        MemoryStream stream;
        WriteObject(stream, owner);
        stream.Seek(0);
        std::unique_ptr<Persistent> object = ReadObject(stream);
        EXPECT_EQ(stream.BytesLeft(), 0);
        auto* copy = dynamic_cast<player*>(object.get());
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->GetClassType(), owner.GetClassType());
        EXPECT_EQ(copy->CountDesigns(), owner.CountDesigns());
        for (int32_t slot = 0; slot < player::kDesignSlotCount; ++slot) {
            ASSERT_EQ(copy->GetDesign(slot) != nullptr, owner.GetDesign(slot) != nullptr) << slot;
            if (copy->GetDesign(slot)) {
                EXPECT_EQ(copy->GetDesign(slot)->GetName(), owner.GetDesign(slot)->GetName());
            }
        }
        EXPECT_EQ(Bytes(*copy).size(), Bytes(owner).size());
        SetGameRunning(false);
        object.reset();
        SetGameRunning(true);
    }
}

TEST_F(PlayerTest, LoadedFleetsFindTheirSectorAndOrbitWhenIdsAreResolved) {
    player& owner = Player(0);
    Universe& universe = game_->GetUniverse();
    const std::vector<uint8_t> bytes = Bytes(owner);
    const UniverseObject* home = owner.GetFirstFleet()->GetParent();
    ASSERT_NE(home, nullptr);
    // The originals go, so the loaded colony and fleets can take their ids and places.
    while (owner.GetFirstColony()) owner.RemoveColony(owner.GetFirstColony(), false);
    while (owner.GetFirstFleet()) owner.DeleteFleet(owner.GetFirstFleet(), false);
    MemoryStream stream(bytes);
    Human copy(stream);
    copy.ResolveIds(universe);
    ASSERT_EQ(copy.CountFleets(), 2);
    for (Fleet* fleet = copy.GetFirstFleet(); fleet; fleet = fleet->GetNextOfOwner()) {
        EXPECT_EQ(universe.FindSectorOf(fleet), universe.GetSector(0));
        EXPECT_EQ(fleet->GetParent(), home);
    }
    EXPECT_EQ(Bytes(copy), bytes);
    SetGameRunning(false);
}

TEST_F(PlayerTest, LoadedPursuitOfAFleetOfALaterPlayerKeepsItsTarget) {
    // The first player's fleet pursues a fleet of the second, which is read back after it.
    Universe& universe = game_->GetUniverse();
    Fleet* quarry = Player(1).GetFirstFleet();
    Player(0).GetFirstFleet()->AppendOrder(std::make_unique<CourseNode>(Course(quarry)));
    const int32_t quarryId = quarry->GetId();
    const std::vector<uint8_t> hunterBytes = Bytes(Player(0));
    const std::vector<uint8_t> quarryBytes = Bytes(Player(1));
    for (int32_t i : {1, 0}) {
        while (Player(i).GetFirstColony()) Player(i).RemoveColony(Player(i).GetFirstColony(), false);
        while (Player(i).GetFirstFleet()) Player(i).DeleteFleet(Player(i).GetFirstFleet(), false);
    }
    MemoryStream hunterStream(hunterBytes);
    MemoryStream quarryStream(quarryBytes);
    Human hunter(hunterStream);
    Computer prey(quarryStream);
    // Every player's fleets are back before any order looks for its target.
    hunter.ResolveIds(universe);
    prey.ResolveIds(universe);
    hunter.ResolveOrders(universe);
    prey.ResolveOrders(universe);
    const CourseNode* order = hunter.GetFirstFleet()->GetFirstOrder();
    ASSERT_NE(order, nullptr);
    ASSERT_NE(order->GetTarget(), nullptr);
    EXPECT_EQ(order->GetTarget(), universe.FindFleet(quarryId));
    EXPECT_EQ(universe.FindFleet(quarryId)->GetOwner(), &prey);
    SetGameRunning(false);
}

TEST_F(PlayerTest, HumanAndComputerRecordsDifferOnlyInTheirTag) {
    // A new human and computer with the same state write the same bytes.
    Human human(7);
    Computer computer(7);
    while (computer.CountDesigns() > human.CountDesigns()) computer.RemoveDesign(computer.CountDesigns() - 1, false);
    // Design serials and ids differ; compare the player parts before the designs.
    const std::vector<uint8_t> a = Bytes(human);
    const std::vector<uint8_t> b = Bytes(computer);
    ASSERT_EQ(a.size(), b.size());
    EXPECT_EQ(std::vector<uint8_t>(a.begin(), a.begin() + 1000), std::vector<uint8_t>(b.begin(), b.begin() + 1000));
    EXPECT_EQ(Human::kSavedTag, 898);
    EXPECT_EQ(Computer::kSavedTag, 989);
}

TEST_F(PlayerTest, BadRecordsAreRejected) {
    std::vector<uint8_t> bytes = Bytes(Player(0));
    // The last end marker, then the player's own one before it.
    for (size_t back : {4u, 8u}) {
        std::vector<uint8_t> bad = bytes;
        bad[bad.size() - back] ^= 0xFF;
        MemoryStream stream(bad);
        EXPECT_THROW(Human human(stream), FormatException);
    }
    MemoryStream shortened(std::vector<uint8_t>(bytes.begin(), bytes.begin() + bytes.size() / 2));
    EXPECT_THROW(Human human(shortened), FormatException);
}

TEST_F(PlayerTest, EliminationMakesContactWithStrangersAndWithdrawsProposals) {
    player& loser = Player(2);
    // Players 1 and 2 met and have a trade proposal pending; 0 and 2 never met.
    ASSERT_TRUE(Player(1).SetTreaty(2, TreatyRecord::kPeace, TreatyRecord::kInForce));
    ASSERT_TRUE(loser.SetTreaty(1, TreatyRecord::kPeace, TreatyRecord::kInForce));
    ASSERT_TRUE(Player(1).SetTreaty(2, TreatyRecord::kTrade, TreatyRecord::kProposedByUs));
    ASSERT_TRUE(loser.SetTreaty(1, TreatyRecord::kTrade, TreatyRecord::kProposedByThem));
    loser.Eliminate();
    EXPECT_TRUE(loser.IsEliminated());
    EXPECT_EQ(Player(0).TreatyLevelWith(2), TreatyRecord::kPeace);
    EXPECT_EQ(loser.TreatyLevelWith(0), TreatyRecord::kPeace);
    EXPECT_EQ(Player(1).GetTreatyState(2, TreatyRecord::kTrade), TreatyRecord::kNone);
    EXPECT_EQ(loser.GetTreatyState(1, TreatyRecord::kTrade), TreatyRecord::kNone);
    EXPECT_EQ(Player(1).TreatyLevelWith(2), TreatyRecord::kPeace);
    EXPECT_EQ(loser.CountFleets(), 0);
    EXPECT_EQ(loser.GetFunds(0), 0.0);
    EXPECT_EQ(loser.CountDesigns(), 6);
}

TEST_F(PlayerTest, FleetNamesCountOnWithGroupedDigits) {
    player& owner = Player(0);
    Sector& sector = *game_->GetUniverse().GetSector(0);
    StringC first;
    StringC second;
    owner.MakeFleetName(first, sector);
    owner.MakeFleetName(second, sector);
    const std::string star(sector.GetStar().GetName().Chars());
    EXPECT_EQ(std::string(first.Chars()), star + " Fleet 3");
    EXPECT_EQ(std::string(second.Chars()), star + " Fleet 4");
    for (int i = 0; i < 1230; ++i) owner.MakeFleetName(first, sector);
    EXPECT_EQ(std::string(first.Chars()), star + " Fleet 1,234");
}

TEST_F(PlayerTest, NetIncomeAndFunding) {
    player& owner = Player(0);
    owner.SetIncome(100.0);
    owner.SetUpkeepBase(1, 50.0);
    owner.SetRate(0, 50.0);
    const double upkeep = owner.GetUpkeep();
    // 100 x 10 - 50 x 50 / 100 - 0 - upkeep
    EXPECT_DOUBLE_EQ(owner.GetNetIncome(), 1000.0 - 25.0 - upkeep);
    EventLog local;
    owner.AddListener(&local);
    owner.AdjustTotalFunding(2.0);
    EXPECT_DOUBLE_EQ(owner.GetNetIncome(), 1000.0 - 25.0 - 40.0 - upkeep);
    EXPECT_EQ(local.events, std::vector<int32_t>{player::kSettingsChanged});
}
