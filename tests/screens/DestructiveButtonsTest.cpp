// Every button that destroys what the player owns asks first, naming it, with Keep under the
// pointer; and refusals are told in the game even where the desktop cannot open a box.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "ScreenHarness.h"
#include "design/BuildShipDlg.h"
#include "design/ShipBuildPane.h"
#include "design/OptionWin.h"
#include "design/SpecSelectWin.h"
#include "empire/BuildList.h"
#include "empire/ItemBuildMan.h"
#include "empire/Personel.h"
#include "empire/player.h"
#include "game/Game.h"
#include "game/SavedGame.h"
#include "game/SpeciesFile.h"
#include "platform/null/NullServices.h"
#include "screens/MessageBar.h"
#include "screens/PersonelPane.h"
#include "rules/Racetmpl.h"
#include "screens/ShipItem.h"
#include "ui/Button.h"
#include "ui/ConfirmDlg.h"
#include "ui/Darklist.h"
#include "ui/Stxtpane.h"
#include "ui/TextEntry.h"
#include "universe/Fleet.h"
#include "universe/Planet.h"
#include "universe/Sector.h"
#include "universe/Ship.h"
#include "universe/Star.h"
#include "universe/Universe.h"

namespace {

// Every destructive button of the game and start screens.
constexpr int32_t kDestructive[] = {20008, 26003, 13801, 32047, 13203, 32026, BuildShipDlg::kDelete, SpecSelectWin::kDelete};

// Finds controls by id in the open dialog or the screen and reads what a question says, so a test
// can press a button, look at what asks, and answer it at the same screen points a player would
// use.
class DestructiveButtonsTest : public ScreenHarness {
protected:
    player& Local() { return *GetLocalPlayer(); }
    Window* DialogWindow() const {
        ViewCmnder* dialog = app_->GetDialog();
        return dialog != nullptr ? dialog->GetWindow() : nullptr;
    }
    // Needs both the kind and a window, so DialogWindow() can be used without a null check once
    // this holds. A plain notice counts too: the last test reads one through the same dialog kind.
    bool Asking() const { return app_->GetDialogKind() == DialogKind::Confirm && DialogWindow() != nullptr; }
    // Gives an empty string when no dialog is open or it has no question text, so a search for a
    // name in it fails the expectation instead of crashing.
    std::string Question() const {
        auto* text = DialogWindow() != nullptr ? dynamic_cast<Stxtpane*>(DialogWindow()->FindById(ConfirmDlg::kQuestion)) : nullptr;
        return text != nullptr ? std::string(text->GetText().Chars()) : std::string();
    }
    // Needs an open dialog that has this control; neither is checked here, so call it after
    // Asking() has held.
    Point CentreOf(int32_t id) const {
        const Rect frame = DialogWindow()->FindById(id)->GetFrameRect();
        return Point(frame.GetCenterX(), frame.GetCenterY());
    }
    // The control of the open dialog, else of the screen.
    Pane* Control(int32_t id) const {
        // The dialog is searched first, but an id it lacks falls through to the screen. That lets
        // one table of cases hold both screen buttons and the delete button inside the build-ship
        // dialog.
        if (Window* dialog = DialogWindow()) {
            if (Pane* pane = dialog->FindById(id)) return pane;
        }
        return Find<Pane>(id);
    }
    // The destructive button that lies at the point, if any (0 for none): the open dialog's, which
    // takes the clicks, else the screen's.
    int32_t DestructiveAt(const Point& point) const {
        Window* window = DialogWindow() != nullptr ? DialogWindow() : ScreenWindow();
        Pane* pane = window->FindPaneAt(point);
        auto* button = dynamic_cast<Button*>(pane);
        // A hidden or disabled button counts as none. The cast also gives null when there is no
        // pane at the point or the pane is not a button.
        if (button == nullptr || !button->IsVisible() || !button->IsEnabled()) return 0;
        // Only ids listed in kDestructive are recognised, so a new destructive button has to be
        // added there or this returns 0 for it.
        for (int32_t id : kDestructive) {
            if (button->GetId() == id) return id;
        }
        return 0;
    }
    // The screen as the player sees it, into the test's working folder, for looking at.
    void Snapshot(const std::string& name) {
        const std::vector<uint8_t> seen = Seen();
        // The buffer points into the local vector without copying it, so the vector must live
        // until the file is written. The cast is needed because the buffer takes a pointer to
        // non-const bytes.
        PixelBuffer buffer{const_cast<uint8_t*>(seen.data()), 640, 480, 640};
        PngFile(buffer, GetScreenPalette()).Write((old_ / name).string());
    }
    std::filesystem::path SaveFolder() const { return SavedGame::GetFolder(); }
    // Binary mode keeps the bytes as they are on disk. A file that cannot be opened reads as an
    // empty string, so a vanished save also differs from its earlier contents.
    static std::string ReadFile(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
};

// Each case is played twice, each time from a new game: once as a double click, which must change
// nothing, and once with the destroying answer, which must change what the player owns.
TEST_F(DestructiveButtonsTest, EveryDestructiveButtonAsksOnceNamesWhatGoesAndKeepsUnderThePointer) {
    static constexpr const char* kSaveName = "Campaign";
    static constexpr const char* kSpeciesName = "Vel Korrans";
    // Each button from a new game: how to reach it, what it could lose, and what its question names.
    struct Case {
        const char* what;
        int32_t button;
        // Runs just after a new game starts and must leave the button visible and enabled; it has
        // to set up everything the case needs, since nothing from the run before may be relied on.
        std::function<void()> reach;
        // A text that changes when the thing is lost. It is only compared with itself before and
        // after, so its wording is free.
        std::function<std::string()> owned;
        // The parts the question must contain, separated by '|'. It is called while the question
        // is open and before anything is destroyed, so it can still look the object up.
        std::function<std::string()> named;
        // Where an answer leaves the player, for a button whose question takes the place of a
        // dialog; none for the others.
        std::function<std::string()> back = nullptr;
    };
    // The ship the fleet screen shows chosen.
    auto chosenShip = [this]() -> const Ship* {
        // Null when no row is chosen or the chosen row is not a ship, and the case then reports
        // that as a name the question cannot match.
        const auto* row = dynamic_cast<const ShipItem*>(Find<Darklist>(20043)->GetSelected());
        return row != nullptr ? GetUniverse()->FindShip(row->GetShipId()) : nullptr;
    };
    auto shownGovernor = [this] { return Find<PersonelPane>(13802)->FindMember(); };
    // Written by the build-ship case when it is reached and read when its question is checked. By
    // then the question has taken the dialog's place, so the design can no longer be asked of the
    // dialog itself.
    int32_t buildSlot = -1;
    auto buildDialog = [this] {
        // The index is part of the text, so two dialogs showing different designs compare as
        // different, and a missing dialog differs from both.
        const auto* dialog = dynamic_cast<const BuildShipDlg*>(app_->GetDialog());
        return dialog != nullptr ? "build-ship dialog on design " + std::to_string(dialog->GetPane().GetDesignIndex())
                                 : std::string("no build-ship dialog");
    };
    const Case cases[] = {
        {"scrap the fleet's last ship", 20008,
         [this] {
             Open(ScreenId::Fleets);
             Pass();
         },
         [this] { return std::to_string(Local().CountShips()) + " ships, " + std::to_string(Local().CountFleets()) + " fleets"; },
         [chosenShip] {
             const Ship* ship = chosenShip();
             if (ship == nullptr) return std::string("no ship chosen");
             return std::string(ship->GetName().Chars()) + "|" + std::string(ship->GetFleet()->GetName().Chars()) +
                    "|last ship";
         }},
        {"delete a design", 26003,
         [this] {
             Open(ScreenId::ShipDesign);
             Pass();
         },
         [this] { return std::to_string(Local().CountDesigns()) + " designs"; },
         [] { return std::string("design"); }},
        {"dismiss a governor", 13801,
         [this] {
             // The sector of the first colony is made current before the screen opens, and the
             // governor shown there is the one whose star the question must name.
             GetUniverse()->SetCurrentSector(GetUniverse()->FindSectorOf(Local().GetColonyPlanets().front()));
             Open(ScreenId::Universe);
             ClickControl(13103);
         },
         [this] {
             std::string ids;
             // Lists the ids rather than counting them, so swapping one person for another shows
             // as well: "3 7 " turning into "3 9 " is a change that a count of 2 would hide.
             for (const Personel* p = Local().GetFirstPersonel(); p != nullptr; p = p->GetNext()) ids += std::to_string(p->GetId()) + " ";
             return ids;
         },
         [shownGovernor] { return std::string(shownGovernor()->GetSector()->GetStar().GetName().Chars()); }},
        {"abandon the home world", 13203,
         [this] {
             Open(ScreenId::Universe);
             GetUniverse()->SetSelectedObject(Local().GetColonyPlanets().front());
         },
         [this] { return std::to_string(Local().CountColonies()) + " colonies"; },
         [this] { return std::string(Local().GetColonyPlanets().front()->GetName().Chars()) + "|home world"; }},
        {"delete an own build list", OptionWin::kDeleteList,
         [this] {
             auto* options = dynamic_cast<OptionWin*>(Open(ScreenId::Options));
             ASSERT_NE(options, nullptr);
             options->ShowPage(OptionWin::kOpenEditor);
             ClickControl(OptionWin::kCopyList);
             // The shown list must be one of the player's own, because the name the question is
             // checked against is read from the shown slot.
             ASSERT_TRUE(OptionWin::IsUserList(options->GetShownList()));
         },
         [this] {
             std::string lists;
             for (int32_t slot = 0; slot < OptionWin::kListSlots; ++slot) {
                 // One digit for each slot, so losing a list shows as a 1 turning to 0 in its
                 // place; with three slots, "010" would become "000".
                 lists += Local().GetItemBuildMan()->GetBuildList(slot) != nullptr ? "1" : "0";
             }
             return lists;
         },
         [this] {
             const auto* options = dynamic_cast<OptionWin*>(app_->GetScreen());
             return std::string(Local().GetItemBuildMan()->GetBuildList(options->GetShownList())->GetName().Chars());
         }},
        {"save over a saved game", 32047,
         [this] {
             std::filesystem::create_directories(SaveFolder());
             // Any bytes will do, as the file is only compared and not loaded. Opening it for
             // writing truncates it, so the second run starts from the same contents, and the
             // temporary stream closes at the end of the statement, before the save page is used.
             std::ofstream(SaveFolder() / kSaveName, std::ios::binary) << "the game the player wants back";
             auto* options = dynamic_cast<OptionWin*>(Open(ScreenId::Options));
             ASSERT_NE(options, nullptr);
             options->ShowPage(OptionWin::kSavePage);
             Find<TextEntry>(OptionWin::kSaveName)->SetText(StringC(kSaveName));
             Find<TextEntry>(OptionWin::kSaveName)->Refresh();
         },
         [this] { return ReadFile(SaveFolder() / kSaveName); },
         [] { return std::string(kSaveName); }},
        {"delete a design from the build-ship dialog", BuildShipDlg::kDelete,
         [this, &buildSlot] {
             Open(ScreenId::Universe);
             GetUniverse()->SetSelectedObject(Local().GetColonyPlanets().front());
             auto* dialog = dynamic_cast<BuildShipDlg*>(app_->OpenDialog(DialogKind::BuildShip));
             ASSERT_NE(dialog, nullptr);
             // Not the design the dialog opens on, so a dialog merely opened anew is told apart.
             const int32_t first = dialog->GetPane().GetDesignIndex();
             dialog->GetPane().SetDesign(first + 1);
             // Read back from the pane instead of assuming first + 1, so the name check uses the
             // design really shown.
             buildSlot = dialog->GetPane().GetDesignIndex();
             ASSERT_NE(buildSlot, first);
         },
         [this] { return std::to_string(Local().CountDesigns()) + " designs"; },
         [this, &buildSlot] { return std::string(Local().GetDesign(buildSlot)->GetName().Chars()); }, buildDialog},
        {"delete a custom species", SpecSelectWin::kDelete,
         [this] {
             // Clears species left by earlier runs, so the one appended below is the only entry;
             // removing a missing file is no error.
             std::filesystem::remove(SpeciesFile::kFileName);
             Racetmpl race;
             race.SetName(StringC(kSpeciesName));
             race.SetPicture(3);
             ASSERT_EQ(SpeciesFile::Append(race), SpeciesFile::AppendResult::kAppended);
             // Species selection is reached from the start screen, so this case leaves the game
             // that was just started.
             app_->ShowStartScreen();
             Open(ScreenId::SpeciesSelection);
             ClickControl(SpecSelectWin::kCustomTab);
         },
         [] { return std::to_string(SpeciesFile::Load().size()) + " species"; },
         [] { return std::string(kSpeciesName); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto start = [&] {
            StartGame();
            c.reach();
            Pass();
            Pane* button = Control(c.button);
            ASSERT_TRUE(button != nullptr && button->IsVisible() && button->IsEnabled());
        };
        // Looks the control up on each call, so it must run after start() and before the click,
        // while the button is still there.
        auto centre = [&] {
            const Rect frame = Control(c.button)->GetFrameRect();
            return Point(frame.GetCenterX(), frame.GetCenterY());
        };

        // A double click: the first click asks, the second lands on Keep.
        start();
        // Both texts are taken before the first click, so they describe the state the Keep answer
        // must preserve.
        const std::string before = c.owned();
        const std::string left = c.back ? c.back() : std::string();
        const Point at = centre();
        Click(at.x, at.y);
        ASSERT_TRUE(Asking()) << "the first click asks";
        const std::string question = Question();
        std::string names = c.named();
        // Walks the parts between bars. For "A|B" bar is 1, giving "A", then from is 2 and bar
        // becomes the length 3, giving "B"; from is then 4 and the loop ends. A text without a bar
        // is one part.
        for (size_t from = 0, bar; from <= names.size(); from = bar + 1) {
            bar = names.find('|', from);
            if (bar == std::string::npos) bar = names.size();
            const std::string part = names.substr(from, bar - from);
            EXPECT_NE(question.find(part), std::string::npos) << "the question names " << part << ": " << question;
        }
        EXPECT_TRUE(DialogWindow()->FindById(ConfirmDlg::kKeep)->GetFrameRect().ContainsPoint(at))
            << "Keep lies where the button was pressed";
        ExpectDrawnWhole(std::string("question-") + std::to_string(c.button));
        Snapshot("question-" + std::to_string(c.button) + ".png");
        // Pressed at the unchanged point, not at the centre of Keep, so the pointer's position
        // alone decides the answer.
        Press(at.x, at.y, false, true);
        Release(at.x, at.y);
        EXPECT_FALSE(Asking()) << "the second click answered Keep; nothing asks again";
        EXPECT_EQ(c.owned(), before) << "a double click destroyed something";
        if (c.back) {
            EXPECT_EQ(c.back(), left) << "Keep brings back what asked, as it was";
        }

        // A click and the destroying answer: it goes, and what is under the pointer destroys nothing.
        start();
        const std::string kept = c.owned();
        const std::string asked = c.back ? c.back() : std::string();
        const Rect pressed = Control(c.button)->GetFrameRect();
        Click(pressed.GetCenterX(), pressed.GetCenterY());
        ASSERT_TRUE(Asking());
        // Kept before the click because the dialog is gone afterwards, while the last check needs
        // the point where the pointer still rests.
        const Point confirm = CentreOf(ConfirmDlg::kConfirm);
        Click(confirm.x, confirm.y);
        EXPECT_FALSE(Asking());
        EXPECT_NE(c.owned(), kept) << "the destroying answer did nothing";
        Pass();
        if (c.back) {
            const std::string after = c.back();
            EXPECT_NE(after, asked) << "the deleted design is still on show";
            // Finding the prefix at position 0 means the text starts with it. The check above
            // would also accept "no build-ship dialog", since that differs from the earlier text
            // too; this one rules it out.
            EXPECT_EQ(after.rfind("build-ship dialog on design", 0), 0u) << "the answer did not bring the dialog back: " << after;
        }
        EXPECT_EQ(DestructiveAt(confirm), 0) << "a destructive button lies under the pointer";
    }
    std::filesystem::remove(SaveFolder() / kSaveName);
}

TEST_F(DestructiveButtonsTest, DeletingTheLastColonyShipDesignWarnsOfIt) {
    StartGame();
    Open(ScreenId::ShipDesign);
    Pass();
    // Browse to a design that colonises.
    for (int step = 0; step < 100; ++step) {
        // The delete button is used only to read the question for the design on show. Each one is
        // answered with Keep, so no design is lost while browsing.
        ClickControl(26003);
        ASSERT_TRUE(Asking());
        const bool colonyDesign = Question().find("colony ship") != std::string::npos;
        const Point keep = CentreOf(ConfirmDlg::kKeep);
        Click(keep.x, keep.y);
        // The warning was found and Keep already pressed, so the test passes here; the failure
        // below is reached only after 100 designs without it.
        if (colonyDesign) return;
        ClickControl(26002);  // the next design
    }
    ADD_FAILURE() << "no design warned that it was the last colony ship design";
}

TEST_F(DestructiveButtonsTest, RefusalsAreToldInTheGameWhenTheDesktopCannotShowABox) {
    platform::NullServices* desktop = platform::InstalledNullServices();
    ASSERT_NE(desktop, nullptr);
    desktop->SetMessageBoxesFail(true);
    // Looks through all messages in the bar for an exact match, so later messages do not hide an
    // earlier one.
    auto barShows = [this](const char* text) {
        for (int32_t i = 0; i < Bar().CountMessages(); ++i) {
            if (std::string(Bar().GetMessage(i)->GetText().Chars()) == text) return true;
        }
        return false;
    };
    StartGame();
    auto* options = dynamic_cast<OptionWin*>(Open(ScreenId::Options));
    ASSERT_NE(options, nullptr);
    options->ShowPage(OptionWin::kSavePage);
    // A name with parent folders and separators in it must be refused as a bad name, with the
    // refusal shown in the bar.
    Find<TextEntry>(OptionWin::kSaveName)->SetText(StringC("../../esc/x"));
    Find<TextEntry>(OptionWin::kSaveName)->Refresh();
    ClickControl(OptionWin::kSave);
    EXPECT_TRUE(barShows(SavedGame::kBadNameText));
    EXPECT_FALSE(app_->LoadGame("no such game"));
    EXPECT_TRUE(barShows(SavedGame::kMissingText));
    // A new name saves without a question.
    std::filesystem::remove(SaveFolder() / "Fine");
    Find<TextEntry>(OptionWin::kSaveName)->SetText(StringC("Fine"));
    ClickControl(OptionWin::kSave);
    EXPECT_TRUE(barShows(SavedGame::kSavedText));
    std::filesystem::remove(SaveFolder() / "Fine");

    // With no game and no message bar, the game's own notice tells it.
    app_->ShowStartScreen();
    Pass();
    EXPECT_FALSE(app_->LoadGame("no such game"));
    ASSERT_TRUE(Asking());
    EXPECT_EQ(Question(), SavedGame::kMissingText);
    // The notice reuses the question dialog: the destroying button is hidden, and the Keep button
    // serves as OK.
    EXPECT_FALSE(DialogWindow()->FindById(ConfirmDlg::kConfirm)->IsVisible()) << "a notice has only OK";
    ExpectDrawnWhole("notice");
    Snapshot("notice.png");
    const Point ok = CentreOf(ConfirmDlg::kKeep);
    Click(ok.x, ok.y);
    EXPECT_FALSE(Asking());
    desktop->SetMessageBoxesFail(false);
}

}  // namespace
