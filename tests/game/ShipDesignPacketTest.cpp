// Ship design edits as commands: copies, blank designs, components, options, hulls, finishing,
// automatic designs, and the edits refused on finished or foreign designs.
#include <gtest/gtest.h>

#include <vector>

#include "empire/ColonyWorld.h"
#include "foundation/HullRes.h"
#include "foundation/HullResource.h"
#include "foundation/Report.h"
#include "game/P_ItemBuild.h"
#include "game/P_NewShipDesign.h"
#include "game/P_ShipAction.h"
#include "universe/Fleet.h"
#include "universe/Ship.h"
#include "universe/Shipsys.h"

namespace colonytest {
namespace {

using D = P_NewShipDesign;

// Each test sends its edits as packets through Run, then reads the outcome from player 0's slots.
// A refusal is proved by comparing a Designs() snapshot from before the order with one taken after
// it.
class ShipDesignPacketTest : public ColonyWorld {
protected:
    void SetUp() override {
        ColonyWorld::SetUp();
        // The tests count Assert reports, so any raised while the world was set up must not be in
        // the tally.
        ClearRecentReports();
    }
    // An argument left at -1 or an empty name counts as not given, and the table of bad edits
    // shows that a surplus one gets the order refused. For kAutomaticDesign two arguments change
    // their meaning: slot carries the hull kind and hull the design to replace, so (4) adds a
    // design of hull 4 and (3, ..., 1) puts one of hull 3 in slot 1.
    static bool Run(int32_t action, int32_t slot, int32_t tech = -1, int32_t arc = -1, int32_t option = -1,
                    int32_t hull = -1, const char* name = "", int32_t sender = 0) {
        D packet(0, action, slot, StringC(name), tech, arc, option, hull);
        packet.SetSender(sender);
        return packet.Execute();
    }
    // Null for an empty slot. The slot is looked up at each call, so a check after an edit sees
    // what it holds now.
    Ship* Design(int32_t slot) { return Player(0).GetDesign(slot); }
    // Every design of player 0, as bytes, to see that nothing changed.
    std::vector<std::vector<uint8_t>> Designs() {
        std::vector<std::vector<uint8_t>> all;
        for (int32_t slot = 0; slot < player::kDesignSlotCount; ++slot) {
            // An empty slot becomes an empty vector, so a design that appears, vanishes or moves
            // to another slot also makes two snapshots differ.
            all.push_back(Design(slot) ? Bytes(*Design(slot)) : std::vector<uint8_t>{});
        }
        return all;
    }
};

TEST_F(ShipDesignPacketTest, CopiesAreNamedAfterTheirOriginalAndStartUnfinished) {
    ASSERT_TRUE(Run(D::kRename, 0, -1, -1, -1, -1, "Raider"));
    EXPECT_EQ(Design(0)->GetName(), "Raider");
    // The count serves as the index of the next free slot, which holds only while the designs fill
    // the slots from 0 without a gap. The three designs made below land at free, free + 1 and free
    // + 2.
    const int32_t free = Player(0).CountDesigns();
    ASSERT_TRUE(Run(D::kNewDesign, 0));
    ASSERT_NE(Design(free), nullptr);
    EXPECT_EQ(Design(free)->GetName(), "Copy of Raider");
    EXPECT_FALSE(Design(free)->IsDesignFinished());
    EXPECT_NE(Design(free)->GetDesignSerial(), Design(0)->GetDesignSerial());
    ASSERT_TRUE(Run(D::kNewDesign, free));
    EXPECT_EQ(Design(free + 1)->GetName(), "Copy of Copy of Raider");
    // Slot -1 names no original, so the new design is blank and gets the default name.
    ASSERT_TRUE(Run(D::kNewDesign, -1));
    EXPECT_EQ(Design(free + 2)->GetName(), "No Name Ship");
    // Deleting leaves a gap, as the later designs keep their slots. It comes last because the
    // count no longer gives the next free slot afterwards.
    ASSERT_TRUE(Run(D::kDelete, free));
    EXPECT_EQ(Design(free), nullptr);
    EXPECT_EQ(CountRecentReports(ReportType::Assert), 0);
}

TEST_F(ShipDesignPacketTest, AnUnfinishedDesignTakesComponentsOptionAndHullUntilFinished) {
    ASSERT_TRUE(Run(D::kNewDesign, 1));
    const int32_t slot = Player(0).CountDesigns() - 1;
    ASSERT_TRUE(Run(D::kSetHull, slot, -1, -1, -1, 3));
    EXPECT_EQ(Design(slot)->GetHullKind(), 3);
    ASSERT_TRUE(Run(D::kSetOption, slot, -1, -1, 4));
    ASSERT_TRUE(Run(D::kAddComponent, slot, kBeam, 2));
    EXPECT_NE(Design(slot)->FindSystem(kBeam, 2), nullptr);
    ASSERT_TRUE(Run(D::kRemoveComponent, slot, kBeam, 2));
    EXPECT_EQ(Design(slot)->FindSystem(kBeam, 2), nullptr);
    // Fighters go in without an arc, while a beam needs one. Both opposite cases are refused in
    // the table of bad edits.
    ASSERT_TRUE(Run(D::kAddComponent, slot, kFighter, -1));
    ASSERT_TRUE(Run(D::kFinish, slot));
    EXPECT_TRUE(Design(slot)->IsDesignFinished());
    EXPECT_EQ(CountRecentReports(ReportType::Assert), 0);

    // Finished, it is renamed and deleted only.
    const std::vector<std::vector<uint8_t>> before = Designs();
    EXPECT_FALSE(Run(D::kFinish, slot));
    EXPECT_FALSE(Run(D::kAddComponent, slot, kBeam, 0));
    EXPECT_FALSE(Run(D::kSetHull, slot, -1, -1, -1, 1));
    EXPECT_EQ(Designs(), before);
    // This follows the comparison because an accepted rename changes the design's bytes.
    EXPECT_TRUE(Run(D::kRename, slot, -1, -1, -1, -1, "Lancer"));
}

TEST_F(ShipDesignPacketTest, AnAutomaticDesignIsAddedOrReplacesOne) {
    const int32_t count = Player(0).CountDesigns();
    ASSERT_TRUE(Run(D::kAutomaticDesign, 4));
    ASSERT_EQ(Player(0).CountDesigns(), count + 1);
    EXPECT_EQ(Design(count)->GetHullKind(), 4);
    EXPECT_FALSE(Design(count)->IsDesignFinished());
    // Replacing design 1: the freed slot is the first free one.
    ASSERT_TRUE(Run(D::kAutomaticDesign, 3, -1, -1, -1, 1));
    // One design went and one came, so the count stays at count + 1.
    EXPECT_EQ(Player(0).CountDesigns(), count + 1);
    EXPECT_EQ(Design(1)->GetHullKind(), 3);
    // Hull kinds end at 5, here as for kSetHull. The next order has a valid kind but names slot 60
    // as the design to replace.
    EXPECT_FALSE(Run(D::kAutomaticDesign, 6));
    EXPECT_FALSE(Run(D::kAutomaticDesign, 2, -1, -1, -1, 60));
}

// The automatic design is made before the design it replaces goes: an order that fails half way
// (here the hull data is missing) leaves the old design where it was.
TEST_F(ShipDesignPacketTest, AnAutomaticDesignThatCannotBeMadeLeavesTheDesignItWouldReplace) {
    const std::vector<std::vector<uint8_t>> before = Designs();
    ResFile file;
    file.SetPath(StringC("Data/HullData"));
    for (int32_t kind = 0; kind < 3; ++kind) {
        // Only kinds 0 to 2 get a resource, the last with the values 300 and 150, so an order for
        // kind 4 finds no hull.
        file.AddResource(new HullResource(100 * (kind + 1), 50 * (kind + 1)), kTagHull, Ship::kHullIdBase + kind);
    }
    file.Write();
    // Published in place of the whole hull file while it lives.
    HullRes lightHullsOnly;
    // The failure leaves Execute as an exception, not as a false result, so nothing after the
    // throw could put a removed design back.
    EXPECT_ANY_THROW(Run(D::kAutomaticDesign, 4, -1, -1, -1, 1));
    EXPECT_EQ(Designs(), before);
}

TEST_F(ShipDesignPacketTest, BadDesignEditsAreRefusedAndChangeNothing) {
    ASSERT_TRUE(Run(D::kNewDesign, 0));
    const int32_t open = Player(0).CountDesigns() - 1;
    // With a beam in arc 0, the row that removes one from arc 1 is refused over the arc, not for
    // want of any beam.
    ASSERT_TRUE(Run(D::kAddComponent, open, kBeam, 0));
    const std::vector<std::vector<uint8_t>> before = Designs();
    // Player 1's count would show an order that was applied to the wrong player.
    const int32_t theirs = Player(1).CountDesigns();
    ClearRecentReports();
    struct Row {
        const char* what;
        int32_t action, slot, tech, arc, option, hull;
        const char* name;
        int32_t sender;
    };
    const Row rows[] = {
        {"sent by another player", D::kRename, open, -1, -1, -1, -1, "X", 1},
        {"action 9", 9, open, -1, -1, -1, -1, "", 0},
        {"action -1", -1, open, -1, -1, -1, -1, "", 0},
        {"an empty slot", D::kRename, 90, -1, -1, -1, -1, "X", 0},
        {"slot 100", D::kDelete, 100, -1, -1, -1, -1, "", 0},
        {"copying an empty slot", D::kNewDesign, 90, -1, -1, -1, -1, "", 0},
        {"a name with a finish", D::kFinish, open, -1, -1, -1, -1, "X", 0},
        {"an unknown component", D::kAddComponent, open, kBeam2, 0, -1, -1, "", 0},
        {"a building as a component", D::kAddComponent, open, kHabitat, -1, -1, -1, "", 0},
        {"a technology past the table", D::kAddComponent, open, 900, -1, -1, -1, "", 0},
        {"a weapon without an arc", D::kAddComponent, open, kBeam, -1, -1, -1, "", 0},
        {"arc 4", D::kAddComponent, open, kBeam, 4, -1, -1, "", 0},
        {"fighters in an arc", D::kAddComponent, open, kFighter, 1, -1, -1, "", 0},
        {"removing what is not fitted", D::kRemoveComponent, open, kBeam, 1, -1, -1, "", 0},
        {"option 5", D::kSetOption, open, -1, -1, 5, -1, "", 0},
        {"hull 6", D::kSetHull, open, -1, -1, -1, 6, "", 0},
        {"hull -2", D::kSetHull, open, -1, -1, -1, -2, "", 0},
        {"a component with an option", D::kAddComponent, open, kBeam, 0, 2, -1, "", 0},
        {"an option with a hull", D::kSetOption, open, -1, -1, 2, 2, "", 0},
        {"a finish with a component", D::kFinish, open, kBeam, 0, -1, -1, "", 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Cleared for each row, so that the report counted below comes from this row's order and
        // not from an earlier one.
        ClearRecentReports();
        EXPECT_FALSE(Run(row.action, row.slot, row.tech, row.arc, row.option, row.hull, row.name, row.sender));
        EXPECT_GE(CountRecentReports(ReportType::Assert), 1);
        EXPECT_EQ(Designs(), before);
        EXPECT_EQ(Player(1).CountDesigns(), theirs);
    }
}

// Finishing asks what the design screen asks: the components within the hull's space and a
// build cost above nothing. Shipyards build and refit only finished designs, so a design that is
// overfilled or free never leaves one, whoever sends the orders.
TEST_F(ShipDesignPacketTest, OnlyADesignWithinItsHullThatCostsSomethingIsFinishedBuiltOrRefittedInto) {
    Installation* shipyard = Home(0).FindShipyard();
    Fleet* fleet = Player(0).GetFirstFleet();
    ASSERT_NE(shipyard, nullptr);
    ASSERT_NE(fleet, nullptr);
    // The fleet must be at the home planet, or the refit below could be refused for its distance
    // from the shipyard.
    ASSERT_EQ(fleet->GetParent(), Home(0).GetPlanet());
    const int32_t shipId = fleet->GetFirstShip()->GetId();
    const int32_t home = Home(0).GetPlanetId();
    struct Row {
        const char* what;
        bool overfilled;
    };
    // Each round leaves its design in place, so after the loop the overfilled one is second to
    // last and the empty one last.
    for (const Row row : {Row{"over its hull's space", true}, Row{"without a component, costing nothing", false}}) {
        SCOPED_TRACE(row.what);
        ASSERT_TRUE(Run(D::kNewDesign, -1));
        const int32_t slot = Player(0).CountDesigns() - 1;
        const int32_t capacity = Design(slot)->GetHull()->GetCapacity();
        // Adding accepts components beyond the hull's space, and only finishing checks it. The
        // loop stops at the first beam that takes the size above the capacity.
        if (row.overfilled) {
            while (Design(slot)->GetSizeUsed() <= capacity) ASSERT_TRUE(Run(D::kAddComponent, slot, kBeam, 0));
        } else {
            // A blank design starts with armor as its one component, so this single removal
            // empties it.
            ASSERT_TRUE(Run(D::kRemoveComponent, slot, kArmor, -1));
            ASSERT_EQ(Design(slot)->CountSystems(), 0);
            EXPECT_EQ(Design(slot)->GetBuildPoints(), 0);
        }
        const std::vector<std::vector<uint8_t>> before = Designs();
        ClearRecentReports();
        EXPECT_FALSE(Run(D::kFinish, slot));
        EXPECT_EQ(Designs(), before);
        EXPECT_FALSE(Design(slot)->IsDesignFinished());

        // Unfinished, it is neither built nor a ship refitted into it.
        P_ItemBuild build(0, home, slot, ItemBuildMan::kBuildShip, P_ItemBuild::kStartBuild, 0, StringC());
        build.SetSender(0);
        EXPECT_FALSE(build.Execute());
        // The same build is asked of the build manager directly, past the packet, so its own
        // refusal is tested too.
        EXPECT_FALSE(Player(0).GetItemBuildMan()->StartBuild(*Home(0).GetPlanet(), slot, ItemBuildMan::kBuildShip));
        EXPECT_EQ(shipyard->GetShipUnderConstruction(), nullptr);
        P_ShipAction refit(0, P_ShipAction::kRefit, shipId, slot);
        refit.SetSender(0);
        EXPECT_FALSE(refit.Execute());
        EXPECT_EQ(shipyard->GetShipUnderConstruction(), nullptr);
        // A refused refit must leave the ship in its fleet.
        EXPECT_EQ(GetUniverse().FindFleetOfShip(shipId), fleet);
        // Three packets were refused since the reports were cleared: the finish, the build and the
        // refit.
        EXPECT_GE(CountRecentReports(ReportType::Assert), 3);
    }

    // Brought within its hull, the overfilled design is finished and built.
    const int32_t overfilled = Player(0).CountDesigns() - 2;
    // A size equal to the capacity still fits: at capacity 100, a design of 100 ends the loop and
    // one of 101 loses another beam.
    while (Design(overfilled)->GetSizeUsed() > Design(overfilled)->GetHull()->GetCapacity()) {
        ASSERT_TRUE(Run(D::kRemoveComponent, overfilled, kBeam, 0));
    }
    ASSERT_TRUE(Run(D::kFinish, overfilled));
    // Apart from the slot, these are the arguments refused in the loop, so the finished design is
    // what lets the build start.
    P_ItemBuild build(0, home, overfilled, ItemBuildMan::kBuildShip, P_ItemBuild::kStartBuild, 0, StringC());
    build.SetSender(0);
    ASSERT_TRUE(build.Execute());
    ASSERT_NE(shipyard->GetShipUnderConstruction(), nullptr);
    EXPECT_EQ(shipyard->GetShipUnderConstruction()->GetDesignIndex(), overfilled);
}

}  // namespace
}  // namespace colonytest
