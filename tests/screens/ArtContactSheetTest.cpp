// The contact sheet of the art a new player meets first, photographed from the screens themselves:
// each standard species' figure and portrait as the selection screen shows them, the custom
// portraits, a colony of every atmosphere with buildings of every category, the hub with a label
// popped up and the options screen. It goes to contact-sheet.png in the test's working folder (the
// build folder) for a person to look at; the test holds the rules the pictures must keep.
#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <vector>

#include "ScreenHarness.h"
#include "design/SpecSelectWin.h"
#include "empire/Improvement.h"
#include "empire/Pcontrol.h"
#include "empire/ResearchMan.h"
#include "rules/Tech.h"
#include "empire/player.h"
#include "game/Game.h"
#include "game/SpeciesFile.h"
#include "screens/Mainctrl.h"
#include "ui/Animation.h"
#include "ui/TextLabel.h"
#include "universe/Planet.h"
#include "universe/Universe.h"

namespace {

constexpr int32_t kSheetWidth = 1288;
constexpr int32_t kSheetHeight = 1720;

// A large indexed picture in the first photographed screen's palette; a later screen's own tint
// colours go to their nearest colour of it.
class Sheet {
public:
    Sheet() : pixels_(static_cast<size_t>(kSheetWidth * kSheetHeight), 0) {}

    // Copies the screen's rectangle to (x, y) of the sheet.
    void Paste(const Rect& from, int32_t x, int32_t y) {
        const PaletteEntries& screen = GetScreenPalette();
        if (!hasPalette_) {
            palette_ = screen;
            hasPalette_ = true;
        }
        std::array<int, 256> map{};
        for (int i = 0; i < 256; ++i) map[static_cast<size_t>(i)] = Nearest(screen[static_cast<size_t>(i)]);
        for (int32_t row = from.top; row < from.bottom; ++row) {
            for (int32_t col = from.left; col < from.right; ++col) {
                const int32_t sx = x + col - from.left, sy = y + row - from.top;
                if (sx < 0 || sy < 0 || sx >= kSheetWidth || sy >= kSheetHeight) continue;
                pixels_[static_cast<size_t>(sy * kSheetWidth + sx)] =
                    static_cast<uint8_t>(map[GetPrimary().GetPixel(col, row)]);
            }
        }
    }

    bool Write(const std::string& path) {
        PixelBuffer buffer{pixels_.data(), kSheetWidth, kSheetHeight, kSheetWidth};
        return PngFile(buffer, palette_).Write(path);
    }

private:
    int Nearest(const PaletteEntry& c) const {
        int best = 0;
        int bestDistance = 1 << 30;
        for (int i = 0; i < 256; ++i) {
            const PaletteEntry& p = palette_[static_cast<size_t>(i)];
            const int dr = p.red - c.red, dg = p.green - c.green, db = p.blue - c.blue;
            const int distance = dr * dr + dg * dg + db * db;
            if (distance < bestDistance) bestDistance = distance, best = i;
        }
        return best;
    }

    std::vector<uint8_t> pixels_;
    PaletteEntries palette_{};
    bool hasPalette_ = false;
};

class ArtContactSheetTest : public ScreenHarness {
protected:
    // The screen as the player sees it, without the cursor.
    void Photograph() {
        app_->GetCursor()->SetPosition(Point(-200, -200));
        Appl::AddDirtyRect(ScreenRect);
        app_->Refresh();
    }
    // Until the name label shows a name (at most 5 s of game time).
    void WaitForTheName() {
        for (int i = 0; i < 500 && Find<TextLabel>(SpecSelectWin::kName)->GetText().GetLength() == 0; ++i) Wait(10);
    }
    // Distinct pictures: their pixels differ in at least a quarter of the places.
    static bool Differ(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
        size_t different = 0;
        for (size_t i = 0; i < std::min(a.size(), b.size()); ++i) different += a[i] != b[i] ? 1 : 0;
        return different * 4 > a.size();
    }
    static std::vector<uint8_t> Pixels(const Rect& r) {
        std::vector<uint8_t> pixels;
        for (int32_t y = r.top; y < r.bottom; ++y)
            for (int32_t x = r.left; x < r.right; ++x) pixels.push_back(GetPrimary().GetPixel(x, y));
        return pixels;
    }

    Sheet sheet_;
};

TEST_F(ArtContactSheetTest, EverySpeciesSurfaceAndMenuLooksItsOwn) {
    // The species: each one's figure in front and its portrait open, two rows of four.
    for (int32_t n = 1; n <= 17; ++n) {
        Racetmpl race;
        race.SetName(StringC("Custom"));
        race.SetPicture(static_cast<uint8_t>(n));
        ASSERT_EQ(SpeciesFile::Append(race), SpeciesFile::AppendResult::kAppended);
    }
    auto* species = dynamic_cast<SpecSelectWin*>(Open(ScreenId::SpeciesSelection));
    ASSERT_NE(species, nullptr);
    std::vector<std::vector<uint8_t>> portraits;
    for (int32_t i = 0; i < SpecSelectWin::kStandardCount; ++i) {
        SCOPED_TRACE(i);
        species->OnCommand(SpecSelectWin::kFirstSpeciesButton + i, nullptr);
        WaitForTheName();
        ASSERT_EQ(species->GetState(), SpecSelectWin::kShown);
        Photograph();
        const Rect figure = Find<Animation>(SpecSelectWin::kFirstFigure + i)->GetFrameRect();
        const Rect portrait = Find<Animation>(SpecSelectWin::kFirstPortrait + i)->GetFrameRect();
        const int32_t x = 4 + (i % 4) * 214, y = 4 + (i / 4) * 164;
        sheet_.Paste(figure, x, y + portrait.GetHeight() - figure.GetHeight());
        sheet_.Paste(portrait, x + figure.GetWidth() + 6, y);
        for (const std::vector<uint8_t>& other : portraits) EXPECT_TRUE(Differ(Pixels(portrait), other));
        portraits.push_back(Pixels(portrait));
    }
    // The custom portraits, smaller beside them: every second pixel.
    species->OnCommand(SpecSelectWin::kCustomTab, nullptr);
    for (int32_t n = 0; n < 17; ++n) {
        SCOPED_TRACE(n);
        WaitForTheName();
        ASSERT_EQ(species->GetState(), SpecSelectWin::kCustomShown);
        Photograph();
        const Rect portrait = Find<Animation>(SpecSelectWin::kFirstCustomPortrait + n + 1)->GetFrameRect();
        // The first custom portraits are the standard species' own, so a species designed from one
        // keeps its face; the others are faces of their own.
        if (n < SpecSelectWin::kStandardCount) {
            EXPECT_EQ(Pixels(portrait), portraits[static_cast<size_t>(n)]);
        } else {
            for (const std::vector<uint8_t>& other : portraits) EXPECT_TRUE(Differ(Pixels(portrait), other));
            portraits.push_back(Pixels(portrait));
        }
        const int32_t x = 864 + (n % 6) * 70, y = 4 + (n / 6) * 82;
        for (int32_t row = 0; row < portrait.GetHeight() / 2; ++row) {
            for (int32_t col = 0; col < portrait.GetWidth() / 2; ++col) {
                const int32_t px = portrait.left + 2 * col, py = portrait.top + 2 * row;
                sheet_.Paste(Rect(px, py, px + 1, py + 1), x + col, y + row);
            }
        }
        species->OnCommand(SpecSelectWin::kNext, nullptr);
    }

    // A colony of every atmosphere with two buildings of each category, one more building on
    // its site, and people enough for traffic in the sky.
    StartGame();
    player* local = GetLocalPlayer();
    Pcontrol* colony = local->GetFirstColony();
    Planet* home = colony->GetPlanet();
    const int32_t first = ResearchMan::GetFirstTechOfCategory(Tech::kCategoryImprovement);
    for (int32_t tech = first; tech < first + Pcontrol::kImprovementSlotCount; ++tech) {
        if (!colony->HasImprovement(tech)) {
            colony->SetImprovement(tech, std::make_unique<Improvement>(*local, *home, tech));
        }
        Improvement* built = colony->FindImprovement(tech);
        ASSERT_NE(built, nullptr);
        built->AddConstruction(built->GetNeededPoints() - built->GetBuiltPoints());
    }
    colony->SetOutput(4, 60);
    for (int32_t atmosphere = 0; atmosphere < Planet::kGiantAtmosphere; ++atmosphere) {
        SCOPED_TRACE(atmosphere);
        home->SetAtmosphere(atmosphere);
        GetGame()->GetUniverse().SetSelectedObject(home);
        ASSERT_NE(Open(ScreenId::Planet), nullptr);
        for (int i = 0; i < 20; ++i) Wait(70);
        Photograph();
        sheet_.Paste(Rect(0, 20, 640, 320), (atmosphere % 2) * 644, 336 + (atmosphere / 2) * 304);
    }
    EXPECT_EQ(CountRecentReports(ReportType::Assert), 0);

    // The hub with the research button's label popped up on its plate, and the options screen.
    ASSERT_NE(dynamic_cast<Mainctrl*>(Open(ScreenId::Hub)), nullptr);
    Wait(50);
    Photograph();
    const std::vector<uint8_t> bare = Pixels(Find<Pane>(22102)->GetFrameRect());
    MoveTo(546, 98);
    Wait(450);
    MoveTo(547, 98);
    ASSERT_TRUE(Find<Pane>(22102)->IsVisible());
    Photograph();
    // Under a button nothing waits for its label: the plate comes with it, caption and all (its
    // text colour is 16).
    EXPECT_TRUE(Differ(Pixels(Find<Pane>(22102)->GetFrameRect()), bare));
    const std::vector<uint8_t> caption = Pixels(Find<Pane>(22112)->GetFrameRect());
    EXPECT_GT(std::count(caption.begin(), caption.end(), uint8_t{16}), 20);
    sheet_.Paste(Rect(0, 0, 640, 480), 0, 1240);
    ASSERT_NE(Open(ScreenId::Options), nullptr);
    Wait(50);
    Photograph();
    sheet_.Paste(Rect(0, 0, 640, 480), 644, 1240);

    ASSERT_TRUE(sheet_.Write((old_ / "contact-sheet.png").string()));
}

}  // namespace
