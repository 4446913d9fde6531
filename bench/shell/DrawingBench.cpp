// The cost of one full frame: a 640 x 480 background picture, 200 sprites and 40 lines of text
// drawn into the screen, and the screen turned into 32-bit colours through the palette.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/Gxpict.h"
#include "platform/PixelConversion.h"
#include "platform/null/NullPresenter.h"
#include "draw/Display.h"
#include "draw/DrawPort.h"
#include "draw/Offscreen.h"
#include "draw/OrvLook.h"
#include "draw/TextRecord.h"

namespace {

// A nebula-like background: smooth bands with speckles, so rows mix runs and single pixels as
// painted art does.
std::unique_ptr<Gxpict> MakeBackground() {
    std::vector<uint8_t> pixels(640 * 480);
    uint32_t seed = 12345;
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) {
            // The unsigned product wraps modulo 2^32, and the fixed start value gives the same
            // picture on each run, so timings stay comparable.
            seed = seed * 1103515245u + 12345u;
            const int band = 70 + ((x / 7 + y / 5) % 32);
            // About one pixel in nine becomes a speckle of 2 to 61, the rest a band of 70 to 101,
            // so a speckle always breaks the run around it. At x 14, y 10 the band is 70 + (2 + 2)
            // = 74.
            pixels[static_cast<size_t>(y * 640 + x)] = static_cast<uint8_t>((seed >> 16) % 9 == 0 ? 2 + (seed >> 20) % 60 : band);
        }
    }
    auto picture = std::make_unique<Gxpict>();
    picture->SetPixels(640, 480, pixels.data());
    return picture;
}

// A 32 x 32 round sprite: transparent corners, a rim and a shaded face.
std::unique_ptr<Gxpict> MakeSprite() {
    std::vector<uint8_t> pixels(32 * 32);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const int dx = x - 16;
            const int dy = y - 16;
            const int d = dx * dx + dy * dy;
            // The squared distance from (16, 16) picks the zone: the corner (0, 0) has 512 and
            // gets the transparent 1, 201 to 256 is the rim, and the centre has 0 and gets 100 +
            // 32 / 4 = 108.
            pixels[static_cast<size_t>(y * 32 + x)] = static_cast<uint8_t>(d > 256 ? 1 : d > 200 ? 20 : 100 + (x + y) / 4);
        }
    }
    auto picture = std::make_unique<Gxpict>();
    picture->SetPixels(32, 32, pixels.data());
    return picture;
}

// The member initialisers build both pictures before the constructor body starts the display and
// points the port at its primary surface.
struct Frame {
    std::unique_ptr<Gxpict> background = MakeBackground();
    std::unique_ptr<Gxpict> sprite = MakeSprite();
    DrawPort port;

    Frame() {
        StartDisplay(std::make_unique<platform::NullPresenter>());
        OrvLook::CreateFonts(std::string(ORV_RUN_DIR) + "/Fonts");
        port.SetTarget(&GetPrimary());
        port.SetClipRect(ScreenRect);
    }
    void DrawBackground() { port.DrawPicture(*background, 0, 0); }
    void DrawSprites() {
        for (int i = 0; i < 200; ++i) {
            // The steps scatter the sprites, and some overhang the screen so that clipping is
            // timed too: sprite 0 lands at (-6, -6), and sprite 147 at x 613 reaches 5 pixels past
            // the right edge.
            port.DrawPicture(*sprite, (i * 97) % 620 - 6, (i * 53) % 460 - 6);
        }
    }
    void DrawText() {
        // Font and attributes are state of the shared port, so they are set here on each call,
        // ahead of the lines that use them.
        port.SetFont(OrvLook::GetFont(1));
        port.SetTextAttributes(TextRecord::kShadow, 18, 0);
        for (int line = 0; line < 40; ++line) {
            port.DrawChars(12, 14 + line * 12, "Fleet 12 reaches Velnora IV: 3 cruisers, 1,250 credits", TextRecord::kLeft);
        }
    }
};

Frame& TheFrame() {
    // Built on the first call and then shared, so the display starts once even though the library
    // may enter a benchmark function several times; callers fetch it before their timed loop.
    static Frame frame;
    return frame;
}

void BM_Background640x480(benchmark::State& state) {
    Frame& frame = TheFrame();
    for (auto _ : state) {
        frame.DrawBackground();
        // Makes the compiler treat the pixels as read, so it can't drop the drawing as unused
        // work.
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Background640x480)->Unit(benchmark::kMicrosecond);

void BM_Sprites200(benchmark::State& state) {
    Frame& frame = TheFrame();
    for (auto _ : state) {
        frame.DrawSprites();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Sprites200)->Unit(benchmark::kMicrosecond);

void BM_TextLines40(benchmark::State& state) {
    Frame& frame = TheFrame();
    for (auto _ : state) {
        frame.DrawText();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_TextLines40)->Unit(benchmark::kMicrosecond);

void BM_PaletteConversion640x480(benchmark::State& state) {
    // Called only for its effect: the display must be running before its primary surface is
    // fetched.
    TheFrame();
    PixelBuffer screen = GetPrimary().GetSurface();
    platform::ScreenColours colours{};
    for (size_t i = 0; i < colours.size(); ++i) {
        // The blue part wraps at 256: entry 100 becomes (100, 155, 44).
        colours[i] = {static_cast<uint8_t>(i), static_cast<uint8_t>(255 - i), static_cast<uint8_t>(i * 3)};
    }
    // Packed once outside the loop, so the timing covers the pixels alone.
    const platform::PackedColours packed = platform::PackColours(colours);
    std::vector<uint32_t> out(640 * 480);
    for (auto _ : state) {
        platform::ConvertToRgb({screen.base, screen.width, screen.height, screen.pitch}, {0, 0, 640, 480},
                               packed, out.data(), 640);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PaletteConversion640x480)->Unit(benchmark::kMicrosecond);

// Everything a full redraw does, up to the presenter's frame.
void BM_FullRedraw(benchmark::State& state) {
    Frame& frame = TheFrame();
    for (auto _ : state) {
        // The background covers the last pass's sprites and text, so it has to come first.
        frame.DrawBackground();
        frame.DrawSprites();
        frame.DrawText();
        MarkScreenChanged(ScreenRect);
        ShowScreen();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FullRedraw)->Unit(benchmark::kMicrosecond);

}  // namespace
