// A tour of every screen and dialog the game has, each photographed as the player first sees it
// and compared with its checked-in picture: the screens before a game without one, the game
// screens and the end-of-game screen over a running game, each dialog over the screen that opens
// it, and the combat screen over a battle of its own.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>

#include "game/Game.h"
#include "screens/CombatWin.h"
#include "screens/ScreenHarness.h"
#include "drivers/ShowcaseGame.h"
#include "setup/Gmsupwin.h"
#include "setup/HostWin.h"
#include "setup/LobbyWin.h"
#include "setup/StarMap.h"

namespace {

class TourTest : public ScreenHarness {
protected:
    static std::string Name(const char* kind, int32_t id, int32_t over = -1) {
        char name[48];
        if (over < 0) {
            std::snprintf(name, sizeof name, "tour-%s-%02d.png", kind, static_cast<int>(id));
        } else {
            std::snprintf(name, sizeof name, "tour-%s-%02d-over-%02d.png", kind, static_cast<int>(id),
                          static_cast<int>(over));
        }
        return name;
    }
};

TEST_F(TourTest, EveryScreenAndDialogLooksAsCheckedIn) {
    int shown = 0;
    // The start screen's look follows the clock (1970-01-01 at 1 o'clock: the first look), and
    // the galaxy previews show a fixed galaxy whatever earlier tests drew.
    platform::DateTime date;
    date.hour = 1;
    clock_->SetDate(date);
    for (int32_t id = OrvApp::kStartScreen; id < OrvApp::kHubScreen; ++id) {
        SCOPED_TRACE(id);
        ASSERT_TRUE(OrvApp::HasScreen(id));
        ASSERT_NE(app_->SetScreen(id, false), nullptr);
        StarMap* preview = nullptr;
        if (auto* lobby = dynamic_cast<LobbyWin*>(app_->GetScreen())) preview = lobby->GetPreview();
        if (auto* host = dynamic_cast<HostWin*>(app_->GetScreen())) preview = host->GetPreview();
        if (auto* setup = dynamic_cast<Gmsupwin*>(app_->GetScreen())) preview = setup->GetStarMap();
        if (preview != nullptr) {
            preview->SetSeed(4711);
            Wait(100);
        }
        ExpectLooksLike(Name("screen", id));
        ++shown;
    }
    StartGame(4, 16);
    GetGame()->RunTicks(400);
    for (int32_t id : {9, 10, 11, 12, 13, 14, 15, 16, 17, 19, 0}) {
        SCOPED_TRACE(id);
        ASSERT_TRUE(OrvApp::HasScreen(id));
        ASSERT_NE(Open(id), nullptr);
        ExpectLooksLike(Name("screen", id));
        ++shown;
    }
    for (const auto& [kind, over] : kTourDialogs) {
        SCOPED_TRACE(kind);
        ASSERT_NE(Open(over), nullptr);
        ASSERT_NE(app_->OpenDialog(kind), nullptr);
        ExpectLooksLike(Name("dialog", kind, over));
        app_->CloseDialog();
        ++shown;
    }
    ASSERT_TRUE(showcase::Show(CombatWin::kScreenId));
    ExpectLooksLike(Name("screen", CombatWin::kScreenId));
    ++shown;
    EXPECT_EQ(shown, 20 + 10);
}

}  // namespace
