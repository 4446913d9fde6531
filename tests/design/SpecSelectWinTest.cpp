// The species selection screen: its animation states, the custom species and the choice it sends.
#include <gtest/gtest.h>

#include <filesystem>

#include "DesignHarness.h"
#include "design/SpecSelectWin.h"
#include "rules/RaceResource.h"
#include "foundation/Gameres.h"
#include "game/NetworkLink.h"
#include "game/RaceChoices.h"
#include "game/SpeciesFile.h"
#include "ui/Animation.h"
#include "ui/ConfirmDlg.h"
#include "ui/TextLabel.h"

namespace {


class SpecSelectWinTest : public SpeciesHarness {
protected:
    // A figure or portrait plays its frames one a pass when due (12 at 50 a second); a step of
    // 20 ms is one frame, and one more pass per animation is to spare.
    void PlayOut(int animations = 1) {
        const int32_t frames = Get<Animation>(SpecSelectWin::kFirstFigure).GetFrameCount();
        for (int i = 0; i < (frames + 1) * animations; ++i) Wait(20);
    }
    // Moves the scripted clock on in 10 ms steps until the name label shows a name; the game time
    // that took (stopping at 20 s).
    uint32_t MsUntilANameShows() {
        uint32_t elapsed = 0;
        while (Get<TextLabel>(SpecSelectWin::kName).GetText().GetLength() == 0 && elapsed < 20000) {
            Wait(10);
            elapsed += 10;
        }
        return elapsed;
    }
    static StringC StandardName(int32_t index) {
        auto* resource = dynamic_cast<RaceResource*>(GetRaceByIndex(static_cast<uint16_t>(index)));
        return resource != nullptr ? resource->GetRace().GetName() : StringC();
    }
    SpecSelectWin* OpenScreen() { return dynamic_cast<SpecSelectWin*>(Open(ScreenId::SpeciesSelection)); }
    static Racetmpl Custom(const char* name, uint8_t picture) {
        Racetmpl race;
        race.SetName(StringC(name));
        race.SetPicture(picture);
        return race;
    }
};

}  // namespace

TEST_F(SpecSelectWinTest, StandardSpecies2ComesForwardThenItsPortraitOpens) {
    SpecSelectWin* screen = OpenScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(std::filesystem::exists(SpeciesFile::kFileName));
    EXPECT_EQ(screen->GetChosen(), 2);
    EXPECT_EQ(screen->GetState(), SpecSelectWin::kFigureForward);
    // The sound of the species that comes forward: species 2 is group 1.
    EXPECT_EQ(Played(20000 + SpecSelectWin::Group(2)), 1);
    PlayOut();
    EXPECT_EQ(screen->GetState(), SpecSelectWin::kPortraitOpening);
    PlayOut();
    EXPECT_EQ(screen->GetState(), SpecSelectWin::kShown);
    EXPECT_EQ(Played(20100), 1);
    ExpectLooksLike("species-selection.png");
}

// The name shows at most 1.5 s of game time after the click, even when the species on show must
// first close its portrait and step back (four animations in a row).
TEST_F(SpecSelectWinTest, TheChosenSpeciesNameShowsWithinOneAndAHalfSecondsOfTheClick) {
    constexpr uint32_t kLimitMs = 1500;
    SpecSelectWin* screen = OpenScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_LE(MsUntilANameShows(), kLimitMs) << "at opening";
    EXPECT_EQ(Get<TextLabel>(SpecSelectWin::kName).GetText(), StandardName(2));
    struct Case {
        const char* what;
        int32_t species;
        uint32_t msBeforeNext;  // how long the click waits before the next one
    };
    const Case cases[] = {
        {"while another is shown", 5, 0},
        {"back to the first one", 0, 0},
        {"while the portrait closes", 7, 60},
        {"changing the mind at once", 3, 0},
        {"until its figure comes forward", 6, 600},
        {"while a figure comes forward", 1, 0},
    };
    for (const Case& step : cases) {
        SCOPED_TRACE(step.what);
        ClickOn(SpecSelectWin::kFirstSpeciesButton + step.species);
        EXPECT_EQ(screen->GetChosen(), step.species);
        if (step.msBeforeNext > 0) {
            Wait(step.msBeforeNext);
            continue;
        }
        EXPECT_EQ(Get<TextLabel>(SpecSelectWin::kName).GetText().GetLength(), 0);
        EXPECT_LE(MsUntilANameShows(), kLimitMs);
        EXPECT_EQ(Get<TextLabel>(SpecSelectWin::kName).GetText(), StandardName(step.species));
        EXPECT_EQ(screen->GetState(), SpecSelectWin::kShown);
    }
}

TEST_F(SpecSelectWinTest, GroupsFollowThePositions) {
    const int32_t groups[SpecSelectWin::kStandardCount] = {0, 0, 1, 2, 2, 3, 4, 4};
    for (int32_t i = 0; i < SpecSelectWin::kStandardCount; ++i) EXPECT_EQ(SpecSelectWin::Group(i), groups[i]) << i;
}

TEST_F(SpecSelectWinTest, ChoosingAnotherWhileShownClosesThePortraitThenBringsItForward) {
    SpecSelectWin* screen = OpenScreen();
    ASSERT_NE(screen, nullptr);
    PlayOut(2);
    ASSERT_EQ(screen->GetState(), SpecSelectWin::kShown);
    screen->OnCommand(SpecSelectWin::kNext, nullptr);
    EXPECT_EQ(screen->GetChosen(), 3);
    EXPECT_EQ(screen->GetState(), SpecSelectWin::kPortraitClosing);
    PlayOut();
    EXPECT_EQ(screen->GetState(), SpecSelectWin::kFigureBack);
    PlayOut();
    EXPECT_EQ(screen->GetState(), SpecSelectWin::kFigureForward);
    // Choosing, while a figure goes back, the species it belongs to brings it forward again.
    screen->OnCommand(SpecSelectWin::kFirstSpeciesButton + 0, nullptr);
    EXPECT_EQ(screen->GetState(), SpecSelectWin::kFigureBack);
    screen->OnCommand(SpecSelectWin::kFirstSpeciesButton + 3, nullptr);
    EXPECT_EQ(screen->GetState(), SpecSelectWin::kFigureForward);
}

TEST_F(SpecSelectWinTest, PreviousOnTheFirstChoosesTheLast) {
    SpecSelectWin* screen = OpenScreen();
    ASSERT_NE(screen, nullptr);
    screen->OnCommand(SpecSelectWin::kFirstSpeciesButton + 0, nullptr);
    screen->OnCommand(SpecSelectWin::kPrevious, nullptr);
    EXPECT_EQ(screen->GetChosen(), 7);
    screen->OnCommand(SpecSelectWin::kNext, nullptr);
    EXPECT_EQ(screen->GetChosen(), 0);
}

TEST_F(SpecSelectWinTest, AcceptRecordsTheShownCustomSpeciesAsThePlayersChoice) {
    ASSERT_EQ(SpeciesFile::Append(Custom("Alpha", 4)), SpeciesFile::AppendResult::kAppended);
    ASSERT_EQ(SpeciesFile::Append(Custom("Beta", 9)), SpeciesFile::AppendResult::kAppended);
    SpecSelectWin* screen = OpenScreen();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->CountCustom(), 2);
    screen->OnCommand(SpecSelectWin::kCustomTab, nullptr);
    EXPECT_TRUE(screen->IsCustomMode());
    PlayOut(3);
    EXPECT_EQ(screen->GetState(), SpecSelectWin::kCustomShown);
    screen->OnCommand(SpecSelectWin::kPrevious, nullptr);
    EXPECT_EQ(screen->GetShownCustom(), 1);
    screen->OnCommand(SpecSelectWin::kAccept, nullptr);
    const Racetmpl* chosen = RaceChoices::Get(GetLocalPlayerIndex());
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->GetName(), StringC("Beta"));
    EXPECT_EQ(Played(37100), 1);
}

TEST_F(SpecSelectWinTest, DeletingTheOnlyCustomSpeciesReturnsToTheStandardOnes) {
    ASSERT_EQ(SpeciesFile::Append(Custom("Alone", 2)), SpeciesFile::AppendResult::kAppended);
    SpecSelectWin* screen = OpenScreen();
    ASSERT_NE(screen, nullptr);
    screen->OnCommand(SpecSelectWin::kCustomTab, nullptr);
    PlayOut(3);
    screen->OnCommand(SpecSelectWin::kDelete, nullptr);
    ASSERT_EQ(app_->GetDialogKind(), DialogKind::Confirm);
    const Rect answer = app_->GetDialog()->GetWindow()->FindById(ConfirmDlg::kConfirm)->GetFrameRect();
    Click(answer.GetCenterX(), answer.GetCenterY());
    EXPECT_EQ(screen->CountCustom(), 0);
    EXPECT_FALSE(screen->IsCustomMode());
    EXPECT_TRUE(SpeciesFile::Load().empty());
    EXPECT_EQ(std::filesystem::file_size(SpeciesFile::kFileName), 2u);
    PlayOut();
    EXPECT_EQ(screen->GetState(), SpecSelectWin::kFigureForward);
}
