// A tour of every screen and dialog the game has, each photographed as a player sees it in play
// and compared with its checked-in picture: the screens before a game without one, then one
// standard game played past its first economy step with the game screens, the end-of-game screen,
// each dialog over the screen that opens it and the combat screen over a battle of that game.
// scripts/record-pictures copies some of these pictures into doc/ for the README.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>

#include "foundation/Exception.h"
#include "game/Game.h"
#include "screens/CombatWin.h"
#include "screens/ScreenHarness.h"
#include "design/SpecSelectWin.h"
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
    static std::string Name(const char* kind, ScreenId id) { return Name(kind, static_cast<int32_t>(id)); }
    static std::string Name(const char* kind, DialogKind id, ScreenId over) {
        return Name(kind, static_cast<int32_t>(id), static_cast<int32_t>(over));
    }
};

TEST_F(TourTest, EveryScreenAndDialogLooksAsCheckedIn) {
    int shown = 0;
    // The start screen's look follows the clock (1970-01-01 at 1 o'clock: the first look), and
    // the galaxy previews show a fixed galaxy whatever earlier tests drew.
    platform::DateTime date;
    date.hour = 1;
    clock_->SetDate(date);
    for (ScreenId id : kScreensBeforeTheHub) {
        SCOPED_TRACE(static_cast<int>(id));
        ASSERT_TRUE(OrvApp::HasScreen(id));
        ASSERT_TRUE(showcase::Stage(id));
        StarMap* preview = nullptr;
        if (auto* host = dynamic_cast<HostWin*>(app_->GetScreen())) preview = host->GetPreview();
        if (auto* setup = dynamic_cast<Gmsupwin*>(app_->GetScreen())) preview = setup->GetStarMap();
        if (preview != nullptr) preview->SetSeed(4711);
        if (auto* lobby = dynamic_cast<LobbyWin*>(app_->GetScreen())) preview = lobby->GetPreview();
        if (preview != nullptr) Wait(100);
        // The selection shows its first species once the figure has stepped forward and the
        // portrait opened.
        if (auto* selection = dynamic_cast<SpecSelectWin*>(app_->GetScreen())) {
            for (int step = 0; step < 600 && selection->GetState() != SpecSelectWin::kShown; ++step) Wait(20);
            ASSERT_EQ(selection->GetState(), SpecSelectWin::kShown);
        }
        ExpectLooksLike(Name("screen", id));
        ++shown;
    }
    try {
        showcase::PlayStandardGame();
    } catch (const Exception& e) {
        FAIL() << e.GetMessage();
    }
    const auto steps = [] { return GetGame()->GetDate().GetYear() * 100 + GetGame()->GetDate().GetTenths(); };
    const int32_t played = steps();
    const Game* game = GetGame();
    // The news of the tour's own game, which every later screen must still show.
    std::map<std::string, int> news;
    for (int32_t i = 0; i < Bar().CountMessages(); ++i) ++news[std::string(Bar().GetMessage(i)->GetText().Chars())];
    using enum ScreenId;
    for (ScreenId id : {Hub, Universe, Research, Planet, ShipDesign, Domestic, Fleets, Foreign, Options, Developer,
                        EndOfGame}) {
        SCOPED_TRACE(static_cast<int>(id));
        ASSERT_TRUE(OrvApp::HasScreen(id));
        ASSERT_TRUE(showcase::Stage(id));
        // A pass of the main loop, as the player sees the screen: the hub's date follows the game.
        Pass();
        ExpectLooksLike(Name("screen", id));
        ++shown;
    }
    // Every dialog of the list: a new one shows here, and fails until its picture is checked in.
    for (const DialogInfo& dialog : kDialogList) {
        SCOPED_TRACE(dialog.name);
        ASSERT_TRUE(showcase::Stage(dialog.over, dialog.kind));
        Pass();
        ExpectLooksLike(Name("dialog", dialog.kind, dialog.over));
        app_->CloseDialog();
        ++shown;
    }
    ASSERT_TRUE(showcase::Stage(ScreenId::Combat));
    Pass();
    ExpectLooksLike(Name("screen", ScreenId::Combat));
    ++shown;
    EXPECT_EQ(shown, kScreenCount + kDialogCount) << "a screen or a dialog left out of the tour";
    // What every screen and dialog reads of the string lists, their layouts' captions included,
    // stays within the lists' declarations, which is all the data compiler proves is there.
    EXPECT_EQ(ReadsPastADeclaration(), "");
    // One game from the first screen to the last: the combat screen's battle is fought in it, and
    // its news stand in the bar once each.
    // (A new game would sit at another address: the sanitizers hold freed memory back.)
    EXPECT_EQ(GetGame(), game) << "the tour started a second game";
    EXPECT_GE(steps(), played) << "the tour started a second game";
    std::map<std::string, int> seen;
    for (int32_t i = 0; i < Bar().CountMessages(); ++i) ++seen[std::string(Bar().GetMessage(i)->GetText().Chars())];
    for (const auto& [text, count] : news) {
        EXPECT_EQ(seen[text], count) << text;
    }
}

}  // namespace
