// The personnel pane: whom it shows, its animation, and the portrait numbering every portrait
// of the game is drawn with.
#include <gtest/gtest.h>

#include <set>

#include "ScreenHarness.h"
#include "empire/Personel.h"
#include "empire/player.h"
#include "game/Game.h"
#include "screens/AdvisorPortraits.h"
#include "screens/PersonelPane.h"
#include "ui/ControlSupport.h"
#include "universe/Sector.h"

namespace {

// Each test starts its own game through PlacePane; the two portrait-numbering tests need neither
// game nor pane. PlacePane never calls Set, so a test must do so before the pane has anyone to
// show.
class PersonelPaneTest : public ScreenHarness {
protected:
    // A pane of 64 x 72 on the universe screen (still the placeholder), as the screens place it.
    PersonelPane& PlacePane() {
        StartGame();
        Open(ScreenId::Universe);
        auto* pane = new PersonelPane(4242, Rect(500, 300, 564, 372));
        ScreenWindow()->AddSubpane(pane);
        pane->SetPort(ScreenWindow()->GetScreenPort());
        pane->Show(true);
        return *pane;
    }
    // Whether the pane's frame shows only the window behind it.
    bool ShowsOnlyTheBackground(const PersonelPane& pane) {
        // The frame is half-open: right and bottom are excluded, so the 64 x 72 pane compares 4608
        // pixels. Screen and background are read at the same window coordinates, and a single
        // differing pixel is enough to return false.
        const Rect frame = pane.GetFrameRect();
        Offscreen* behind = ScreenWindow()->GetBackgroundOffscreen();
        for (int32_t y = frame.top; y < frame.bottom; ++y) {
            for (int32_t x = frame.left; x < frame.right; ++x) {
                if (Pixel(x, y) != behind->GetPixel(x, y)) return false;
            }
        }
        return true;
    }
};

TEST_F(PersonelPaneTest, PortraitIdsNeverCollide) {
    std::set<int32_t> ids;
    for (int32_t set = 0; set < portraits::kSets; ++set) {
        for (int32_t portrait = 1; portrait <= portraits::kPortraits; ++portrait) {
            for (int32_t frame = 0; frame < portraits::kFrames; ++frame) {
                const int32_t id = portraits::PictureId(set, portrait, frame);
                // insert reports false in second when the id is already in the set, so the failure
                // message names the later of the two colliding combinations.
                EXPECT_TRUE(ids.insert(id).second) << set << " " << portrait << " " << frame;
            }
        }
    }
    // Both values fit a step of 40 ids per portrait: 1041 is frame 1 of portrait 1, and portrait 2
    // begins at 1080, just after frame 39 of portrait 1 at 1079.
    EXPECT_EQ(portraits::PictureId(0, 2, 0), 1080);
    EXPECT_EQ(portraits::PictureId(0, 1, 1), 1041) << "portrait 2 frame 0 and portrait 1 frame 1 differ";
    // Each entry has one number just outside its range, which pins sets to 0..2, portraits to
    // 1..17 and frames to 0..39.
    for (auto [set, portrait, frame] : {std::tuple{3, 1, 0}, {0, 0, 0}, {0, 18, 0}, {0, 1, 40}, {-1, 1, 0}}) {
        EXPECT_EQ(portraits::PictureId(set, portrait, frame), -1);
    }
}

TEST_F(PersonelPaneTest, EveryPortraitFrameIsInTheAdvisorPictures) {
    int missing = 0;
    for (int32_t set = 0; set < portraits::kSets; ++set) {
        for (int32_t portrait = 1; portrait <= portraits::kPortraits; ++portrait) {
            for (int32_t frame = 0; frame < portraits::kFrames; ++frame) {
                // The comparison adds 1 for each picture not found, so the test reports a total
                // instead of stopping at the first gap.
                missing += controls::FindPicture(portraits::PictureId(set, portrait, frame), portraits::kPictureFile) == nullptr;
            }
        }
    }
    EXPECT_EQ(missing, 0);
}

TEST_F(PersonelPaneTest, ShowsTheAdvisorOfItsAreaAndAnimatesIt) {
    PersonelPane& pane = PlacePane();
    EXPECT_EQ(pane.FindMember(), nullptr) << "nobody until the screen says whom";
    pane.Set(0, -1, 1);
    Personel* advisor = GetLocalPlayer()->FindPersonelByType(0);
    ASSERT_NE(advisor, nullptr);
    EXPECT_EQ(pane.FindMember(), advisor);
    pane.Refresh();
    EXPECT_EQ(pane.GetPictureId(), portraits::PictureId(1, advisor->GetPortrait(), 0));
    EXPECT_FALSE(ShowsOnlyTheBackground(pane));
    Wait(50);
    EXPECT_EQ(pane.GetFrame(), 1);
    Wait(20);
    EXPECT_EQ(pane.GetFrame(), 1) << "twenty frames a second";
    // The waits add up to 50 + 20 + 39 * 50 = 2020 ms, which holds 40 whole frames of 50 ms, so
    // the count wraps from 39 to 0.
    for (int i = 0; i < 39; ++i) Wait(50);
    EXPECT_EQ(pane.GetFrame(), 0) << "forty frames, then the first again";
}

TEST_F(PersonelPaneTest, AnEmptyPostShowsTheBackgroundUntilSomeoneIsHired) {
    PersonelPane& pane = PlacePane();
    player* local = GetLocalPlayer();
    pane.Set(2, -1, 2);
    local->RemovePersonel(local->FindPersonelByType(2));
    local->OnPersonelChanged();
    EXPECT_EQ(pane.GetPictureId(), -1);
    EXPECT_TRUE(ShowsOnlyTheBackground(pane));
    // The player takes ownership of the new member. OnPersonelChanged is left out here on purpose
    // of the check below: the pane has to find the member in its own timed redraw.
    local->AddPersonel(std::make_unique<Personel>(2, nullptr, *local));
    Wait(50);
    EXPECT_FALSE(ShowsOnlyTheBackground(pane)) << "the next redraw shows the new advisor";
}

TEST_F(PersonelPaneTest, ShowsTheGovernorOfTheSectorItWasGiven) {
    PersonelPane& pane = PlacePane();
    player* local = GetLocalPlayer();
    Personel* governor = nullptr;
    // There is no break, so the last governor in the list is used; which one does not matter.
    for (Personel* member = local->GetFirstPersonel(); member != nullptr; member = member->GetNext()) {
        if (member->GetType() == PersonelPane::kGovernor) governor = member;
    }
    ASSERT_NE(governor, nullptr);
    pane.Set(PersonelPane::kGovernor, governor->GetSectorIndex(), 2);
    EXPECT_EQ(pane.FindMember(), governor);
    // The other sector may have a governor of its own, so the check is only that this one is not
    // returned.
    pane.Set(PersonelPane::kGovernor, governor->GetSectorIndex() == 0 ? 1 : 0, 2);
    EXPECT_NE(pane.FindMember(), governor);
    pane.Set(PersonelPane::kGovernor, 5000, 2);
    EXPECT_EQ(pane.FindMember(), nullptr) << "a sector that does not exist has no governor";
    // Reports from the earlier Set calls are dropped, so the count below covers only the rejected
    // set 3.
    ClearRecentReports();
    pane.Set(0, -1, 3);
    EXPECT_EQ(pane.GetPictureSet(), 2) << "a set outside 0..2 keeps the old one";
    EXPECT_EQ(CountRecentReports(ReportType::Assert), 1);
}

}  // namespace
