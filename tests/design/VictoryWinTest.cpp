// The end-of-game screen: it opens when the local player is out of the game and when the game is
// won, looks as its outcome says, and quits, returns to the start screen or plays on.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "../game/FakeNetworkLink.h"
#include "DesignHarness.h"
#include "design/VictoryWin.h"
#include "empire/player.h"
#include "foundation/MemoryStream.h"
#include "game/Game.h"
#include "game/P_GSpin.h"
#include "game/PacketStream.h"
#include "draw/OrvLook.h"
#include "ui/Button.h"
#include "ui/ControlSupport.h"
#include "ui/TextLabel.h"
#include "universe/Sector.h"
#include "universe/Universe.h"
#include "foundation/StringListId.h"

namespace {

// Ends running games and checks the screen that opens. A test starts a game through the harness,
// brings on the ending with Lose or Win, asserts that the end-of-game screen is up, and then reads
// its controls or clicks one of its buttons. Both endings need a started game, because they work
// through the local player and the game's own elimination check and do not open the screen
// themselves. What follows a click is read from the application's screen id, its run state and the
// game.
class VictoryWinTest : public DesignHarness {
protected:
    // Null when a different kind of screen is showing, so a caller must assert on the result
    // before using it.
    VictoryWin* Screen() const { return dynamic_cast<VictoryWin*>(app_->GetScreen()); }
    // The local player forces itself out, as the developer command does.
    static void Lose() { SendPacket(P_GSpin(GetLocalPlayer()->GetIndex(), P_GSpin::kEliminate)); }
    // Every other player goes out: the one left has won.
    static void Win() {
        Game& game = *GetGame();
        for (int32_t i = 0; i < game.GetPlayerCount(); ++i) {
            // Players are compared by pointer, so the local player may have any index.
            if (game.GetPlayer(i) != GetLocalPlayer()) game.CheckElimination(game.GetPlayer(i), true);
        }
    }
};

TEST_F(VictoryWinTest, TheOutcomeChoosesPaletteTextAndPicture) {
    struct Case {
        const char* what;
        std::function<void()> end;
        bool defeat;
        int32_t palette;
        int32_t picture;
        int32_t text;
        int32_t title;
    } cases[] = {
        {"defeat", &Lose, true, 15, 16001, 0, 5},
        {"victory", &Win, false, 14, 16000, 1, 6},
    };
    for (const Case& c : cases) {
        const VictoryWin::Look look = VictoryWin::LookFor(c.defeat);
        EXPECT_EQ(look.palette, c.palette) << c.what;
        EXPECT_EQ(look.picture, c.picture) << c.what;

        StartGame();
        // Counted before the ending, so that before + 1 fails both when the sound is missing and
        // when it plays twice.
        const int before = Played(VictoryWin::kSound);
        c.end();
        Pass();
        ASSERT_EQ(app_->GetScreenId(), ScreenId::EndOfGame) << c.what;
        ASSERT_NE(Screen(), nullptr) << c.what;
        EXPECT_EQ(Screen()->IsDefeat(), c.defeat) << c.what;
        // The look holds a palette number, 15 for defeat and 14 for victory, which GetLookPalette
        // turns into the palette the window must have.
        EXPECT_EQ(ScreenWindow()->GetPalette(), OrvLook::GetLookPalette(c.palette)) << c.what;
        // Text and title are entries of one list: 0 and 5 after a defeat, 1 and 6 after a victory.
        EXPECT_EQ(Get<TextLabel>(VictoryWin::kText).GetText(), controls::ListString(VictoryWin::kTexts, c.text)) << c.what;
        EXPECT_EQ(Get<TextLabel>(VictoryWin::kTitle).GetText(), controls::ListString(VictoryWin::kTexts, c.title)) << c.what;
        EXPECT_TRUE(Get<Button>(VictoryWin::kContinue).IsEnabled()) << c.what;
        EXPECT_EQ(Played(VictoryWin::kSound), before + 1) << c.what;
        ExpectLooksLike(c.defeat ? "end-of-game-defeat.png" : "end-of-game-victory.png");
        // Leaves the ended game, because the next case starts a new one.
        app_->ShowStartScreen();
    }
}

TEST_F(VictoryWinTest, ContinueSendsOneExplorationOrderThenOpensTheHub) {
    StartGame();
    Lose();
    ASSERT_EQ(app_->GetScreenId(), ScreenId::EndOfGame);
    // Put in only after Lose, which sends a P_GSpin of its own: the queue then holds just what the
    // click sends.
    link_ = std::make_unique<FakeNetworkLink>();
    ClickOn(VictoryWin::kContinue);
    std::vector<P_GSpin> sent;
    for (const FakeNetworkLink::Sent& packet : link_->queued) {
        // The type is checked before the bytes are read as a P_GSpin, since another packet's bytes
        // would be misread.
        ASSERT_EQ(packet.type, kGSpinPacket);
        MemoryStream stream(packet.bytes.data(), static_cast<int32_t>(packet.bytes.size()));
        P_GSpin order;
        order.Read(stream);
        sent.push_back(order);
    }
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].GetPlayer(), GetLocalPlayer()->GetIndex());
    EXPECT_EQ(sent[0].GetCode(), P_GSpin::kExploreAll);
    EXPECT_EQ(app_->GetScreenId(), ScreenId::Hub);
}

TEST_F(VictoryWinTest, ADefeatedPlayerWhoContinuesSeesTheWholeGalaxy) {
    StartGame();
    Lose();
    ASSERT_EQ(app_->GetScreenId(), ScreenId::EndOfGame);
    // With no fake link put in here, the exploration order takes effect in the game, and the
    // sectors can show it.
    ClickOn(VictoryWin::kContinue);
    EXPECT_EQ(app_->GetScreenId(), ScreenId::Hub);
    Universe& universe = *GetUniverse();
    for (int32_t i = 0; i < universe.GetSectorCount(); ++i) {
        EXPECT_TRUE(universe.GetSector(i)->IsExploredBy(GetLocalPlayer()->GetIndex())) << i;
    }
}

TEST_F(VictoryWinTest, AWonGameGoesOnAfterContinueAndIsNotWonASecondTime) {
    StartGame();
    Win();
    ASSERT_EQ(app_->GetScreenId(), ScreenId::EndOfGame);
    Game& game = *GetGame();
    ASSERT_TRUE(game.IsOver());
    const GameDate stopped = game.GetDate();
    game.RunTicks(50);
    EXPECT_EQ(game.GetDate(), stopped) << "the clock stands while the end-of-game screen shows";
    ClickOn(VictoryWin::kContinue);
    EXPECT_EQ(app_->GetScreenId(), ScreenId::Hub);
    EXPECT_FALSE(game.IsOver());
    EXPECT_TRUE(game.IsPlayedOn());
    // The same 50 ticks that left the date alone before Continue must move it now, so the
    // standstill came from the game being over and not from too short a run.
    game.RunTicks(50);
    EXPECT_NE(game.GetDate(), stopped);
    // The one left is still alone, which no longer ends the game.
    game.CheckElimination(GetLocalPlayer(), false);
    EXPECT_FALSE(game.IsOver());
    EXPECT_EQ(app_->GetScreenId(), ScreenId::Hub);
    // The mark travels with a saved game.
    ASSERT_TRUE(app_->SaveGame("Played On"));
    ASSERT_TRUE(app_->LoadGame("Played On"));
    // The game is fetched again after loading, so the checks see the loaded one whatever became of
    // the object the earlier reference names.
    ASSERT_NE(GetGame(), nullptr);
    EXPECT_TRUE(GetGame()->IsPlayedOn());
    EXPECT_FALSE(GetGame()->IsOver());
}

TEST_F(VictoryWinTest, QuitEndsTheProgramAndStartScreenEndsTheGame) {
    StartGame();
    Win();
    ASSERT_EQ(app_->GetScreenId(), ScreenId::EndOfGame);
    // Despite its name, kEndGame keeps the program running: it drops the game and shows the start
    // screen, while kQuit below puts the application in its quitting state.
    ClickOn(VictoryWin::kEndGame);
    EXPECT_EQ(app_->GetScreenId(), ScreenId::Start);
    EXPECT_EQ(GetGame(), nullptr);

    StartGame();
    Win();
    ASSERT_EQ(app_->GetScreenId(), ScreenId::EndOfGame);
    ClickOn(VictoryWin::kQuit);
    Pass();
    EXPECT_EQ(app_->GetRunState(), Appl::kQuitting);
}

}  // namespace
