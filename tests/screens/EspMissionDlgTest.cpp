// The espionage mission dialog over a running game: each area's missions, the cost by type and
// level, the targets of each mission type while the two players are in contact, and the packet
// that launches a mission; and the row that shows a queued mission.
#include <algorithm>

#include "DialogHarness.h"
#include "empire/EspionageMan.h"
#include "empire/EspionageMission.h"
#include "empire/Pcontrol.h"
#include "empire/Personel.h"
#include "empire/TreatyRecord.h"
#include "empire/player.h"
#include "game/Game.h"
#include "game/P_Espionage.h"
#include "game/PacketStream.h"
#include "screens/EspMissionDlg.h"
#include "screens/EspionageMissionItem.h"
#include "screens/FleetNameItem.h"
#include "screens/PersonelItem.h"
#include "screens/PlanetNameItem.h"
#include "screens/RowLookups.h"
#include "ui/Button.h"
#include "ui/ItemList.h"
#include "ui/TextLabel.h"
#include "universe/Fleet.h"
#include "universe/Universe.h"

namespace {

using M = EspionageMission;
using T = TreatyRecord;

// Plays the espionage dialog by clicks on a started game and reads back its labels, buttons, rows
// and packets. StartGame must come first, because Local() and Target() dereference the game's
// players. MeetTarget then brings the two into contact; without it the dialog lists nothing and
// launches nothing. OpenMission aims the dialog at Target() and an area, after which a test picks
// a mission, then a level, then launches. A test that inspects packets calls Capture just before
// the launch click, and one that wants them to act on the game leaves the link alone or resets it.
class EspMissionDlgTest : public DialogHarness {
protected:
    player& Local() { return *GetLocalPlayer(); }
    player& Target() { return *GetPlayer(1); }
    // Writes the treaty on both sides, each under the other's player index: 1 for the target, 0
    // for the local player.
    void MeetTarget() {
        Local().SetTreaty(1, T::kPeace, T::kInForce);
        Target().SetTreaty(0, T::kPeace, T::kInForce);
    }
    // Returns null when the dialog does not open, since a fatal assertion cannot be used in a
    // function that returns a value. Callers check the result with ASSERT_NE.
    EspMissionDlg* OpenMission(int32_t area) {
        auto* dialog = OpenDialogOver<EspMissionDlg>(ScreenId::Universe, DialogKind::Espionage);
        if (dialog == nullptr) return nullptr;
        dialog->SetTarget(&Target());
        dialog->SetArea(area);
        return dialog;
    }
    // Asks the application again on each call, so no pointer outlives a closed dialog. The result
    // is null when no espionage dialog is open, and the tests dereference it unchecked.
    EspMissionDlg* Mission() { return dynamic_cast<EspMissionDlg*>(app_->GetDialog()); }
    // Copies the text into a std::string, so that comparing it with a literal compares characters
    // and not pointers.
    std::string Label(int32_t id) { return Find<TextLabel>(id)->GetText().GetCString(); }
    bool Enabled(int32_t id) { return Find<Button>(id)->IsEnabled(); }
};

TEST_F(EspMissionDlgTest, EachAreaOffersItsMissionsWithTheFirstAndLevelZeroChosen) {
    StartGame();
    MeetTarget();
    // Areas 0 to 2 have two missions each, so their third slot is expected disabled and hidden,
    // with caption 2. Area 3 fills all three slots.
    struct Case {
        int32_t area;
        const char* title;
        int32_t captions[3];
        bool enabled[3];
    } cases[] = {
        {0, "Theft", {3, 4, 2}, {true, true, false}},
        {1, "Subversion", {6, 7, 2}, {true, true, false}},
        {2, "Sabotage", {3, 5, 2}, {true, true, false}},
        {3, "Destabilisation", {8, 9, 10}, {true, true, true}},
    };
    ASSERT_NE(OpenMission(0), nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.area);
        // A new area starts again on its first mission at level 0, whatever was chosen before.
        ClickControl(EspMissionDlg::kFirstLevel + 2);
        // The first pass sets the area the dialog already shows, so the reset is expected even
        // when the area does not change.
        Mission()->SetArea(c.area);
        EXPECT_EQ(Label(EspMissionDlg::kTitleLabel), c.title);
        for (int32_t slot = 0; slot < 3; ++slot) {
            const Button* button = Find<Button>(EspMissionDlg::kFirstMission + slot);
            EXPECT_EQ(button->GetCaptionIndex(), c.captions[slot]);
            EXPECT_EQ(button->IsEnabled(), c.enabled[slot]);
            // No grey button stands for a mission the area does not have.
            EXPECT_EQ(button->IsVisible(), c.enabled[slot]);
            // Slot 0 must be pressed and slots 1 and 2 must not, which also proves that the
            // earlier click on level 2 was undone.
            EXPECT_EQ(button->IsPressed(), slot == 0);
            EXPECT_EQ(Find<Button>(EspMissionDlg::kFirstLevel + slot)->IsPressed(), slot == 0);
        }
        EXPECT_EQ(Mission()->GetLevel(), 0);
    }
}

// MeetTarget is not called here: the cost is shown for a mission even when there is no contact to
// launch it.
TEST_F(EspMissionDlgTest, TheCostIsTheBaseCostTimesTheLevelsFactor) {
    StartGame();
    // Buttons 40003 to 40005 are an area's first to third mission. The expected cost is the
    // label's text, thousands comma included.
    struct Case {
        int32_t area;
        int32_t button;
        int32_t level;
        const char* cost;
    } cases[] = {
        {3, 40005, 2, "20,000"},  // topple the empire
        {2, 40003, 0, "200"},     // sabotage a ship
        {1, 40004, 1, "3,000"},   // subvert a governor
        {0, 40004, 2, "4,000"},   // steal a technology
        {3, 40004, 0, "750"},     // assassinate an advisor
    };
    ASSERT_NE(OpenMission(0), nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cost);
        Mission()->SetArea(c.area);
        // The mission and the level are clicked after SetArea, because SetArea goes back to the
        // first mission at level 0.
        ClickControl(c.button);
        ClickControl(EspMissionDlg::kFirstLevel + c.level);
        EXPECT_EQ(Label(EspMissionDlg::kCostLabel), c.cost);
    }
}

TEST_F(EspMissionDlgTest, TargetsAreTheTargetsFleetsColoniesOrOfficersOfTheKindTheMissionNeeds) {
    StartGame();
    MeetTarget();
    ASSERT_NE(OpenMission(0), nullptr);
    int32_t fleets = 0;
    // The expected row counts are taken from the running game, so the test does not depend on how
    // many fleets or officers a new game hands out.
    for (const Fleet* f = Target().GetFirstFleet(); f != nullptr; f = f->GetNextOfOwner()) ++fleets;
    int32_t governors = 0;
    int32_t advisors = 0;
    // The conditional picks which counter to increment; an officer who is not an advisor counts as
    // a governor.
    for (const Personel* p = Target().GetFirstPersonel(); p != nullptr; p = p->GetNext()) ++(p->IsAdvisor() ? advisors : governors);
    // With a count of zero the matching cases would pass on an empty list and the row checks below
    // would never run.
    ASSERT_GT(fleets, 0);
    ASSERT_GT(governors, 0);
    ASSERT_GT(advisors, 0);
    // Nine cases cover each mission the areas offer: two each in areas 0 to 2 and three in area 3.
    // The table must follow the counting, as it copies the counts.
    struct Case {
        int32_t area;
        int32_t button;
        int32_t rows;
        const char* what;
    } cases[] = {
        {0, 40003, fleets, "steal a ship: fleets"},
        {2, 40003, fleets, "sabotage a ship: fleets"},
        {2, 40004, Target().CountColonies(), "sabotage a planet: colonies"},
        {3, 40003, Target().CountColonies(), "rebellion: colonies"},
        {1, 40003, advisors, "subvert an advisor: advisors"},
        {3, 40004, advisors, "assassinate: advisors"},
        {1, 40004, governors, "subvert a governor: governors"},
        {0, 40004, 0, "steal a technology: none"},
        {3, 40005, 0, "topple: none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Mission()->SetArea(c.area);
        ClickControl(c.button);
        const auto rows = Rows<ListItem>(EspMissionDlg::kList);
        EXPECT_EQ(static_cast<int32_t>(rows.size()), c.rows);
        const int32_t type = Mission()->GetMissionType();
        for (ListItem* row : rows) {
            if (type == M::kStealShip || type == M::kSabotageShip) {
                EXPECT_NE(dynamic_cast<FleetNameItem*>(row), nullptr);
            }
            if (type == M::kSabotagePlanet || type == M::kFomentRebellion) {
                EXPECT_NE(dynamic_cast<PlanetNameItem*>(row), nullptr);
            }
            if (auto* officer = dynamic_cast<PersonelItem*>(row)) {
                // The row holds only an id. Looking it up among the target's own officers proves
                // that the row is not somebody else's.
                const Personel* p = Target().FindPersonelById(officer->GetPersonelId());
                ASSERT_NE(p, nullptr);
                // Of the missions against officers only kSubvertGovernor wants a non-advisor. For
                // it the right side is false, so IsAdvisor() must be false as well.
                EXPECT_EQ(p->IsAdvisor(), type != M::kSubvertGovernor);
            }
        }
        // With a first row selected, or no target needed, the mission can go.
        EXPECT_TRUE(Enabled(EspMissionDlg::kLaunchButton));
    }
}

TEST_F(EspMissionDlgTest, WithoutContactNothingIsListedAndNothingCanBeLaunched) {
    StartGame();
    // A new game must start without contact, or the checks below would prove nothing.
    ASSERT_FALSE(EspMissionDlg::InContact(&Local(), &Target()));
    for (int32_t area : {0, 3}) {
        SCOPED_TRACE(area);
        ASSERT_NE(OpenMission(area), nullptr);
        EXPECT_TRUE(Rows<ListItem>(EspMissionDlg::kList).empty());
        EXPECT_FALSE(Enabled(EspMissionDlg::kLaunchButton));
        // In area 3 this picks the mission that needs no target, so the launch button must be held
        // back by the missing contact and not merely by the empty list. In area 0 the third button
        // is disabled.
        ClickControl(EspMissionDlg::kFirstMission + 2);
        EXPECT_FALSE(Enabled(EspMissionDlg::kLaunchButton));
    }
    MeetTarget();
    EXPECT_TRUE(EspMissionDlg::InContact(&Local(), &Target()));
    // The treaties set above are not touched here; eliminating the target is enough to end the
    // contact.
    Target().Eliminate();
    EXPECT_FALSE(EspMissionDlg::InContact(&Local(), &Target()));
}

TEST_F(EspMissionDlgTest, LaunchingSendsTheMissionWithItsOneSubjectAndCloses) {
    StartGame();
    MeetTarget();
    // The dialog selects the first row by itself, so a planet mission launched without choosing a
    // row is expected to carry the target's first colony.
    const int32_t colony = Target().GetFirstColony()->GetPlanetId();
    // A packet carries -1 for each kind of subject its mission does not use. The planet is
    // compared exactly, while officer and fleet only say whether an id is set: kStealShip expects
    // planet -1, officer -1 and some fleet id, and kToppleEmpire expects all three at -1.
    struct Case {
        int32_t area;
        int32_t button;
        int32_t level;
        int32_t type;
        int32_t planet;
        bool officer;
        bool fleet;
    } cases[] = {
        {2, 40004, 1, M::kSabotagePlanet, colony, false, false},
        {1, 40004, 0, M::kSubvertGovernor, -1, true, false},
        {0, 40003, 2, M::kStealShip, -1, false, true},
        {3, 40005, 2, M::kToppleEmpire, -1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // Launching closes the dialog, so each pass opens a new one.
        ASSERT_NE(OpenMission(c.area), nullptr);
        ClickControl(c.button);
        ClickControl(EspMissionDlg::kFirstLevel + c.level);
        if (c.area == 1) ExpectLooksLike("espionage-dialog.png");
        Capture();
        ClickControl(EspMissionDlg::kLaunchButton);
        EXPECT_EQ(Dialog(), nullptr);
        const auto sent = Sent<P_Espionage>(kEspionagePacket);
        ASSERT_EQ(sent.size(), 1u);
        // The reference points into the local vector, so it stays valid after the link is reset
        // below.
        const P_Espionage& p = sent[0];
        EXPECT_EQ(p.GetOwner(), Local().GetIndex());
        EXPECT_EQ(p.GetTarget(), Target().GetIndex());
        EXPECT_EQ(p.GetType(), c.type);
        EXPECT_EQ(p.GetLevel(), c.level);
        EXPECT_EQ(p.GetAction(), P_Espionage::kQueueMission);
        EXPECT_EQ(p.GetPlanetId(), c.planet);
        EXPECT_EQ(p.GetOfficerId() != -1, c.officer);
        EXPECT_EQ(p.GetFleetId() != -1, c.fleet);
        link_.reset();
        // On one machine the same packet queues the mission.
        P_Espionage again(p);
        // The sender is set to the owner before the packet runs, as the order is the local
        // player's own.
        again.SetSender(Local().GetIndex());
        EXPECT_TRUE(again.Execute());
        // Missions of earlier passes are not removed, so this check also relies on the newest
        // mission being first in the queue.
        EXPECT_EQ(Local().GetEspionageMan()->GetFirstMission()->GetType(), c.type);
    }
}

// The dialog lists the target's fleets when it opens; a fleet lost before the launch, or before
// the step the order runs at, launches nothing, and the player reads why on the message bar.
TEST_F(EspMissionDlgTest, AMissionWhoseFleetIsGoneIsRefusedWithItsReasonOnTheBar) {
    StartGame();
    MeetTarget();
    const std::string refused = "Sabotage Ship: not launched, the fleet is gone";
    ASSERT_NE(OpenMission(2), nullptr);
    ClickControl(EspMissionDlg::kFirstMission);
    ASSERT_EQ(Mission()->GetMissionType(), M::kSabotageShip);
    const auto* row = dynamic_cast<const FleetNameItem*>(Find<ItemList>(EspMissionDlg::kList)->GetNextSelected(nullptr));
    ASSERT_NE(row, nullptr);
    // The id is kept because the fleet is deleted next, and the late packet further down still has
    // to name it.
    const int32_t fleet = row->GetFleetId();
    // The fleet goes while the dialog is open with its row selected, so the refusal has to come at
    // the launch click.
    Target().DeleteFleet(GetUniverse()->FindFleet(fleet), false);
    Capture();
    ClickControl(EspMissionDlg::kLaunchButton);
    EXPECT_EQ(Dialog(), nullptr);
    EXPECT_EQ(CountSent(), 0u) << "a mission the game would refuse was sent";
    EXPECT_EQ(Local().GetEspionageMan()->GetFirstMission(), nullptr);
    EXPECT_EQ(NewestMessage(), refused);
    link_.reset();

    // Sent while the fleet was there and run after it went: the owner's machine says so too.
    Bar().Clear();
    // The two -1 values are the planet and the officer; only the fleet is named, at level 0. The
    // bar was cleared before, so the message checked below must come from this packet.
    P_Espionage late(Local().GetIndex(), Target().GetIndex(), M::kSabotageShip, -1, -1, fleet, 0,
                     P_Espionage::kQueueMission, StringC());
    late.SetSender(Local().GetIndex());
    EXPECT_FALSE(late.Execute());
    EXPECT_EQ(Local().GetEspionageMan()->GetFirstMission(), nullptr);
    EXPECT_EQ(NewestMessage(), refused);
}

TEST_F(EspMissionDlgTest, AMissionRowShowsItsProgressAndGoesWhenTheMissionIsCalledOff) {
    StartGame();
    MeetTarget();
    // Unconfigured, the dialog aims at the first player met, in the first area.
    auto* dialog = OpenDialogOver<EspMissionDlg>(ScreenId::Universe, DialogKind::Espionage);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->GetTarget(), &Target());
    EXPECT_EQ(dialog->GetArea(), 0);
    // The second mission of area 0 steals a technology and needs no target row.
    ClickControl(EspMissionDlg::kFirstMission + 1);
    // No Capture comes before this click, so the packet reaches the game and the mission is
    // queued.
    ClickControl(EspMissionDlg::kLaunchButton);
    EspionageMission* mission = Local().GetEspionageMan()->GetFirstMission();
    ASSERT_NE(mission, nullptr);
    // Paying in a quarter of the cost is what the row's text shows as 25%.
    mission->AddFunds(mission->GetCost() / 4);
    ItemList list;
    // The row knows its mission by owner and queue serial, not by pointer, so it can still be
    // asked whether the mission is present once that is gone.
    auto* row = new EspionageMissionItem(Local().GetIndex(), mission->GetQueueSerial());
    list.AddItem(row, true);
    EXPECT_TRUE(row->IsPresent());
    EXPECT_STREQ(EspionageMissionItem::Describe(*mission).GetCString(),
                 (std::string("Steal Technology 25% vs. ") + Target().GetName().GetCString()).c_str());
    // The removal packet repeats the mission's own fields. The mission pointer must not be used
    // after this call, since the mission leaves the queue.
    SendPacket(P_Espionage(Local().GetIndex(), mission->GetTargetPlayer(), mission->GetType(), mission->GetPlanetId(),
                           mission->GetOfficerId(), mission->GetFleetId(), mission->GetLevel(),
                           P_Espionage::kRemoveMission, StringC()));
    EXPECT_EQ(Local().GetEspionageMan()->CountMissions(), 0);
    EXPECT_FALSE(row->IsPresent());
}

}  // namespace
