// The developer screen: its player list, one command per button for the chosen player, and no
// key that opens it.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "../game/FakeNetworkLink.h"
#include "DesignHarness.h"
#include "design/CheatWin.h"
#include "empire/player.h"
#include "game/Game.h"
#include "game/P_GSpin.h"
#include "screens/PlayerStatusItem.h"
#include "ui/Darklist.h"

namespace {

// Opens the developer screen over a started game, works it by clicks and reads the commands back
// as P_GSpin packets. Rows walks the list afresh on each call, and Sent narrows the harness's
// packet reader to this one kind. With a fake link in place the commands wait in its queue;
// without one, the money command takes effect in the game itself.
class CheatWinTest : public DesignHarness {
protected:
    CheatWin* OpenDeveloper() { return dynamic_cast<CheatWin*>(Open(ScreenId::Developer)); }
    Darklist& Players() { return Get<Darklist>(CheatWin::kPlayers); }
    std::vector<ListItem*> Rows() {
        std::vector<ListItem*> rows;
        for (ListItem* row = Players().GetFirst(); row != nullptr; row = row->GetNext()) rows.push_back(row);
        return rows;
    }
    std::vector<P_GSpin> Sent() const { return DialogHarness::Sent<P_GSpin>(kGSpinPacket); }
};

TEST_F(CheatWinTest, TheListHoldsEveryPlayerWithTheLocalOneChosen) {
    StartGame(4);
    // Counted before the screen opens, so that only the sound of this opening makes the
    // difference.
    const int before = Played(CheatWin::kOpenSound);
    CheatWin* screen = OpenDeveloper();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(Played(CheatWin::kOpenSound), before + 1);
    const std::vector<ListItem*> rows = Rows();
    ASSERT_EQ(rows.size(), 4u);
    for (size_t i = 0; i < rows.size(); ++i) {
        // Row i belongs to player i, which the next test relies on when it clicks the third row to
        // choose player 2.
        EXPECT_EQ(dynamic_cast<PlayerStatusItem*>(rows[i])->GetPlayerIndex(), static_cast<int32_t>(i));
    }
    EXPECT_EQ(screen->GetChosenPlayer(), GetLocalPlayer()->GetIndex());
    ExpectLooksLike("developer-screen.png");
}

TEST_F(CheatWinTest, EachButtonSendsItsCommandForTheChosenPlayer) {
    StartGame(4);
    CheatWin* screen = OpenDeveloper();
    ASSERT_NE(screen, nullptr);
    link_ = std::make_unique<FakeNetworkLink>();
    for (int32_t n = 0; n < CheatWin::kCommands; ++n) {
        // Emptied each round, so that a size of 1 means one packet for this click.
        link_->queued.clear();
        // The buttons' ids follow the command codes: the button at kFirstCommand + n sends code n.
        ClickOn(CheatWin::kFirstCommand + n);
        const std::vector<P_GSpin> sent = Sent();
        ASSERT_EQ(sent.size(), 1u) << n;
        EXPECT_EQ(sent[0].GetPlayer(), GetLocalPlayer()->GetIndex()) << n;
        EXPECT_EQ(sent[0].GetCode(), n) << n;
    }
    // Another player's row chosen: the commands act for that player.
    const Rect third = Rows()[2]->GetRect();
    Click(third.left + 30, third.top + 5);
    ASSERT_EQ(screen->GetChosenPlayer(), 2);
    link_->queued.clear();
    ClickOn(CheatWin::kFirstCommand + P_GSpin::kGrantAllTechs);
    ASSERT_EQ(Sent().size(), 1u);
    EXPECT_EQ(Sent()[0].GetPlayer(), 2);
    EXPECT_EQ(Sent()[0].GetCode(), P_GSpin::kGrantAllTechs);
    // With no row chosen nothing is sent.
    Players().DeselectAll();
    // The packet of the click before is still queued and would hide that this click sends nothing.
    link_->queued.clear();
    ClickOn(CheatWin::kFirstCommand);
    EXPECT_TRUE(Sent().empty());
}

TEST_F(CheatWinTest, OnOneMachineTheMoneyButtonFillsTheTreasury) {
    StartGame();
    ASSERT_NE(OpenDeveloper(), nullptr);
    // No fake link is set up here, so the result is read from the player's funds instead of from a
    // packet.
    ClickOn(CheatWin::kFirstCommand + P_GSpin::kMoney);
    EXPECT_EQ(GetLocalPlayer()->GetFunds(player::kTreasury), P_GSpin::kMoneyAmount);
}

TEST_F(CheatWinTest, NoKeyOpensIt) {
    StartGame();
    // Control+Alt+Shift+F12 gives command 309, which nothing obeys.
    EXPECT_FALSE(app_->ObeyCommand(309, 0));
    // The game is still on the hub, so the refused command has not changed the screen either.
    EXPECT_EQ(app_->GetScreenId(), ScreenId::Hub);
}

}  // namespace
