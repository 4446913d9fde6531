// A tour of every screen and dialog the game has, each as a player sees it in play: the screens
// before a game without one, then one standard game played past its first economy step with the
// game screens, the end-of-game screen, each dialog over the screen that opens it and the combat
// screen over a battle of that game. At each stop the screen is compared with its checked-in
// picture, and, on a second tour, every text of every pane is held to the pane's frame.
// scripts/record-pictures copies some of these pictures into doc/ for the README.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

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
#include "draw/Gxfont.h"
#include "draw/OrvLook.h"
#include "ui/View.h"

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

    // Walks every screen and dialog, calling atStop with the stop's picture name once each shows.
    void Tour(const std::function<void(const std::string&)>& atStop);

    // Each visible pane of the screen, its dialog and the message bar drawn alone in its own
    // frame, in the game's fonts: every line of text a pane draws must lie within that frame (a
    // descender, a shadow or a wrapped line it cuts is a word that does not read whole). Answers
    // one line per text cut: the stop, the pane, the text, its ink and its frame.
    std::string CutTexts(const std::string& stop) {
        std::string cuts;
        std::vector<Gxfont::InkLine> lines;
        std::vector<std::string> texts;
        const auto watch = [&](const Gxfont::InkLine& line) {
            lines.push_back(line);
            texts.emplace_back(line.text);
        };
        std::function<void(Pane&)> check = [&](Pane& pane) {
            if (!pane.IsVisible()) return;
            lines.clear();
            texts.clear();
            const auto watchFonts = [](const Gxfont::InkWatch& with) {
                for (int slot = 0; slot < OrvLook::kFontSlots; ++slot) {
                    if (Gxfont* font = OrvLook::GetFont(slot)) font->WatchInk(with);
                }
            };
            watchFonts(watch);
            pane.DrawClipped(pane.GetFrameRect());
            watchFonts(nullptr);
            for (size_t i = 0; i < lines.size(); ++i) {
                const Rect& ink = lines[i].ink;
                const Rect& clip = lines[i].clip;
                if (ink.IsWithin(clip)) continue;
                char where[160];
                std::snprintf(where, sizeof where, "\" ink (%d, %d)-(%d, %d), frame (%d, %d)-(%d, %d)\n",
                              ink.left, ink.top, ink.right, ink.bottom, clip.left, clip.top, clip.right, clip.bottom);
                cuts += stop + ", pane " + std::to_string(pane.GetId()) + ": \"" + texts[i] + where;
            }
            if (auto* view = dynamic_cast<View*>(&pane)) {
                for (Pane* sub = view->GetFirstSubpane(); sub != nullptr; sub = sub->GetNextSibling()) check(*sub);
            }
        };
        if (Window* window = ScreenWindow()) check(*window);
        if (ViewCmnder* dialog = app_->GetDialog()) check(*dialog->GetWindow());
        if (Bar().IsVisible()) check(Bar());
        return cuts;
    }
};

void TourTest::Tour(const std::function<void(const std::string&)>& atStop) {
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
        atStop(Name("screen", id));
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
        atStop(Name("screen", id));
        ++shown;
    }
    // Every dialog of the list: a new one shows here, and fails until its picture is checked in.
    for (const DialogInfo& dialog : kDialogList) {
        SCOPED_TRACE(dialog.name);
        ASSERT_TRUE(showcase::Stage(dialog.over, dialog.kind));
        Pass();
        atStop(Name("dialog", dialog.kind, dialog.over));
        app_->CloseDialog();
        ++shown;
    }
    ASSERT_TRUE(showcase::Stage(ScreenId::Combat));
    Pass();
    atStop(Name("screen", ScreenId::Combat));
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

TEST_F(TourTest, EveryScreenAndDialogLooksAsCheckedIn) {
    Tour([this](const std::string& stop) { ExpectLooksLike(stop); });
}

TEST_F(TourTest, EveryTextOfEveryScreenAndDialogFitsItsPane) {
    std::string cuts;
    Tour([&](const std::string& stop) { cuts += CutTexts(stop); });
    EXPECT_EQ(cuts, "");
}

}  // namespace
