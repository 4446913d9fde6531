// The start screen, the set-up screen, the galaxy preview and the flag and fleet viewers.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "ScreenHarness.h"
#include "design/SpecSelectWin.h"
#include "empire/player.h"
#include "foundation/Gameres.h"
#include "foundation/Gxpict.h"
#include "foundation/ImageFiles.h"
#include "foundation/Random.h"
#include "foundation/ResFile.h"
#include "foundation/ResHandle.h"
#include "game/AppState.h"
#include "game/Game.h"
#include "game/SavedGame.h"
#include "screens/FlagViewer.h"
#include "screens/FleetViewer.h"
#include "screens/TextItem.h"
#include "setup/Gmstart.h"
#include "setup/Gmsupwin.h"
#include "setup/StarMap.h"
#include "setup/WaitWin.h"
#include "ui/Button.h"
#include "ui/Darklist.h"
#include "ui/Textpane.h"
#include "ui/ValueControl.h"
#include "universe/Sector.h"
#include "universe/Star.h"
#include "universe/Universe.h"
#include "universe/UniverseCreator.h"

namespace {

// The tests set the clock with SetLook before they open a screen, then drive it by clicks at fixed
// screen positions or by control ids. The typed getters return null when a different screen is
// open.
class SetupScreensTest : public ScreenHarness {
protected:
    // The hour alone decides the parity of the sum: hour 1 makes it odd for look 1, hour 0 leaves
    // it even for any other value. A start screen that is already open has to be closed and opened
    // again to follow a new hour.
    void SetLook(int32_t look) {
        platform::DateTime date;  // 1970-01-01, a Thursday: the sum is even
        date.hour = look == 1 ? 1 : 0;
        clock_->SetDate(date);
    }
    Gmstart* StartScreen() const { return dynamic_cast<Gmstart*>(app_->GetScreen()); }
    Gmsupwin* SetupScreen() const { return dynamic_cast<Gmsupwin*>(app_->GetScreen()); }
    template <class T>
    T* Control(int32_t id) const {
        // Null means either that no pane has this id or that the pane is of another type; callers
        // assert on it before use.
        return dynamic_cast<T*>(ScreenWindow()->FindById(id));
    }
    bool Shown(int32_t id) const {
        Pane* pane = ScreenWindow()->FindById(id);
        return pane != nullptr && pane->IsVisible();
    }
    // Sets a value control as the player would and lets it tell the screen.
    void SetValue(int32_t id, int32_t value) {
        // SetValue changes the control and BroadcastValue passes the change on, so both are needed
        // for the screen to react. A failed ASSERT here leaves only this helper, and the calling
        // test goes on.
        auto* control = Control<ValueControl>(id);
        ASSERT_NE(control, nullptr);
        control->SetValue(value);
        control->BroadcastValue();
    }
};

// The preview's stars are generated once for a seed and compared with galaxies of 2, 16 and 100
// sectors. The first stars must therefore not depend on the galaxy's size: the two stars of the
// smallest galaxy are also the first two of the largest. Position and kind are both compared.
TEST_F(SetupScreensTest, PreviewShowsTheFirstStarsOfTheGalaxyTheSeedMakes) {
    for (int32_t seed : {0, 1, 4711, 9999}) {
        StarMap::Positions positions{};
        StarMap::Kinds kinds{};
        StarMap::Generate(seed, positions, kinds);
        for (int32_t sectors : {2, 16, 100}) {
            // Each size gets its own empty universe, so no sectors of the previous size remain in
            // it.
            Universe universe;
            UniverseCreator::Create(universe, seed, sectors);
            for (int32_t i = 0; i < sectors; ++i) {
                const Sector* sector = universe.GetSector(i);
                ASSERT_NE(sector, nullptr);
                EXPECT_EQ(sector->GetMapPosition().x, positions[i].x) << "seed " << seed << " star " << i;
                EXPECT_EQ(sector->GetMapPosition().y, positions[i].y) << "seed " << seed << " star " << i;
                EXPECT_EQ(sector->GetStar().GetKind(), kinds[i]) << "seed " << seed << " star " << i;
            }
        }
    }
}

// The roll counter shows whether the preview took random numbers while a game was running. It must
// stand still, and the seed must stay 0 even after SetSeed(77), so both calls have to do nothing.
TEST_F(SetupScreensTest, PreviewNeverDrawsWhileAGameExists) {
    StartGame();
    const int32_t draws = GetRollCounter();
    StarMap map;
    map.NewSeed();
    map.SetSeed(77);
    EXPECT_EQ(GetRollCounter(), draws);
    EXPECT_EQ(map.GetSeed(), 0);
}

TEST_F(SetupScreensTest, SetupRecordGivesEveryPlayerItsOwnStyleFlagAndName) {
    const Racetmpl* human = Gmsupwin::HumanSpecies();
    ASSERT_NE(human, nullptr);
    struct Case {
        int32_t players, sectors, flag, style, wantSectors;
    };
    // The expected sector count is the larger of the sectors asked for and the players: 5 players
    // in 3 sectors get 5, 16 players in 2 sectors get 16, and 100 sectors stay 100.
    for (const Case& c : {Case{2, 5, 0, 0, 5}, Case{5, 3, 29, 15, 5}, Case{16, 100, 7, 9, 100}, Case{16, 2, 3, 4, 16}}) {
        GameSetup setup;
        Gmsupwin::Choices choices;
        choices.seed = 321;
        choices.sectors = c.sectors;
        choices.players = c.players;
        choices.name = StringC("Terran Concord");
        choices.flag = c.flag;
        choices.style = c.style;
        // The counter is read just before and just after FillSetup, so the difference is the
        // number of draws that this call made.
        const int32_t before = GetRollCounter();
        ASSERT_TRUE(Gmsupwin::FillSetup(setup, choices, *human));
        // For 2 players the least is 4 draws, for 16 it is 4 * 15 = 60. Repeated draws depend on
        // the values that come up, so only a lower bound can be tested.
        const int32_t draws = GetRollCounter() - before;
        // Four draws a computer player, and one more for every value drawn that was taken.
        EXPECT_GE(draws, 4 * (c.players - 1));
        EXPECT_EQ(setup.seed, 321);
        EXPECT_EQ(setup.sectorCount, c.wantSectors);
        // This is an index and not a count: 16 players give 15.
        EXPECT_EQ(setup.lastPlayerIndex, c.players - 1);
        EXPECT_EQ(setup.humanCount, 1);
        // Slot 0 belongs to the human and must carry the choices unchanged; the computer players
        // fill the slots after it.
        ASSERT_NE(setup.GetSlot(0), nullptr);
        EXPECT_STREQ(setup.GetSlot(0)->GetName().GetCString(), "Terran Concord");
        EXPECT_EQ(setup.GetSlot(0)->GetFlag(), c.flag);
        EXPECT_EQ(setup.GetSlot(0)->GetShipStyle(), c.style);
        // A set drops duplicates, so a size equal to the number of players proves that no two
        // share a flag, a style or a name. Species may repeat, so they are counted in a map
        // instead.
        std::set<int32_t> flags;
        std::set<int32_t> styles;
        std::set<std::string> names;
        std::map<std::string, int32_t> species;
        for (int32_t i = 0; i < c.players; ++i) {
            const PlayerSetup* slot = setup.GetSlot(i);
            ASSERT_NE(slot, nullptr);
            flags.insert(slot->GetFlag());
            styles.insert(slot->GetShipStyle());
            names.insert(std::string(slot->GetName().Chars()));
            ++species[std::string(slot->GetRace().GetName().Chars())];
            EXPECT_GE(slot->GetShipStyle(), 0);
            EXPECT_LT(slot->GetShipStyle(), 16);
        }
        EXPECT_EQ(static_cast<int32_t>(flags.size()), c.players);
        EXPECT_EQ(static_cast<int32_t>(styles.size()), c.players);
        EXPECT_EQ(static_cast<int32_t>(names.size()), c.players);
        // Each empire its own species while the data holds one no one leads.
        const int32_t kinds = CountRaces();
        // With fewer players than species each leads a different one; with more, all species must
        // be in use.
        EXPECT_EQ(static_cast<int32_t>(species.size()), std::min(c.players, kinds)) << c.players << " players";
        // The bound is players divided by species, rounded up, so the repeats are spread evenly.
        // With 16 players and 7 species it would be (16 + 6) / 7 = 3 leaders at most.
        for (const auto& [name, leaders] : species) EXPECT_LE(leaders, (c.players + kinds - 1) / kinds) << name;
        // The slot after the last player must be empty, even with 16 players, where that is index
        // 16.
        EXPECT_EQ(setup.GetSlot(c.players), nullptr);
    }
}

// Flags run from 0 to 29 and styles from 0 to 15. A step back from 0 reaches the last one, and a
// step forward from there returns to 0.
TEST_F(SetupScreensTest, FlagAndStyleStepsWrapBothWays) {
    FlagViewer flags;
    flags.SelectPreviousFlag();
    EXPECT_EQ(flags.GetFlag(), 29);
    flags.SelectNextFlag();
    EXPECT_EQ(flags.GetFlag(), 0);
    // The chosen flag stands in the middle, at place 3, with three neighbours on each side. With
    // flag 0 chosen, place 0 lies three steps back and wraps to 27.
    const int32_t strip[] = {27, 28, 29, 0, 1, 2, 3};
    for (int32_t place = 0; place < 7; ++place) EXPECT_EQ(flags.StripFlag(place), strip[place]);
    FleetViewer fleet;
    fleet.SelectPreviousStyle();
    EXPECT_EQ(fleet.GetStyle(), 15);
    fleet.SelectNextStyle();
    EXPECT_EQ(fleet.GetStyle(), 0);
    // Sixteen steps are one full round of the styles, so the viewer must end where it began.
    for (int step = 0; step < 16; ++step) fleet.SelectNextStyle();
    EXPECT_EQ(fleet.GetStyle(), 0);
}

TEST_F(SetupScreensTest, FleetBackgroundWrapsWithoutAJump) {
    SetLook(1);
    Open(ScreenId::Setup);
    auto* fleet = Control<FleetViewer>(Gmsupwin::kFleetViewer);
    ASSERT_NE(fleet, nullptr);
    // The length must be above zero, as it sets how many steps the loop below takes.
    const int32_t wrap = fleet->WrapLength();
    ASSERT_GT(wrap, 0);
    // Run the scroll past the wrap, watching both layers move by at most one step at a time.
    int32_t far = fleet->FarOffset();
    int32_t near = fleet->NearOffset();
    bool wrapped = false;
    // The length divided by the step is the number of steps to the wrap; ten more carry the scroll
    // past it.
    for (int step = 0; step < wrap / FleetViewer::kScrollStep + 10; ++step) {
        const int32_t before = fleet->GetScroll();
        Wait(10);
        // The scroll otherwise only grows, so a value below the previous one marks the wrap.
        wrapped = wrapped || fleet->GetScroll() < before;
        const int32_t farNow = fleet->FarOffset();
        const int32_t nearNow = fleet->NearOffset();
        // Accepts no movement, a step forward of at most the given size, or any fall in the
        // offset. A fall has to pass because an offset returns to 0 after 287, so this catches
        // forward jumps only; the check at the wrap covers the rest.
        auto moved = [](int32_t from, int32_t to, int32_t most) {
            return to == from || (to - from >= 0 && to - from <= most) || to < from;  // wrap of the offset itself
        };
        EXPECT_TRUE(moved(far, farNow, 1));
        EXPECT_TRUE(moved(near, nearNow, 2));
        // The previous scroll plus one step is where the scroll would stand without the wrap. The
        // far layer moves at a quarter of it and the near one at half, both repeating after 288
        // pixels. At 1152 the far layer is at 288 % 288 = 0 and the near one at 576 % 288 = 0, so
        // a wrap there to 0 would not be seen.
        if (fleet->GetScroll() < before) {
            // Going back by the wrap length leaves both layers where they would have been.
            EXPECT_EQ(((before + FleetViewer::kScrollStep) / 4) % 288, farNow);
            EXPECT_EQ(((before + FleetViewer::kScrollStep) / 2) % 288, nearNow);
        }
        far = farNow;
        near = nearNow;
    }
    // The checks at the wrap run only if it happens, so the test must also prove that it did.
    EXPECT_TRUE(wrapped);
}

// The host's Remove button, shown while another player's row is selected, draws its caption from
// the waiting room's list within the list's declaration: a count short of it would let data
// without the caption compile.
TEST_F(SetupScreensTest, TheWaitingRoomsRemoveButtonReadsItsCaptionWithinTheDeclaration) {
    ASSERT_NE(app_->SetScreen(ScreenId::Wait, false), nullptr);
    auto* remove = Control<Button>(WaitWin::kRemove);
    ASSERT_NE(remove, nullptr);
    // The test shows the button itself instead of selecting a player's row, then refreshes so that
    // the caption is really drawn and its list entry read.
    remove->Show(true);
    remove->Refresh();
    Pass();
    app_->Refresh();
    EXPECT_TRUE(remove->IsVisible());
    EXPECT_EQ(ReadsPastADeclaration(), "");
}

// The set-up screen's fleet pane and the waiting room's lower one both show all six ships whole.
TEST_F(SetupScreensTest, EveryShipOfTheStyleFitsItsPane) {
    const std::pair<ScreenId, int32_t> panes[] = {{ScreenId::Setup, Gmsupwin::kFleetViewer},
                                                  {ScreenId::Wait, WaitWin::kFleet}};
    for (const auto& [screen, id] : panes) {
        SCOPED_TRACE(static_cast<int>(screen));
        ASSERT_NE(app_->SetScreen(screen, false), nullptr);
        auto* fleet = Control<FleetViewer>(id);
        ASSERT_NE(fleet, nullptr);
        ASSERT_TRUE(fleet->IsFleet());
        const Rect frame = fleet->GetFrameRect();
        // All styles are tried because the ships' pictures differ in size and in empty margin, so
        // one style that fits says nothing about another.
        for (int32_t style = 0; style < FleetViewer::kStyles; ++style) {
            fleet->SetStyle(style);
            for (int32_t k = 0; k < 6; ++k) {
                ResFile* file = GetResFile(FleetViewer::kShipFile);
                ASSERT_NE(file, nullptr);
                auto* picture = dynamic_cast<Gxpict*>(file->GetPicture(fleet->ShipPicture(k)));
                ASSERT_NE(picture, nullptr) << "style " << style << ", ship " << k;
                // The handle lives to the end of this pass, beyond the last use of the picture's
                // rows and size.
                ResHandle hold(picture);
                // The ship's opaque pixels (index 1 is the transparent key), centred on its place.
                std::vector<uint8_t> row(static_cast<size_t>(picture->GetWidth()));
                // Starts inside out, with left and top at the far edges and right and bottom at 0,
                // so the first opaque pixel sets all four sides. A single one at (5, 7) gives (5,
                // 7, 6, 8), as right and bottom are exclusive.
                Rect opaque(picture->GetWidth(), picture->GetHeight(), 0, 0);
                for (int32_t y = 0; y < picture->GetHeight(); ++y) {
                    // One buffer, as wide as the picture, is filled again for each row.
                    picture->DecodeRow(y, row.data());
                    for (int32_t x = 0; x < picture->GetWidth(); ++x) {
                        if (row[static_cast<size_t>(x)] == 1) continue;
                        opaque.left = std::min(opaque.left, x);
                        opaque.top = std::min(opaque.top, y);
                        opaque.right = std::max(opaque.right, x + 1);
                        opaque.bottom = std::max(opaque.bottom, y + 1);
                    }
                }
                // ShipPlace gives the centre, so half the picture's size is taken off to find its
                // corner: centre 100 and width 41 give left 80. Only the opaque part has to lie
                // within the frame; transparent margins may reach beyond it.
                const Point at = fleet->ShipPlace(k);
                const int32_t left = at.x - picture->GetWidth() / 2;
                const int32_t top = at.y - picture->GetHeight() / 2;
                EXPECT_TRUE(left + opaque.left >= frame.left && top + opaque.top >= frame.top &&
                            left + opaque.right <= frame.right && top + opaque.bottom <= frame.bottom)
                    << "style " << style << ", ship " << k << " at " << at.x << ", " << at.y << " shows rows "
                    << top + opaque.top << " to " << top + opaque.bottom << " of " << frame.top << " to " << frame.bottom;
            }
        }
    }
}

TEST_F(SetupScreensTest, StartScreenLookFollowsTheHour) {
    for (int32_t look : {1, 0}) {
        SetLook(look);
        // The look is chosen when the screen is built, so the old screen is closed before the next
        // one opens under the new hour.
        app_->CloseScreen();
        ASSERT_NE(Open(ScreenId::Start), nullptr);
        EXPECT_EQ(ScreenWindow()->GetId(), look == 1 ? 31000 : 31001);
    }
}

TEST_F(SetupScreensTest, StartScreenButtonsSwitchGroupsAndScreens) {
    // The clicks below use fixed positions, so the look is set first to get the same window on
    // each run.
    SetLook(1);
    Open(ScreenId::Start);
    ASSERT_NE(StartScreen(), nullptr);
    EXPECT_TRUE(Shown(Gmstart::kNewGame));
    EXPECT_FALSE(Shown(Gmstart::kSinglePlayer));
    Click(510, 166);  // New Game
    EXPECT_FALSE(Shown(Gmstart::kNewGame));
    EXPECT_TRUE(Shown(Gmstart::kSinglePlayer));
    // Back returns to the first group and hides itself along with the second. The Network Game
    // button belongs to the first group, so this click has to come before the next.
    Click(510, 262);  // Back
    EXPECT_TRUE(Shown(Gmstart::kNewGame));
    EXPECT_FALSE(Shown(Gmstart::kBack));
    Click(510, 214);  // Network Game
    EXPECT_EQ(app_->GetScreenId(), ScreenId::Providers);
}

TEST_F(SetupScreensTest, StartScreenThatCannotBeBuiltEndsTheProgramWithAMessage) {
    // Replaces the maker of the start screen with one that returns null, which stands for a screen
    // that cannot be built.
    OrvApp::SetScreenMaker(ScreenId::Start, [](int32_t) -> ViewCmnder* { return nullptr; });
    // Earlier messages are cleared so that the one counted below can only come from
    // ShowStartScreen.
    clock_->ClearOutput();
    app_->ShowStartScreen();
    EXPECT_EQ(app_->GetScreen(), nullptr);
    // An ASSERT, because the next line reads the first message and must not run on an empty list.
    ASSERT_EQ(clock_->Messages().size(), 1u);
    EXPECT_EQ(clock_->Messages()[0].text, OrvApp::kNoStartText);
    platform::WindowEvent event;
    ASSERT_TRUE(events_->PollEvent(event));
    EXPECT_EQ(event.kind, platform::WindowEvent::Kind::Quit);
}

TEST_F(SetupScreensTest, SavedGameListShowsOnlySavedGamesAndChangesNoFile) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "orv-setup-saves";
    // Files left by an earlier run would add rows to the list, so the folder is built anew.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "A folder");
    SavedGame::SetFolder(folder.string());
    StartGame();
    ASSERT_TRUE(SavedGame::Save("Campaign").done);
    // The game was needed only to write the save; it ends here so that the later check for a
    // running game proves the load.
    app_->EndGame();
    {
        // Each stream is a temporary that closes its file at the end of its own statement, so the
        // files are finished before their times are read.
        std::ofstream(folder / "Wrong magic", std::ios::binary) << "\xFF\xFE\x00\x00xxxxxxxxxxxxxxxx";
        std::ofstream(folder / "Too short", std::ios::binary) << "\x01";
        std::ofstream(folder / "Empty", std::ios::binary);
    }
    // Keyed by name, the map also reveals a file that was added or removed. It covers the
    // subfolder too.
    std::map<std::string, std::filesystem::file_time_type> times;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        times[entry.path().filename().string()] = entry.last_write_time();
    }
    SetLook(1);
    Open(ScreenId::Start);
    Click(510, 166);  // New Game
    Click(510, 214);  // Load Saved Game
    Darklist* list = StartScreen()->GetSavedList();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->IsVisible());
    // The folder holds five entries, the save, three other files and a subfolder, and only the
    // save may become a row.
    EXPECT_EQ(list->GetCount(), 1);
    // The row is already selected without a click on it, which is why the load button can be
    // pressed directly later.
    auto* row = dynamic_cast<TextItem*>(list->GetSelected());
    ASSERT_NE(row, nullptr);
    EXPECT_STREQ(row->GetText().GetCString(), "Campaign");
    // Read after the list has been filled and before the game is loaded, so a change could only
    // come from building the list.
    std::map<std::string, std::filesystem::file_time_type> after;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        after[entry.path().filename().string()] = entry.last_write_time();
    }
    EXPECT_EQ(times, after);
    ExpectLooksLike("start-screen-saved.png");
    // Loading it opens the hub with the saved game.
    Click(458, 412);
    EXPECT_TRUE(IsGameRunning());
    EXPECT_EQ(app_->GetScreenId(), ScreenId::Hub);
    SavedGame::SetFolder("");
    std::filesystem::remove_all(folder);
}

TEST_F(SetupScreensTest, StartScreenLooksFinished) {
    SetLook(1);
    Open(ScreenId::Start);
    ExpectLooksLike("start-screen.png");
    SetLook(0);
    // Without closing the first screen, the changed hour would not show in the second picture.
    app_->CloseScreen();
    Open(ScreenId::Start);
    ExpectLooksLike("start-screen-second.png");
}

TEST_F(SetupScreensTest, ClickingThroughSetUpStartsTheChosenGame) {
    SetLook(1);
    Open(ScreenId::Start);
    Click(510, 166);  // New Game
    // The first click swapped the button groups, so the same position now holds Single Player.
    Click(510, 166);  // Single Player: the species screen
    ASSERT_NE(dynamic_cast<SpecSelectWin*>(app_->GetScreen()), nullptr);
    Click(556, 459);  // Accept the species shown: the set-up
    Gmsupwin* setup = SetupScreen();
    ASSERT_NE(setup, nullptr);
    EXPECT_EQ(setup->GetStarMap()->GetStarCount(), 20);
    EXPECT_STREQ(Control<Textpane>(Gmsupwin::kName)->GetText().GetCString(), "Terran Concord");
    // 150 sectors show 100 stars; players beyond the sectors raise the galaxy.
    SetValue(Gmsupwin::kSectors, 150);
    EXPECT_EQ(setup->GetStarMap()->GetStarCount(), 100);
    // Four sectors are set before six players, so it is the change of players that has to raise
    // the sector count to 6.
    SetValue(Gmsupwin::kSectors, 4);
    SetValue(Gmsupwin::kPlayers, 6);
    EXPECT_EQ(setup->GetSetup().sectorCount, 6);
    SetValue(Gmsupwin::kPlayers, 16);
    SetValue(Gmsupwin::kSectors, 100);
    // The seed is kept before the click so that New Galaxy can be seen to replace it.
    const int32_t firstSeed = setup->GetStarMap()->GetSeed();
    Click(262, 387);  // New Galaxy
    EXPECT_NE(setup->GetStarMap()->GetSeed(), firstSeed);
    // Two steps forward from style 0 give 2, and one step back from flag 0 wraps to 29. The
    // started game is checked for these two values.
    Click(601, 453);  // next style
    Click(601, 453);
    Click(349, 150);  // previous flag
    // The picture shows a fixed galaxy, whatever the earlier tests drew.
    setup->GetStarMap()->SetSeed(4711);
    Wait(100);
    ExpectLooksLike("setup-screen.png");
    // The seed is read while the set-up screen is still open, as Start Game replaces that screen
    // with the hub.
    const int32_t seed = setup->GetStarMap()->GetSeed();
    StarMap::Positions positions{};
    StarMap::Kinds kinds{};
    Click(250, 453);  // Start Game
    ASSERT_TRUE(IsGameRunning());
    EXPECT_EQ(app_->GetScreenId(), ScreenId::Hub);
    Game* game = GetGame();
    ASSERT_EQ(game->GetPlayerCount(), 16);
    EXPECT_EQ(GetUniverse()->GetSectorCount(), 100);
    EXPECT_EQ(GetPlayer(0)->GetShipStyle(), 2);
    EXPECT_EQ(GetPlayer(0)->GetFlag(), 29);
    // Sixteen different styles among sixteen players show that no computer player took the human's
    // style or another's.
    std::set<int32_t> styles;
    for (int32_t i = 0; i < 16; ++i) styles.insert(GetPlayer(i)->GetShipStyle());
    EXPECT_EQ(styles.size(), 16u);
    // The game ends before the galaxy is generated again, so the generators run with no game in
    // play.
    app_->EndGame();
    StarMap::Generate(seed, positions, kinds);
    Universe universe;
    UniverseCreator::Create(universe, seed, 100);
    // Index 99 is the last star of a galaxy of 100 sectors, so the two generators are compared at
    // the far end of their run.
    EXPECT_EQ(universe.GetSector(99)->GetMapPosition().x, positions[99].x);
}

}  // namespace
