// Build orders, settings and officers as commands: what each does, and that a command naming
// what the player does not own, or a value outside its set, changes nothing.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "empire/BuildList.h"
#include "empire/ColonyWorld.h"
#include "empire/EspionageMan.h"
#include "empire/Personel.h"
#include "foundation/Report.h"
#include "game/P_ItemBuild.h"
#include "game/P_Personel.h"
#include "game/P_PlayerChange.h"
#include "universe/Fleet.h"
#include "universe/Ship.h"

namespace colonytest {
namespace {

class ColonyPacketTest : public ColonyWorld {
protected:
    void SetUp() override {
        // The base set-up builds the world first; clearing the reports after it means that the
        // counts in a test come from the test's own commands.
        ColonyWorld::SetUp();
        ClearRecentReports();
    }
    // Player 1's species leaves its worlds in colony ships.
    void ShapeRace(int32_t index, Racetmpl& race) override {
        // Only player 1 gets the trait, so one test can compare an owner that has it with player
        // 0, who lacks it.
        if (index == 1) race.SetTrait(5, 1);
    }
    // The sender is stamped on separately from the player named inside the packet, which lets a
    // test send a command in someone else's name. The result is whatever Execute returns: true for
    // a command carried out, false for one refused.
    static bool RunAs(Packet&& packet, int32_t sender) {
        packet.SetSender(sender);
        return packet.Execute();
    }
    // Orders built here name player 0 as the acting player; a test for another player calls the
    // constructor itself. What the numbers mean depends on the action: object is a planet id for
    // builds and for choosing a list, but a list slot for moving, copying, renaming and deleting.
    static P_ItemBuild Build(int32_t object, int32_t item, int32_t type, int32_t action, int32_t value = 0,
                             const char* name = "") {
        return P_ItemBuild(0, object, item, type, action, value, StringC(name));
    }
    // Looks the shipyard up again on each call, so a test sees the present state and must check
    // for null before using the result.
    Installation* Shipyard() { return Home(0).FindShipyard(); }
    // Adds a finished design of the player that can found colonies; answers its slot.
    int32_t AddColonyDesign(int32_t index) {
        // Copies design 1 and adds a colony pod, so the player must have a design in slot 1.
        // Ownership of the copy passes to the player, and the returned slot is what a test needs
        // to remove it again.
        auto design = std::make_unique<Ship>(*Player(index).GetDesign(1));
        design->AddSystem(kColonyPod, -1);
        design->SetName(StringC("Ark"));
        return Player(index).AddDesign(std::move(design));
    }
};

TEST_F(ColonyPacketTest, BuildOrdersStartCancelAndChooseBuilds) {
    Pcontrol& colony = NewColony(0);
    // A new colony starts every improvement it knows.
    colony.RemoveImprovement(kHabitat);
    const int32_t home = Home(0).GetPlanetId();
    // The improvement was taken away just above because the colony would otherwise own it already,
    // and the check after this order would pass even if the order did nothing.
    ASSERT_TRUE(RunAs(Build(colony.GetPlanetId(), kHabitat, ItemBuildMan::kBuildImprovement, P_ItemBuild::kStartBuild), 0));
    EXPECT_TRUE(colony.HasImprovement(kHabitat));
    ASSERT_TRUE(RunAs(Build(colony.GetPlanetId(), kMinefield, ItemBuildMan::kBuildInstallation, P_ItemBuild::kStartBuild), 0));
    EXPECT_NE(colony.FindMinefield(), nullptr);
    ASSERT_NE(Shipyard(), nullptr);
    // For a ship the item is a design slot, here 2, and the ship in the yard is recognised by
    // carrying that design's name.
    ASSERT_TRUE(RunAs(Build(home, 2, ItemBuildMan::kBuildShip, P_ItemBuild::kStartBuild), 0));
    ASSERT_NE(Shipyard()->GetShipUnderConstruction(), nullptr);
    EXPECT_EQ(Shipyard()->GetShipUnderConstruction()->GetName(), Player(0).GetDesign(2)->GetName());
    ASSERT_TRUE(RunAs(Build(home, 0, ItemBuildMan::kBuildInstallation, P_ItemBuild::kCancelShip), 0));
    EXPECT_EQ(Shipyard()->GetShipUnderConstruction(), nullptr);
    // Here the object is the planet that follows the list and the item is the list's slot.
    ASSERT_TRUE(RunAs(Build(home, 3, 0, P_ItemBuild::kChooseBuildList), 0));
    EXPECT_EQ(Home(0).GetBuildList(), 3);
    EXPECT_EQ(CountRecentReports(ReportType::Assert), 0);
}

TEST_F(ColonyPacketTest, BuildListsAreMovedCopiedRenamedAndDeleted) {
    ItemBuildMan& builder = *Player(0).GetItemBuildMan();
    const int32_t first = builder.GetBuildList(2)->GetEntry(0);
    const int32_t second = builder.GetBuildList(2)->GetEntry(1);
    // Moves entry 0 of list 2 to position 2. Positions are counted before the entry is taken out:
    // from a, b, c the entry a goes in front of c, which gives b, a, c. That is why the former
    // first entry is found at index 1 and not at 2.
    ASSERT_TRUE(RunAs(Build(2, 0, 0, P_ItemBuild::kMoveEntry, 2), 0));
    EXPECT_EQ(builder.GetBuildList(2)->GetEntry(0), second);
    EXPECT_EQ(builder.GetBuildList(2)->GetEntry(1), first);
    // Slot 7 has to be empty, as a copy onto an existing list is refused. The copy is taken after
    // the move, so it starts with the entry that was second at first.
    ASSERT_TRUE(RunAs(Build(2, 7, 0, P_ItemBuild::kCopyList), 0));
    ASSERT_NE(builder.GetBuildList(7), nullptr);
    EXPECT_EQ(builder.GetBuildList(7)->GetEntry(0), second);
    ASSERT_TRUE(RunAs(Build(7, 0, 0, P_ItemBuild::kRenameList, 0, "Forges"), 0));
    EXPECT_EQ(builder.GetBuildList(7)->GetName(), "Forges");
    // The home colony must follow list 7 before the list is deleted; otherwise the fall back to
    // list 0 could not be seen, since the colony would be on another list anyway.
    ASSERT_TRUE(RunAs(Build(Home(0).GetPlanetId(), 7, 0, P_ItemBuild::kChooseBuildList), 0));
    ASSERT_TRUE(RunAs(Build(7, 0, 0, P_ItemBuild::kDeleteList), 0));
    EXPECT_EQ(builder.GetBuildList(7), nullptr);
    // Its colonies fall back on list 0.
    EXPECT_EQ(Home(0).GetBuildList(), 0);
    EXPECT_EQ(CountRecentReports(ReportType::Assert), 0);
}

TEST_F(ColonyPacketTest, AbandonedWorldLeavesColonyShipsOnlyForTrait5) {
    // One abandoned world: who owns it, how many live there, whether the owner has a design that
    // can colonise, and how many ships should leave.
    struct Row {
        int32_t player;
        double population;
        bool colonyDesign;
        int32_t ships;
    };
    // The ship count is population / 10 + 1, cut to a whole number. A population of 35 gives 4.5
    // and so 4 ships, while 0.5 gives 1.05 and so 1 ship: even a nearly empty world sends one.
    const Row rows[] = {
        {1, 35.0, true, 4},   // 35 / 10 + 1 = 4.5
        {1, 0.5, false, 1},   // no colony design: the first design of all
        {0, 35.0, true, 0},   // without the trait only the colony goes
    };
    // The computer's own transport design carries the colony pod; the rows bring their own.
    ASSERT_TRUE(Player(1).GetDesign(2)->CanColonize());
    Player(1).RemoveDesign(2, false);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.population);
        player& owner = Player(row.player);
        Pcontrol& colony = NewColony(row.player);
        // The population is set before the command runs because the number of ships is worked out
        // from it at that moment.
        colony.SetOutput(Pcontrol::kPopulation, row.population);
        const int32_t planet = colony.GetPlanetId();
        // With colony designs the first of them is used, else the first design of all.
        int32_t added = -1;
        if (row.colonyDesign) {
            added = AddColonyDesign(row.player);
        } else {
            // Strips the owner of each design that can colonise, which forces the fallback to the
            // first design of any kind.
            for (int32_t slot = 0; slot < player::kDesignSlotCount; ++slot) {
                if (owner.GetDesign(slot) && owner.GetDesign(slot)->CanColonize()) owner.RemoveDesign(slot, false);
            }
        }
        // Works out the expected slot independently of the command. The first loop stops at the
        // lowest slot that can colonise; the condition design < 0 keeps the second loop from
        // running unless the first found nothing.
        int32_t design = -1;
        for (int32_t slot = 0; slot < player::kDesignSlotCount && design < 0; ++slot) {
            if (owner.GetDesign(slot) && owner.GetDesign(slot)->CanColonize()) design = slot;
        }
        for (int32_t slot = 0; slot < player::kDesignSlotCount && design < 0; ++slot) {
            if (owner.GetDesign(slot)) design = slot;
        }
        // Taken before the command, so that one new fleet, or none without the trait, can be told
        // from the fleets the player already had.
        const int32_t fleets = owner.CountFleets();
        ASSERT_TRUE(RunAs(P_ItemBuild(row.player, planet, 0, 0, P_ItemBuild::kAbandonWorld, 0, StringC("")), row.player));
        EXPECT_EQ(owner.FindColonyByPlanetId(planet), nullptr);
        if (row.ships == 0) {
            EXPECT_EQ(owner.CountFleets(), fleets);
            continue;
        }
        ASSERT_EQ(owner.CountFleets(), fleets + 1);
        // Relies on a new fleet being put at the head of the player's list; if fleets were
        // appended instead, this would pick up an older one.
        Fleet* fleet = owner.GetFirstFleet();
        EXPECT_EQ(fleet->GetName(), P_ItemBuild::kAbandonFleetName);
        EXPECT_EQ(fleet->CountShips(), row.ships);
        EXPECT_EQ(fleet->GetFirstShip()->GetName(), owner.GetDesign(design)->GetName());
        EXPECT_EQ(fleet->GetFirstShip()->CanColonize(), row.colonyDesign);
        if (added >= 0) owner.RemoveDesign(added, false);
    }
    EXPECT_EQ(CountRecentReports(ReportType::Assert), 0);
}

TEST_F(ColonyPacketTest, AbandoningTheLastColonyWithoutFleetsEliminatesOnce) {
    // Fleets go first, so that giving up the home world leaves the player with nothing. The loop
    // asks for the first fleet again each time because the one just deleted can no longer be used
    // to step on.
    player& owner = Player(2);
    while (Fleet* fleet = owner.GetFirstFleet()) owner.DeleteFleet(fleet, false);
    ASSERT_TRUE(RunAs(P_ItemBuild(2, Home(2).GetPlanetId(), 0, 0, P_ItemBuild::kAbandonWorld, 0, StringC("")), 2));
    EXPECT_TRUE(owner.IsEliminated());
}

TEST_F(ColonyPacketTest, BadBuildOrdersAreRefusedAndChangeNothing) {
    const int32_t home = Home(0).GetPlanetId();
    const int32_t theirs = Home(1).GetPlanetId();
    Pcontrol& colony = NewColony(0);
    const int32_t bare = colony.GetPlanetId();
    // With the improvement gone, the check after each row that it is still missing would expose a
    // build order that was refused and yet carried out.
    colony.RemoveImprovement(kHabitat);
    // Puts a ship into the home yard as something to lose: each row then checks that the very same
    // ship object is still under construction, so a replaced or cancelled ship is noticed.
    RunAs(Build(home, 2, ItemBuildMan::kBuildShip, P_ItemBuild::kStartBuild), 0);
    Ship* building = Shipyard()->GetShipUnderConstruction();
    // Only the address of this variable is used. It stands in as a combat that is not null, must
    // not be read through, and is taken off the planet at the end of the test before the world is
    // torn down.
    int battle = 0;
    // A bad order, who sends it, and an optional step to run just before it. What such a step
    // changes stays in force for the rows that follow.
    struct Row {
        const char* what;
        P_ItemBuild packet;
        int32_t sender;
        std::function<void()> before;
    };
    // Most rows have one thing wrong, so that the refusal can be traced to it. The item past 16
    // bits shows why the range must be checked on the full number: 0x10000 + kHabitat cut to 16
    // bits is kHabitat again, an improvement this colony could start. Slot numbers are tried just
    // outside their range, such as design slot 100, list 10 and list slot -1.
    const std::vector<Row> rows = {
        {"sent by another player", Build(home, 0, 1, P_ItemBuild::kStartBuild), 1, nullptr},
        {"unknown player", P_ItemBuild(5, home, 0, 1, 0, 0, StringC("")), 5, nullptr},
        {"action 8", Build(home, 0, 1, 8), 0, nullptr},
        {"action -1", Build(home, 0, 1, -1), 0, nullptr},
        {"no planet", Build(99999, 0, 1, P_ItemBuild::kStartBuild), 0, nullptr},
        {"another player's colony", Build(theirs, 0, 1, P_ItemBuild::kStartBuild), 0, nullptr},
        {"a free planet", Build(FreePlanet()->GetId(), 0, 1, P_ItemBuild::kStartBuild), 0, nullptr},
        {"an unknown improvement", Build(bare, kExchange, 0, P_ItemBuild::kStartBuild), 0, nullptr},
        {"an installation as an improvement", Build(bare, kMinefield, 0, P_ItemBuild::kStartBuild), 0, nullptr},
        {"an improvement as an installation", Build(bare, kHabitat, 2, P_ItemBuild::kStartBuild), 0, nullptr},
        {"an unknown shipyard", Build(bare, kShipyard2, 2, P_ItemBuild::kStartBuild), 0, nullptr},
        {"a technology past the table", Build(bare, 900, 2, P_ItemBuild::kStartBuild), 0, nullptr},
        {"an item past 16 bits", Build(bare, 0x10000 + kHabitat, 0, P_ItemBuild::kStartBuild), 0, nullptr},
        {"an empty design slot", Build(home, 50, 1, P_ItemBuild::kStartBuild), 0, nullptr},
        {"design slot 100", Build(home, 100, 1, P_ItemBuild::kStartBuild), 0, nullptr},
        {"a ship without a shipyard", Build(bare, 0, 1, P_ItemBuild::kStartBuild), 0, nullptr},
        {"build type 3", Build(bare, kHabitat, 3, P_ItemBuild::kStartBuild), 0, nullptr},
        {"abandoning another's colony", Build(theirs, 0, 0, P_ItemBuild::kAbandonWorld), 0, nullptr},
        {"abandoning a colony in a battle", Build(bare, 0, 0, P_ItemBuild::kAbandonWorld), 0,
         [&] { colony.GetPlanet()->SetCombat(reinterpret_cast<Combat*>(&battle)); }},
        {"cancelling where nothing is built", Build(bare, 0, 2, P_ItemBuild::kCancelShip), 0, nullptr},
        {"following an empty list slot", Build(home, 8, 0, P_ItemBuild::kChooseBuildList), 0, nullptr},
        {"following list 10", Build(home, 10, 0, P_ItemBuild::kChooseBuildList), 0, nullptr},
        {"moving to position 11", Build(2, 0, 0, P_ItemBuild::kMoveEntry, 11), 0, nullptr},
        {"moving in list 10", Build(10, 0, 0, P_ItemBuild::kMoveEntry, 2), 0, nullptr},
        {"deleting list 0", Build(0, 0, 0, P_ItemBuild::kDeleteList), 0, nullptr},
        {"deleting an empty slot", Build(8, 0, 0, P_ItemBuild::kDeleteList), 0, nullptr},
        {"copying onto a list", Build(2, 3, 0, P_ItemBuild::kCopyList), 0, nullptr},
        {"copying to slot -1", Build(2, -1, 0, P_ItemBuild::kCopyList), 0, nullptr},
        {"renaming an empty slot", Build(8, 0, 0, P_ItemBuild::kRenameList, 0, "X"), 0, nullptr},
    };
    ItemBuildMan& builder = *Player(0).GetItemBuildMan();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        if (row.before) row.before();
        ClearRecentReports();
        // Colonies of both players are added up, because some rows name player 1's colony and a
        // wrongly obeyed command could remove one on either side.
        const int32_t colonies = Player(0).CountColonies() + Player(1).CountColonies();
        const int32_t fleets = Player(0).CountFleets();
        const int32_t installations = colony.CountInstallations();
        // The rows are const and RunAs wants a packet it may change, so each row is copied and the
        // table keeps its original.
        EXPECT_FALSE(RunAs(P_ItemBuild(row.packet), row.sender));
        // At least one assertion report is expected, since a refusal has to be noticed and not
        // only return false. The exact number is left open.
        EXPECT_GE(CountRecentReports(ReportType::Assert), 1);
        EXPECT_EQ(Player(0).CountColonies() + Player(1).CountColonies(), colonies);
        EXPECT_EQ(Player(0).CountFleets(), fleets);
        EXPECT_EQ(colony.CountInstallations(), installations);
        EXPECT_FALSE(colony.HasImprovement(kHabitat));
        EXPECT_EQ(Shipyard()->GetShipUnderConstruction(), building);
        // The remaining checks cover the list commands: the home colony still follows list 0, list
        // 0 still exists, and slots 7 and 8, empty at the start, have not been filled by a copy or
        // a rename.
        EXPECT_EQ(Home(0).GetBuildList(), 0);
        EXPECT_NE(builder.GetBuildList(0), nullptr);
        EXPECT_EQ(builder.GetBuildList(8), nullptr);
        EXPECT_EQ(builder.GetBuildList(7), nullptr);
    }
    colony.GetPlanet()->SetCombat(nullptr);
}

TEST_F(ColonyPacketTest, SettingsChangeRatesFundingAndCounterOperations) {
    Pcontrol& home = Home(0);
    // Starts from a known 200, so that raising the funding to 500 must add exactly 300 to the
    // player's total. This shows that the total is kept in step with the single colony.
    home.SetFunding(200.0);
    const double total = Player(0).GetTotalFunding();
    ASSERT_TRUE(RunAs(P_PlayerChange(0, P_PlayerChange::kColonyFunding, 500, home.GetPlanetId()), 0));
    EXPECT_EQ(home.GetFunding(), 500.0);
    EXPECT_EQ(Player(0).GetTotalFunding(), total + 300.0);
    // Settings of the whole empire carry -1 as their object. The three rates are independent of
    // one another: 40, 0 and 100 add up to 140 and all are accepted. The values 0 and 100 also
    // show that both ends of the range are allowed.
    ASSERT_TRUE(RunAs(P_PlayerChange(0, P_PlayerChange::kResearchRate, 40, -1), 0));
    ASSERT_TRUE(RunAs(P_PlayerChange(0, P_PlayerChange::kEspionageRate, 0, -1), 0));
    ASSERT_TRUE(RunAs(P_PlayerChange(0, P_PlayerChange::kProductionRate, 100, -1), 0));
    EXPECT_EQ(Player(0).GetRate(0), 40.0);
    EXPECT_EQ(Player(0).GetRate(1), 0.0);
    EXPECT_EQ(Player(0).GetRate(2), 100.0);
    ASSERT_TRUE(RunAs(P_PlayerChange(0, P_PlayerChange::kCounterOpsShare, 35, -1), 0));
    EXPECT_EQ(Player(0).GetEspionageMan()->GetCounterOpsShare(), 35.0);
    EXPECT_EQ(CountRecentReports(ReportType::Assert), 0);

    // One refused setting: its code, value and object, and the player who sends it.
    struct Row {
        const char* what;
        int32_t code, value, object, sender;
    };
    // Values are tried one step outside 0 to 100, and the object is checked in both directions: a
    // rate must not name a planet, while funding must name a colony of the sender's own.
    const Row rows[] = {
        {"sent by another player", P_PlayerChange::kResearchRate, 10, -1, 1},
        {"code 1041", 1041, 10, -1, 0},
        {"code 1047", 1047, 10, -1, 0},
        {"rate 101", P_PlayerChange::kResearchRate, 101, -1, 0},
        {"rate -1", P_PlayerChange::kProductionRate, -1, -1, 0},
        {"share 101", P_PlayerChange::kCounterOpsShare, 101, -1, 0},
        {"a rate naming an object", P_PlayerChange::kEspionageRate, 10, home.GetPlanetId(), 0},
        {"negative funding", P_PlayerChange::kColonyFunding, -1, home.GetPlanetId(), 0},
        {"funding another's colony", P_PlayerChange::kColonyFunding, 10, Home(1).GetPlanetId(), 0},
        {"funding no planet", P_PlayerChange::kColonyFunding, 10, -1, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        ClearRecentReports();
        EXPECT_FALSE(RunAs(P_PlayerChange(0, row.code, row.value, row.object), row.sender));
        EXPECT_GE(CountRecentReports(ReportType::Assert), 1);
        // These are the values left by the accepted commands above, so the two halves of the test
        // depend on their order. Player 1's home is checked as well because one row tries to fund
        // it.
        EXPECT_EQ(home.GetFunding(), 500.0);
        EXPECT_EQ(Home(1).GetFunding(), 0.0);
        EXPECT_EQ(Player(0).GetRate(0), 40.0);
        EXPECT_EQ(Player(0).GetRate(1), 0.0);
        EXPECT_EQ(Player(0).GetRate(2), 100.0);
        EXPECT_EQ(Player(0).GetEspionageMan()->GetCounterOpsShare(), 35.0);
    }
}

TEST_F(ColonyPacketTest, AGovernorIsDismissedOrPromotedAndTheSectorGetsANewOne) {
    // Governors belong to a sector, so the test needs the one around the home world. A missing
    // planet gives null here and ends the test at the next line.
    Sector* sector = Home(0).GetPlanet() ? GetUniverse().FindSectorOf(Home(0).GetPlanet()) : nullptr;
    ASSERT_NE(sector, nullptr);
    Personel* governor = Player(0).FindPersonel(Personel::kGovernor, sector);
    ASSERT_NE(governor, nullptr);
    const int32_t first = governor->GetId();
    // The post is filled again within the same command: directly afterwards the sector has a
    // governor whose id differs from the old one.
    ASSERT_TRUE(RunAs(P_Personel(0, P_Personel::kDismissGovernor, first, P_Personel::kNoArea), 0));
    EXPECT_EQ(Player(0).FindPersonelById(first), nullptr);
    governor = Player(0).FindPersonel(Personel::kGovernor, sector);
    ASSERT_NE(governor, nullptr);
    const int32_t second = governor->GetId();
    EXPECT_NE(second, first);

    const Personel* oldAdvisor = Player(0).FindPersonelByType(Personel::kShipAdvisor);
    ASSERT_NE(oldAdvisor, nullptr);
    // The id is kept because the promotion below removes this advisor, after which the pointer
    // must no longer be used.
    const int32_t oldId = oldAdvisor->GetId();
    const int32_t officers = Player(0).CountPersonel();
    // The governor keeps the same id in the new post, the former advisor leaves, and the sector
    // gets a fresh governor. One officer gone and one added leave the total unchanged, which is
    // what the count below checks.
    ASSERT_TRUE(RunAs(P_Personel(0, P_Personel::kMakeAdvisor, second, Personel::kShipAdvisor), 0));
    EXPECT_EQ(Player(0).FindPersonelById(oldId), nullptr);
    EXPECT_EQ(Player(0).FindPersonelByType(Personel::kShipAdvisor)->GetId(), second);
    ASSERT_NE(Player(0).FindPersonel(Personel::kGovernor, sector), nullptr);
    EXPECT_NE(Player(0).FindPersonel(Personel::kGovernor, sector)->GetId(), second);
    EXPECT_EQ(Player(0).CountPersonel(), officers);
    EXPECT_EQ(CountRecentReports(ReportType::Assert), 0);

    // Read again after the promotion, since the governor in office is now a third person. The rows
    // need a valid id here, so that only their other fields are wrong.
    const int32_t governorId = Player(0).FindPersonel(Personel::kGovernor, sector)->GetId();
    const int32_t theirs = Player(1).GetFirstPersonel()->GetId();
    struct Row {
        const char* what;
        int32_t action, officer, area, sender;
    };
    // The officer called second is by now the ship advisor, which makes that row a dismissal of
    // someone who is not a governor. An area is needed for a promotion and must lie in range,
    // while a dismissal must not carry one, not even 0.
    const Row rows[] = {
        {"sent by another player", P_Personel::kDismissGovernor, governorId, -1, 1},
        {"action 2", 2, governorId, -1, 0},
        {"an advisor", P_Personel::kDismissGovernor, second, -1, 0},
        {"another player's officer", P_Personel::kDismissGovernor, theirs, -1, 0},
        {"no officer", P_Personel::kDismissGovernor, 99999, -1, 0},
        {"area 4", P_Personel::kMakeAdvisor, governorId, 4, 0},
        {"area -1", P_Personel::kMakeAdvisor, governorId, -1, 0},
        {"a dismissal with an area", P_Personel::kDismissGovernor, governorId, 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        ClearRecentReports();
        EXPECT_FALSE(RunAs(P_Personel(0, row.action, row.officer, row.area), row.sender));
        EXPECT_GE(CountRecentReports(ReportType::Assert), 1);
        EXPECT_EQ(Player(0).CountPersonel(), officers);
        EXPECT_NE(Player(0).FindPersonelById(governorId), nullptr);
        EXPECT_EQ(Player(0).FindPersonelByType(Personel::kShipAdvisor)->GetId(), second);
    }
}

}  // namespace
}  // namespace colonytest
