// A whole game application over the null platform, for driving screens and their controllers
// without a display: the run folder's data, pictures and fonts, a scripted clock and pointer, a
// silent sound output that counts what plays, the real main loop (so what a handler closes is
// deleted when the step ends), the screens of the screen table, and a running game on demand.
//
//   class UniverseScreenTest : public ScreenHarness {};
//   TEST_F(UniverseScreenTest, ...) {
//       StartGame();
//       Open(ScreenId::Universe);
//       Click(320, 240);
//       EXPECT_EQ(Played(15000), 1);
//       ExpectLooksLike("universe-screen.png");
//   }
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "../game/FakeNetworkLink.h"
#include "foundation/MemoryStream.h"
#include "foundation/Report.h"
#include "foundation/Strutil.h"
#include "game/GameSetup.h"
#include "game/Message.h"
#include "game/PlayerFeedback.h"
#include "game/RaceChoices.h"
#include "game/SavedGame.h"
#include "game/SpeciesFile.h"
#include "platform/null/NullEventQueue.h"
#include "screens/MessageBar.h"
#include "shell/ScreenTable.h"
#include "drivers/ShowcaseGame.h"
#include "draw/Display.h"
#include "draw/Offscreen.h"
#include "shell/OrvApp.h"
#include "draw/OrvCursor.h"
#include "draw/PngFile.h"
#include "draw/ScreenPalette.h"
#include "shell/ShellFeedback.h"
#include "support/ToolkitFixture.h"
#include "ui/ConfirmDlg.h"
#include "ui/Window.h"

// News for the message bar that opens no screen.
class NewsMessage : public Message {
public:
    explicit NewsMessage(const char* text) {
        Text() = StringC(text);
        SetScreen(ScreenId::None);
    }
};

// The screens that show without a game, before the hub.
constexpr ScreenId kScreensBeforeTheHub[] = {
    ScreenId::Start, ScreenId::Providers,        ScreenId::Lobby,         ScreenId::Host,
    ScreenId::Wait,  ScreenId::SpeciesSelection, ScreenId::SpeciesDesign, ScreenId::Setup,
};

class ScreenHarness : public ToolkitFixture {
protected:
    void SetUp() override {
        ToolkitFixture::SetUp();
        if (HasFatalFailure()) return;
        SetPlayerFeedback(&feedback_);
        OrvApp::ResetMakers();
        RegisterScreens();
        app_ = std::make_unique<OrvApp>();
        // Games the tests play save beside the test program, never into the shared run folder.
        SavedGame::SetFolder((old_ / "Saved Games").string());
        ForgetSpecies();
        app_->SetRunState(Appl::kRunning);
        ClearRecentReports();
    }

    void TearDown() override {
        app_.reset();
        ForgetSpecies();
        SavedGame::SetFolder("");
        SetPlayerFeedback(nullptr);
        OrvApp::ResetMakers();
        ToolkitFixture::TearDown();
    }

    // A species a test saved or chose is not the next test's: each starts as a new player, with no
    // species file and no choice (a test that clicks a design screen's save button writes one).
    static void ForgetSpecies() {
        std::filesystem::remove(SpeciesFile::kFileName);
        RaceChoices::Clear();
    }

    // A new game as the set-up screen starts it: player i leads species i of the data set, the
    // first player is the one human. It opens the hub.
    void StartGame(int32_t players = 3, int32_t sectors = 12, int32_t seed = 20251) {
        GameSetup setup;
        showcase::FillSetup(setup, players, sectors, seed);
        app_->StartNewGame(setup);
    }

    // The screen of the id, recorded for going back like a screen key.
    ViewCmnder* Open(ScreenId screen) { return app_->SetScreen(screen, true); }
    Window* ScreenWindow() const { return app_->GetScreenWindow(); }
    // The screen window's control with that id and class; null when there is none.
    template <class T>
    T* Find(int32_t id) const {
        Window* window = ScreenWindow();
        return window != nullptr ? dynamic_cast<T*>(window->FindById(id)) : nullptr;
    }
    MessageBar& Bar() const { return *app_->GetMessageBar(); }
    // The reports, since the test began, of a string list read past its declaration: each a count
    // written short, whose missing entries the data compiler would let go.
    static std::string ReadsPastADeclaration() {
        std::string reads;
        for (const ReportRecord& report : RecentReports()) {
            if (report.text.find(kReadPastDeclaration) != std::string::npos) reads += report.text;
        }
        return reads;
    }

    // One pass of the main loop: an event if one waits, the idlers, the hover and the copy to
    // the screen. Retired controllers go at its end.
    void Pass() { app_->RunOnce(); }
    // Moves the clock on and runs a pass.
    void Wait(uint32_t ms) {
        clock_->Advance(ms);
        Pass();
    }

    // The pointer moves there and the main loop sees it (hover).
    void MoveTo(int32_t x, int32_t y) {
        events_->SetPointer(x, y);
        Pass();
    }
    void Press(int32_t x, int32_t y, bool right = false, bool doubleClick = false) {
        events_->SetPointer(x, y);
        events_->Push(Mouse(platform::WindowEvent::Kind::MouseDown, x, y, right, doubleClick));
        Pass();
    }
    void Release(int32_t x, int32_t y, bool right = false) {
        events_->SetPointer(x, y);
        events_->Push(Mouse(platform::WindowEvent::Kind::MouseUp, x, y, right, false));
        Pass();
    }
    void Click(int32_t x, int32_t y, bool right = false) {
        Press(x, y, right);
        Release(x, y, right);
    }
    void DoubleClick(int32_t x, int32_t y) {
        Click(x, y);
        Press(x, y, false, true);
        Release(x, y);
    }
    // A click in the middle of the screen window's control.
    void ClickControl(int32_t id) {
        Pane* pane = Find<Pane>(id);
        ASSERT_NE(pane, nullptr) << id;
        const Rect r = pane->GetFrameRect();
        Click(r.GetCenterX(), r.GetCenterY());
    }

    // Answers the question a destructive button put: the destroying answer, or Keep.
    void Answer(bool destroy) {
        ViewCmnder* dialog = app_->GetDialog();
        ASSERT_TRUE(dialog != nullptr && app_->GetDialogKind() == DialogKind::Confirm) << "no question was put";
        const Rect r = dialog->GetWindow()->FindById(destroy ? ConfirmDlg::kConfirm : ConfirmDlg::kKeep)->GetFrameRect();
        Click(r.GetCenterX(), r.GetCenterY());
    }

    // From here on the game is a network game whose packets wait for a later tick.
    void Capture() {
        link_ = std::make_unique<FakeNetworkLink>();
        // Packets go to the game only through the link; one that is not installed records nothing.
        EXPECT_EQ(GetNetworkLink(), link_.get());
    }
    // The packets of the type handed over since Capture, read back; none before it.
    template <class P>
    std::vector<P> Sent(int32_t type) const {
        std::vector<P> packets;
        if (link_ == nullptr) return packets;
        for (const FakeNetworkLink::Sent& sent : link_->queued) {
            if (sent.type != type) continue;
            MemoryStream stream(sent.bytes.data(), static_cast<int32_t>(sent.bytes.size()));
            P packet;
            packet.Read(stream);
            packets.push_back(packet);
        }
        return packets;
    }

    // Copies the screen as the player would see it (without the cursor's art) to name in the test's
    // working folder and compares it with tests/data/name; ORV_UPDATE_GOLDEN=1 writes it anew.
    void ExpectLooksLike(const std::string& name) {
        app_->GetCursor()->SetPosition(Point(-200, -200));
        Appl::AddDirtyRect(ScreenRect);  // where the cursor was drawn last
        app_->Refresh();
        const PngFile rendered(GetPrimary().GetSurface(), GetScreenPalette());
        ASSERT_TRUE(rendered.Write((old_ / name).string()));
        const std::string golden = std::string(ORV_TEST_DATA_DIR) + "/" + name;
        if (std::getenv("ORV_UPDATE_GOLDEN") != nullptr) {
            ASSERT_TRUE(rendered.Write(golden));
        }
        PngFile expected;
        ASSERT_TRUE(expected.Read(golden)) << golden;
        int differ = 0;
        for (int32_t y = 0; y < 480; ++y) {
            for (int32_t x = 0; x < 640; ++x) differ += expected.GetPixel(x, y) != GetPrimary().GetPixel(x, y) ? 1 : 0;
        }
        EXPECT_EQ(differ, 0) << "see " << name << " in the test's working folder";
    }

    // The screen as the player sees it, into the test's working folder as name, for looking at.
    void Photograph(const std::string& name) {
        const std::vector<uint8_t> seen = Seen();
        PixelBuffer buffer{const_cast<uint8_t*>(seen.data()), 640, 480, 640};
        ASSERT_TRUE(PngFile(buffer, GetScreenPalette()).Write((old_ / name).string()));
    }
    // The newest message's text on the bar; empty without one.
    std::string NewestMessage() const {
        const Message* newest = Bar().CountMessages() > 0 ? Bar().GetMessage(0) : nullptr;
        return newest != nullptr ? std::string(newest->GetText().Chars()) : std::string();
    }

    // What the player sees now: the screen after a pass of the main loop, with what lies under the
    // software cursor in place of the cursor.
    std::vector<uint8_t> Seen() {
        Pass();
        Offscreen& primary = GetPrimary();
        const Offscreen& main = GetMainOffscreen();
        const Rect cursor = app_->GetCursor()->GetRect();
        std::vector<uint8_t> pixels(static_cast<size_t>(640 * 480));
        for (int32_t y = 0; y < 480; ++y) {
            for (int32_t x = 0; x < 640; ++x) {
                const bool under = cursor.ContainsXY(x, y);
                pixels[static_cast<size_t>(y * 640 + x)] = under ? main.GetPixel(x, y) : primary.GetPixel(x, y);
            }
        }
        return pixels;
    }

    // The screen as its steps left it must equal the same screen drawn whole, in the same state:
    // a stale panel, an overdrawn row or an area never copied to the screen shows as a difference.
    // On failure both pictures go to the test's working folder as <name>-steps.png and
    // <name>-whole.png, and the first differing region is named.
    void ExpectDrawnWhole(const std::string& name) {
        Window* window = ScreenWindow();
        ASSERT_NE(window, nullptr) << name;
        const std::vector<uint8_t> steps = Seen();
        window->Refresh();
        const std::vector<uint8_t> whole = Seen();
        ExpectSamePicture(whole, steps, name, "-whole.png", "-steps.png");
    }

    // Whether the text drawn in band (the pixels where the picture with it differs from the one
    // without it) ends in "..." short of the band's right edge: no pixel of it lies in the edge's
    // column, and read from the right its last 7 columns or more are low marks (pixels within 4
    // rows of the last column's bottom, as dots are), with a taller letter before them. A text the
    // frame cuts fails: it reaches the edge, or ends in a letter.
    static bool EndsInDots(const std::vector<uint8_t>& with, const std::vector<uint8_t>& without, const Rect& band) {
        auto column = [&](int32_t x, int32_t& top, int32_t& bottom) {
            top = band.bottom;
            bottom = band.top - 1;
            for (int32_t y = band.top; y < band.bottom; ++y) {
                const size_t at = static_cast<size_t>(y * 640 + x);
                if (with[at] == without[at]) continue;
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
            return bottom >= top;
        };
        int32_t x = band.right - 1;
        int32_t top = 0;
        int32_t bottom = 0;
        if (x < band.left || column(x, top, bottom)) return false;
        while (x >= band.left && !column(x, top, bottom)) --x;
        if (x < band.left) return false;
        const int32_t last = x;
        const int32_t dotsBottom = bottom;
        while (x >= band.left && (!column(x, top, bottom) || (top >= dotsBottom - 3 && bottom <= dotsBottom))) --x;
        return x >= band.left && last - x >= 7;
    }

    // Two pictures of the screen (from Seen) must match; on failure both are written to the
    // test's working folder and the region that differs is named.
    void ExpectSamePicture(const std::vector<uint8_t>& expected, const std::vector<uint8_t>& actual,
                           const std::string& name, const char* expectedSuffix = "-expected.png",
                           const char* actualSuffix = "-actual.png") {
        Rect differ(640, 480, -1, -1);
        int count = 0;
        for (int32_t y = 0; y < 480; ++y) {
            for (int32_t x = 0; x < 640; ++x) {
                const size_t at = static_cast<size_t>(y * 640 + x);
                if (actual[at] == expected[at]) continue;
                ++count;
                differ.left = std::min(differ.left, x);
                differ.top = std::min(differ.top, y);
                differ.right = std::max(differ.right, x + 1);
                differ.bottom = std::max(differ.bottom, y + 1);
            }
        }
        if (count == 0) return;
        for (const auto& [suffix, pixels] : {std::pair{actualSuffix, &actual}, std::pair{expectedSuffix, &expected}}) {
            PixelBuffer buffer{const_cast<uint8_t*>(pixels->data()), 640, 480, 640};
            PngFile(buffer, GetScreenPalette()).Write((old_ / (name + suffix)).string());
        }
        ADD_FAILURE() << name << ": " << count << " pixels differ, within (" << differ.left << ", " << differ.top << ")-("
                      << differ.right << ", " << differ.bottom << "); see " << name << actualSuffix << " and " << name
                      << expectedSuffix << " in the test's working folder";
    }

    ShellFeedback feedback_;
    std::unique_ptr<OrvApp> app_;
    std::unique_ptr<FakeNetworkLink> link_;
};
