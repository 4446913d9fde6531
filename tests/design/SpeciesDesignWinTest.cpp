// The species design screen: the cost rule, the band, the atmosphere partners, the save button's
// budget, the name prefix, saving (and refusing a 101st species) and the help line.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "DesignHarness.h"
#include "design/SpeciesDesignWin.h"
#include "empire/player.h"
#include "game/AppState.h"
#include "game/Game.h"
#include "game/NetworkLink.h"
#include "game/RaceChoices.h"
#include "game/SpeciesFile.h"
#include "foundation/Gameres.h"
#include "foundation/Gxpict.h"
#include "foundation/ImageFiles.h"
#include "foundation/ResFile.h"
#include "foundation/ResHandle.h"
#include "foundation/Strutil.h"
#include "rules/RaceResource.h"
#include "setup/Gmsupwin.h"
#include "shell/OrvApp.h"
#include "ui/Arwbtn.h"
#include "ui/Button.h"
#include "ui/Checkbox.h"
#include "ui/ControlEvents.h"
#include "ui/Pictpane.h"
#include "ui/Stxtpane.h"
#include "ui/TextLabel.h"
#include "ui/Textpane.h"

namespace {

// The texts the screens show, read as the test expects them, within the screens' own declarations
// of their lists: a test declares no list of the game again.
constexpr int32_t kHelpLines = 3500;
// The list the refusal message comes from: the full-file test reads its entry 56 and compares it
// with the message shown.
constexpr int32_t kCaptions = 11300;
// The names of the standard species sit in this list from entry 9 on, so entry 9 + 2 is the name
// of species 2.
constexpr int32_t kSelectionTexts = 11000;

// Adds to the harness a way to open the design screen on a given template and a cheap valid
// species to start from. The screen takes its template from the application, not from an argument,
// so tests go through OpenWith instead of calling Open themselves.
class SpeciesDesignWinTest : public SpeciesHarness {
protected:
    // The template must be set before Open, since the screen picks it up as it opens. The cast
    // gives null when another kind of screen, or none, comes up, so callers assert the result
    // before using it.
    SpeciesDesignWin* OpenWith(const Racetmpl& race) {
        OrvApp::GetApp()->SetRaceTemplate(race);
        return dynamic_cast<SpeciesDesignWin*>(Open(ScreenId::SpeciesDesign));
    }
    // Sets one atmosphere, number 0, which costs nothing. A species from here therefore uses 0
    // points until a test adds something, and the totals tests expect come from their own edits
    // alone.
    static Racetmpl Species(const char* name, uint8_t picture = 3) {
        Racetmpl race;
        race.SetName(StringC(name));
        race.SetPicture(picture);
        race.SetAtmosphereFlag(0, 1);
        return race;
    }
};

}  // namespace

// Checks the cost rule without opening a screen: ComputeCost is static and needs just a template.
// A new cost rule belongs here as a row.
TEST(SpeciesDesignCost, FollowsTheTable) {
    struct Case {
        const char* what;
        // Changes a freshly made template in place, so a row lists just what differs from the
        // default and no row sees the edits of another.
        std::function<void(Racetmpl&)> edit;
        int32_t cost;
    };
    // Atmospheres are priced by how many are set, not one by one: 0 or 1 is free, 2 cost 5, 3 cost
    // 10 and 4 cost 20. Ability 0 costs 50 and drops that charge, so four atmospheres with it make
    // 50, not 70. Ability 1 costs 50 too, which is how the two together reach exactly 100, and one
    // economy level more gives 101.
    const Case cases[] = {
        {"nothing", [](Racetmpl&) {}, 0},
        {"one atmosphere", [](Racetmpl& r) { r.SetAtmosphereFlag(2, 1); }, 0},
        {"two atmospheres", [](Racetmpl& r) { r.SetAtmosphereFlag(0, 1); r.SetAtmosphereFlag(3, 1); }, 5},
        {"three atmospheres", [](Racetmpl& r) { for (int i = 0; i < 3; ++i) r.SetAtmosphereFlag(i, 1); }, 10},
        {"four atmospheres", [](Racetmpl& r) { for (int i = 0; i < 4; ++i) r.SetAtmosphereFlag(i, 1); }, 20},
        {"any atmosphere cancels the atmosphere cost",
         [](Racetmpl& r) { for (int i = 0; i < 4; ++i) r.SetAtmosphereFlag(i, 1); r.SetAbility(0, 1); }, 50},
        {"abilities", [](Racetmpl& r) { for (int i = 1; i < 5; ++i) r.SetAbility(i, 1); }, 50 + 20 + 10 + 10},
        {"traits", [](Racetmpl& r) { for (int i = 0; i < 7; ++i) r.SetTrait(i, 1); }, 10 + 25 + 15 + 15 + 20 + 25 + 15},
        {"economy levels at face value", [](Racetmpl& r) { r.SetEconomyLevel(0, 10); r.SetEconomyLevel(4, 3); }, 13},
        {"aptitudes", [](Racetmpl& r) { r.SetResearchAptitude(0, 1); r.SetResearchAptitude(4, 2); }, 30},
        {"temperature is free", [](Racetmpl& r) { r.SetPreferredTemperature(10); r.SetTemperatureTolerance(60); }, 0},
        {"exactly the budget", [](Racetmpl& r) { r.SetAbility(0, 1); r.SetAbility(1, 1); }, 100},
        {"one over", [](Racetmpl& r) { r.SetAbility(0, 1); r.SetAbility(1, 1); r.SetEconomyLevel(2, 1); }, 101},
    };
    for (const Case& c : cases) {
        Racetmpl race;
        c.edit(race);
        EXPECT_EQ(SpeciesDesignWin::ComputeCost(race), c.cost) << c.what;
    }
}

// The scale is linear, 18 pixels for 30 degrees, starting from x 484 at 10 degrees. For 100
// degrees that is 484 + 90 * 18 / 30 = 538.
TEST(SpeciesDesignBand, CentresOnTheScale) {
    const int32_t temperatures[] = {10, 40, 70, 100, 130, 160};
    const int32_t xs[] = {484, 502, 520, 538, 556, 574};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(SpeciesDesignWin::BandX(temperatures[i]), xs[i]) << temperatures[i];
}

// A species must keep at least one atmosphere. The partners are 0 with 1 and 2 with 3, and
// clearing the last one set turns on its partner; while another is still set, clearing one brings
// nothing back.
TEST_F(SpeciesDesignWinTest, ClearingTheLastAtmosphereChecksItsPartner) {
    SpeciesDesignWin* screen = OpenWith(Species("Solo"));  // oxygen only
    ASSERT_NE(screen, nullptr);
    // The command carries no data, so the checkbox must hold its new state before the command is
    // sent; the screen has nowhere else to learn it from.
    auto toggle = [&](int32_t atmosphere, bool checked) {
        Get<Checkbox>(SpeciesDesignWin::kFirstAtmosphere + atmosphere).SetChecked(checked);
        screen->OnCommand(SpeciesDesignWin::kFirstAtmosphere + atmosphere, nullptr);
    };
    // Compares the template and the checkboxes for all four atmospheres, because the screen
    // changes a box by itself here and the two could drift apart.
    auto only = [&](int32_t expected, const char* step) {
        for (int32_t a = 0; a < 4; ++a) {
            EXPECT_EQ(screen->GetTemplate().GetAtmosphereFlag(a), a == expected ? 1 : 0) << step << " " << a;
            EXPECT_EQ(Get<Checkbox>(SpeciesDesignWin::kFirstAtmosphere + a).IsChecked(), a == expected) << step << " " << a;
        }
    };
    toggle(0, false);
    only(1, "oxygen cleared");
    toggle(1, false);
    only(0, "nitrogen cleared");
    // Atmosphere 2 is set first so that 0 is not the last one when it is cleared. That leaves 2
    // alone, and its partner rule can be tried next.
    toggle(2, true);
    toggle(0, false);
    only(2, "carbon kept");
    EXPECT_EQ(screen->GetPointsUsed(), 0);
    toggle(2, false);
    only(3, "carbon cleared");
    toggle(3, false);
    only(2, "hydrogen cleared");
}

// Walks over the edge of the budget: 100 points used leaves 0 and may be saved, 101 leaves -1 and
// may not.
TEST_F(SpeciesDesignWinTest, SaveIsOnlyPossibleWithinTheBudget) {
    Racetmpl race = Species("Costly");
    race.SetAbility(0, 1);
    race.SetAbility(1, 1);
    SpeciesDesignWin* screen = OpenWith(race);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->GetPointsUsed(), 100);
    EXPECT_TRUE(Get<Button>(SpeciesDesignWin::kSave).IsEnabled());
    EXPECT_EQ(Get<TextLabel>(SpeciesDesignWin::kPointsLeft).GetText(), StringC("0"));
    // Any atmosphere and any temperature hide their controls.
    EXPECT_FALSE(Get<Checkbox>(SpeciesDesignWin::kFirstAtmosphere).IsVisible());
    EXPECT_FALSE(Get<Button>(SpeciesDesignWin::kFirstTemperature).IsVisible());

    // As with the checkboxes, the value goes into the control first and the command then makes the
    // screen read it and count the cost again.
    Get<Arwbtn>(SpeciesDesignWin::kFirstEconomy + 2).SetValue(1);
    screen->OnCommand(SpeciesDesignWin::kFirstEconomy + 2, nullptr);
    EXPECT_EQ(screen->GetPointsUsed(), 101);
    EXPECT_FALSE(Get<Button>(SpeciesDesignWin::kSave).IsEnabled());
    EXPECT_EQ(Get<TextLabel>(SpeciesDesignWin::kPointsLeft).GetText(), StringC("-1"));
    // Sent straight to the screen, past the disabled button, so the screen itself has to refuse:
    // it must stay open and write nothing to the file.
    screen->OnCommand(SpeciesDesignWin::kSave, nullptr);
    EXPECT_EQ(OrvApp::GetApp()->GetScreenId(), ScreenId::SpeciesDesign);
    EXPECT_TRUE(SpeciesFile::Load().empty());
}

// An empty name still gets the prefix, with its trailing space, while a name that already starts
// with it comes back unchanged.
TEST_F(SpeciesDesignWinTest, TheNamePrefixIsAddedOnce) {
    const struct {
        const char* before;
        const char* after;
    } cases[] = {{"Velnari", "Custom Velnari"}, {"Custom Velnari", "Custom Velnari"}, {"", "Custom "}};
    for (const auto& c : cases) EXPECT_EQ(SpeciesDesignWin::DesignName(StringC(c.before)), StringC(c.after)) << c.before;
    // A redesign of a redesign keeps one prefix, and the name shown is the one kept.
    SpeciesDesignWin* screen = OpenWith(Species("Custom Velnari"));
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->GetTemplate().GetName(), StringC("Custom Velnari"));
    EXPECT_EQ(Get<Textpane>(SpeciesDesignWin::kName).GetText(), StringC("Custom Velnari"));
}

// Portraits run from 1 to 17, so next from 17 gives 1 and previous from 1 gives 17; 0 is not a
// portrait. A reset clears the name and the cost but leaves the picture number, and its "No Name"
// carries no prefix.
TEST_F(SpeciesDesignWinTest, PortraitsWrapAndAResetKeepsTheOneShown) {
    SpeciesDesignWin* screen = OpenWith(Species("Faces", 17));
    ASSERT_NE(screen, nullptr);
    screen->OnCommand(SpeciesDesignWin::kNextPortrait, nullptr);
    EXPECT_EQ(screen->GetTemplate().GetPicture(), 1);
    screen->OnCommand(SpeciesDesignWin::kPreviousPortrait, nullptr);
    EXPECT_EQ(screen->GetTemplate().GetPicture(), 17);
    screen->OnCommand(SpeciesDesignWin::kReset, nullptr);
    EXPECT_EQ(screen->GetTemplate().GetPicture(), 17);
    EXPECT_EQ(screen->GetTemplate().GetName(), StringC("No Name"));
    EXPECT_EQ(screen->GetPointsUsed(), 0);
}

// A ready-made species opens as the player met it on the selection screen: its own face (the
// custom portrait of its picture number is its standard portrait, frame for frame, and the still
// shown here is that portrait's), and a cost the budget allows, so it can be saved unchanged.
TEST_F(SpeciesDesignWinTest, EveryReadyMadeSpeciesOpensWithItsOwnPortraitWithinTheBudget) {
    constexpr int32_t kStandardPortraits = 6000;  // + 100 species + frame
    constexpr int32_t kCustomPortraits = 7000;    // + 100 picture + frame
    constexpr int32_t kStills = 9000;             // + picture
    constexpr int32_t kOpenFrame = 11;
    ResFile* pictures = GetResFile(6);  // the selection screen's stage
    ASSERT_NE(pictures, nullptr);
    // Decodes a picture into one byte vector per row, each as long as the picture is wide, so that
    // two pictures can be compared by content. An id that yields no Gxpict gives an empty result
    // instead of a failure.
    auto rows = [&](int32_t id) {
        std::vector<std::vector<uint8_t>> out;
        auto* picture = dynamic_cast<Gxpict*>(pictures->GetPicture(id));
        if (picture == nullptr) return out;
        ResHandle hold(picture);
        for (int32_t y = 0; y < picture->GetHeight(); ++y) {
            out.emplace_back(static_cast<size_t>(picture->GetWidth()));
            picture->DecodeRow(y, out.back().data());
        }
        return out;
    };
    for (int32_t index = 0; index < 8; ++index) {
        auto* resource = dynamic_cast<RaceResource*>(GetRaceByIndex(static_cast<uint16_t>(index)));
        ASSERT_NE(resource, nullptr) << index;
        // The index picks the standard portrait and the picture number the custom one; the two
        // numbers need not agree. Species 2, for instance, has its open frame at 6000 + 200 + 11 =
        // 6211, while picture 5 has its own at 7000 + 500 + 11 = 7511.
        const Racetmpl race = resource->GetRace();
        SCOPED_TRACE(race.GetName().Chars());
        const int32_t picture = race.GetPicture();
        const auto own = rows(kStandardPortraits + 100 * index + kOpenFrame);
        // Two missing pictures would both be empty and compare equal, so this has to be ruled out
        // before the comparison.
        ASSERT_FALSE(own.empty());
        // A plain truth check keeps a failure down to the picture number; EXPECT_EQ would print
        // the pixel rows as well.
        EXPECT_TRUE(rows(kCustomPortraits + 100 * picture + kOpenFrame) == own) << "picture " << picture;

        SpeciesDesignWin* screen = OpenWith(race);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(Get<Pictpane>(SpeciesDesignWin::kPortrait).GetPicture(), kStills + picture);
        EXPECT_LE(screen->GetPointsUsed(), SpeciesDesignWin::kBudget);
        EXPECT_EQ(screen->GetPointsUsed(), SpeciesDesignWin::ComputeCost(race));
        // An overspent budget shows as a negative number, so a leading minus sign is enough to
        // tell.
        EXPECT_NE(Get<TextLabel>(SpeciesDesignWin::kPointsLeft).GetText().Chars()[0], '-');
        EXPECT_TRUE(Get<Button>(SpeciesDesignWin::kSave).IsEnabled());
        Open(ScreenId::SpeciesSelection);  // the design screen opens anew on the next species
    }
}

// The template's default puts the band at 574, the place of 160 degrees. Temperature button 5
// stands for 10 degrees and moves it to 484. The tolerance goes into the template but does not
// shift this x, which BandX works out from the temperature alone.
TEST_F(SpeciesDesignWinTest, TemperatureAndToleranceButtonsMoveTheBand) {
    SpeciesDesignWin* screen = OpenWith(Species("Warm"));
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->GetBandX(), 574);
    screen->OnCommand(SpeciesDesignWin::kFirstTemperature + 5, nullptr);  // 10 degrees
    screen->OnCommand(SpeciesDesignWin::kFirstTolerance + 2, nullptr);    // 60
    EXPECT_EQ(screen->GetTemplate().GetPreferredTemperature(), 10);
    EXPECT_EQ(screen->GetTemplate().GetTemperatureTolerance(), 60);
    EXPECT_EQ(screen->GetBandX(), 484);
    EXPECT_TRUE(Get<Button>(SpeciesDesignWin::kFirstTemperature + 5).IsPressed());
    EXPECT_FALSE(Get<Button>(SpeciesDesignWin::kFirstTemperature).IsPressed());
    ExpectLooksLike("species-design.png");
}

// The pointer message has to come twice: the first leaves the line empty, and one sent after 400
// ms of rest on the same control fills it. Leaving the control empties it again.
TEST_F(SpeciesDesignWinTest, HelpShowsOnceThePointerRests) {
    SpeciesDesignWin* screen = OpenWith(Species("Curious"));
    ASSERT_NE(screen, nullptr);
    // The message takes the control's id by address, so it needs a variable that lives through
    // both sends.
    int32_t id = SpeciesDesignWin::kSave;
    screen->OnCommand(controls::kPointerOver, &id);
    EXPECT_EQ(Get<Stxtpane>(SpeciesDesignWin::kHelp).GetText(), StringC());
    Wait(400);
    screen->OnCommand(controls::kPointerOver, &id);
    StringC expected;
    GetStringNamedByData(expected, kHelpLines, 2);
    // Without this, a text that failed to load would equal an empty help line and the next check
    // would prove nothing.
    EXPECT_FALSE(expected.Chars().empty());
    EXPECT_EQ(Get<Stxtpane>(SpeciesDesignWin::kHelp).GetText(), expected);
    screen->OnCommand(controls::kPointerLeft, nullptr);
    EXPECT_EQ(Get<Stxtpane>(SpeciesDesignWin::kHelp).GetText(), StringC());
}

// One save has three effects to check: the species is added to the file, it becomes the local
// player's choice, and the set-up screen opens. The name already has its prefix, so it must come
// back from the file as given.
TEST_F(SpeciesDesignWinTest, SavingAppendsSendsAndGoesToTheSetUp) {
    Racetmpl race = Species("Custom Nova", 5);
    race.SetTrait(1, 1);
    SpeciesDesignWin* screen = OpenWith(race);
    ASSERT_NE(screen, nullptr);
    screen->OnCommand(SpeciesDesignWin::kSave, nullptr);
    const SpeciesFile::List saved = SpeciesFile::Load();
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0]->GetName(), StringC("Custom Nova"));
    EXPECT_EQ(saved[0]->GetTrait(1), 1);
    EXPECT_EQ(saved[0]->GetPicture(), 5);
    const Racetmpl* chosen = RaceChoices::Get(GetLocalPlayerIndex());
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->GetName(), StringC("Custom Nova"));
    EXPECT_EQ(Played(36900), 1);
    EXPECT_EQ(OrvApp::GetApp()->GetScreenId(), ScreenId::Setup);
}

// A refused save must leave everything as it was: one message appears, the file keeps its size, no
// choice is recorded and the design screen stays open.
TEST_F(SpeciesDesignWinTest, AFullSpeciesFileRefusesTheSpeciesWithAMessage) {
    SpeciesFile::List full;
    // The entries all share one name, which the file accepts; what counts here is their number.
    for (int i = 0; i < SpeciesFile::kMaxSpecies; ++i) full.push_back(std::make_unique<Racetmpl>(Species("Old")));
    ASSERT_TRUE(SpeciesFile::Save(full));
    const auto sizeBefore = std::filesystem::file_size(SpeciesFile::kFileName);
    SpeciesDesignWin* screen = OpenWith(Species("Newcomer"));
    ASSERT_NE(screen, nullptr);
    // Compared as a difference, so messages from opening the screen do not upset the count.
    const size_t messagesBefore = clock_->Messages().size();
    screen->OnCommand(SpeciesDesignWin::kSave, nullptr);
    ASSERT_EQ(clock_->Messages().size(), messagesBefore + 1);
    StringC text;
    GetStringNamedByData(text, kCaptions, 56);
    EXPECT_EQ(clock_->Messages().back().text, std::string(text.Chars()));
    EXPECT_EQ(std::filesystem::file_size(SpeciesFile::kFileName), sizeBefore);
    EXPECT_EQ(RaceChoices::Get(GetLocalPlayerIndex()), nullptr);
    EXPECT_EQ(OrvApp::GetApp()->GetScreenId(), ScreenId::SpeciesDesign);
}

// Leaving by cancel plays its own sound, 37000, and writes nothing to the species file.
TEST_F(SpeciesDesignWinTest, CancelGoesBackToTheSelection) {
    SpeciesDesignWin* screen = OpenWith(Species("Dropped"));
    ASSERT_NE(screen, nullptr);
    screen->OnCommand(SpeciesDesignWin::kCancel, nullptr);
    EXPECT_EQ(Played(37000), 1);
    EXPECT_EQ(OrvApp::GetApp()->GetScreenId(), ScreenId::SpeciesSelection);
    EXPECT_TRUE(SpeciesFile::Load().empty());
}

// Follows the way through both screens by commands: the standard species on show becomes the
// template, under its prefixed name, and the redesigned one is then saved.
TEST_F(SpeciesDesignWinTest, TheSelectionScreensDesignButtonLeadsToASavedSpecies) {
    ASSERT_NE(Open(ScreenId::SpeciesSelection), nullptr);
    OrvApp::GetApp()->GetScreen()->OnCommand(11105, nullptr);  // Design
    ASSERT_EQ(OrvApp::GetApp()->GetScreenId(), ScreenId::SpeciesDesign);
    auto* screen = dynamic_cast<SpeciesDesignWin*>(OrvApp::GetApp()->GetScreen());
    ASSERT_NE(screen, nullptr);
    StringC standard;
    GetStringNamedByData(standard, kSelectionTexts, 9 + 2);  // the selection screen starts on standard species 2
    StringC expected = SpeciesDesignWin::DesignName(standard);
    EXPECT_EQ(screen->GetTemplate().GetName(), expected);
    // Start afresh within the budget, name it and save: the portrait shown goes with it.
    screen->OnCommand(SpeciesDesignWin::kReset, nullptr);
    screen->OnCommand(SpeciesDesignWin::kNextPortrait, nullptr);
    // Read before the save, because saving leaves this screen for the set-up.
    const uint8_t picture = screen->GetTemplate().GetPicture();
    // No command follows the new text, yet the saved species must bear it, so the save has to take
    // the name from the text pane.
    Get<Textpane>(SpeciesDesignWin::kName).SetText(StringC("Custom Tester"));
    screen->OnCommand(SpeciesDesignWin::kSave, nullptr);
    EXPECT_EQ(OrvApp::GetApp()->GetScreenId(), ScreenId::Setup);
    const SpeciesFile::List saved = SpeciesFile::Load();
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0]->GetName(), StringC("Custom Tester"));
    EXPECT_EQ(saved[0]->GetPicture(), picture);
    const Racetmpl* chosen = RaceChoices::Get(GetLocalPlayerIndex());
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->GetName(), StringC("Custom Tester"));
}

// Plays the whole path as a player would, with clicks and typed characters instead of direct
// commands, from the start screen to a running game. It checks that the design survives each
// hand-over: screen to file, file to set-up, set-up to the player's race.
TEST_F(SpeciesDesignWinTest, ASpeciesDesignedBetweenStartAndSetUpLeadsTheNewGame) {
    // Queues one character and runs a pass, so the character is handled before the next one is
    // queued.
    auto type = [&](uint8_t character) {
        platform::WindowEvent event;
        event.kind = platform::WindowEvent::Kind::Char;
        event.character = character;
        events_->Push(event);
        Pass();
    };
    platform::DateTime night;  // the start screen's look with its buttons where the clicks go
    night.hour = 1;
    clock_->SetDate(night);
    ASSERT_NE(Open(ScreenId::Start), nullptr);
    Click(510, 166);  // New Game
    Click(510, 166);  // Single Player: the species screen
    ASSERT_EQ(app_->GetScreenId(), ScreenId::SpeciesSelection);
    ClickOn(11105);  // Design
    ASSERT_EQ(app_->GetScreenId(), ScreenId::SpeciesDesign);
    auto* screen = dynamic_cast<SpeciesDesignWin*>(app_->GetScreen());
    ASSERT_NE(screen, nullptr);
    // A fresh species: a trait, a cold home, the next portrait and a typed name.
    ClickOn(SpeciesDesignWin::kReset);
    ClickOn(SpeciesDesignWin::kFirstTrait + 1);
    ClickOn(SpeciesDesignWin::kFirstTemperature + 5);
    ClickOn(SpeciesDesignWin::kNextPortrait);
    ClickOn(SpeciesDesignWin::kName);
    // Character 8 is backspace. Thirty are more than the seven letters and spaces of "No Name"
    // need, so the field must also bear deletes when empty. The typed name then stands alone:
    // saving does not put the prefix back.
    for (int i = 0; i < 30; ++i) type(8);
    for (char c : std::string("Vireo Kin")) type(static_cast<uint8_t>(c));
    // A copy, taken while the design screen is still open; the checks after the save and in the
    // running game compare against it.
    const Racetmpl designed = screen->GetTemplate();
    EXPECT_EQ(designed.GetTrait(1), 1);
    EXPECT_EQ(designed.GetPreferredTemperature(), 10);
    ClickOn(SpeciesDesignWin::kSave);
    ASSERT_EQ(app_->GetScreenId(), ScreenId::Setup);
    const SpeciesFile::List saved = SpeciesFile::Load();
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0]->GetName(), StringC("Vireo Kin"));
    EXPECT_EQ(saved[0]->GetTrait(1), 1);
    EXPECT_EQ(saved[0]->GetPicture(), designed.GetPicture());
    ClickOn(Gmsupwin::kStart);
    // Has to hold before the checks below, which follow pointers to the game and its players.
    ASSERT_TRUE(IsGameRunning());
    EXPECT_EQ(app_->GetScreenId(), ScreenId::Hub);
    // The one human leads the designed species; the computer players lead their own.
    const Racetmpl& led = *GetLocalPlayer()->GetRace();
    EXPECT_EQ(led.GetName(), StringC("Vireo Kin"));
    EXPECT_EQ(led.GetTrait(1), 1);
    EXPECT_EQ(led.GetPreferredTemperature(), 10);
    EXPECT_EQ(led.GetPicture(), designed.GetPicture());
    // Starts at 1 to pass over the human player at 0, and catches a design handed to everyone
    // instead of to one player.
    for (int32_t i = 1; i < GetGame()->GetPlayerCount(); ++i) {
        EXPECT_NE(GetGame()->GetPlayer(i)->GetRace()->GetName(), StringC("Vireo Kin")) << i;
    }
    // The test started this game through the application, so it ends it there too, before the
    // fixture is taken down.
    app_->EndGame();
}
