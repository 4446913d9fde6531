// The 256 colours the screen shows, and the fades between palettes.
#include "draw/ScreenPalette.h"

#include <algorithm>
#include <cstddef>

#include "foundation/Gxpal.h"
#include "foundation/Report.h"
#include "foundation/Stopwatch.h"
#include "platform/Presenter.h"
#include "platform/SystemServices.h"
#include "draw/Display.h"
#include "draw/Offscreen.h"

namespace {

// Holds the one current palette and sends each change of it to the presenter. The set functions
// and every step of a fade go through SetPaletteEntries, which stores the entries, passes on their
// colours and shows the screen again. A fade starts from the stored palette, so it continues from
// whatever was last shown, and it blocks its caller until the last step.
constexpr int kFadeSteps = 52;
// 52 steps of 5 cover 260, more than the widest distance of 255; lowering either number can leave
// a fade short of its target.
constexpr int kFadeStepSize = 5;
// Fade steps per second.
constexpr int kFadeRate = 100;

PaletteEntries& Current() {
    static PaletteEntries entries = [] {
        PaletteEntries black{};
        for (int i = 0; i < 256; ++i) {
            black[static_cast<size_t>(i)].flags = PaletteFlagsFor(i);
        }
        return black;
    }();
    return entries;
}

PaletteEntries AllOf(uint8_t value) {
    PaletteEntries entries{};
    for (int i = 0; i < 256; ++i) {
        entries[static_cast<size_t>(i)] = {value, value, value, PaletteFlagsFor(i)};
    }
    return entries;
}

// The last step is cut to what is left, so it never overshoots: 253 toward 255 adds 2, not 5. A
// value already on its target subtracts 0.
uint8_t StepToward(uint8_t value, uint8_t target) {
    if (value < target) {
        return static_cast<uint8_t>(value + std::min(target - value, kFadeStepSize));
    }
    return static_cast<uint8_t>(value - std::min(value - target, kFadeStepSize));
}

void Fade(const PaletteEntries& target) {
    if (!IsDisplayStarted()) {
        return;
    }
    Stopwatch pace(kFadeRate);
    // A working copy: only red, green and blue are stepped, so each entry keeps the flags it had
    // before the fade.
    PaletteEntries entries = Current();
    for (int step = 0; step < kFadeSteps; ++step) {
        for (size_t i = 0; i < entries.size(); ++i) {
            entries[i].red = StepToward(entries[i].red, target[i].red);
            entries[i].green = StepToward(entries[i].green, target[i].green);
            entries[i].blue = StepToward(entries[i].blue, target[i].blue);
        }
        WaitForVerticalBlank();
        SetPaletteEntries(entries);
        while (!pace.IsDue()) {
            platform::Sleep(1);
        }
    }
}

}  // namespace

void SetPaletteEntries(const PaletteEntries& entries) {
    platform::Presenter* presenter = GetPresenter();
    if (presenter == nullptr) {
        return;
    }
    // Stored only once a presenter is known, so a call without a display leaves the remembered
    // palette as it was.
    Current() = entries;
    platform::ScreenColours colours{};
    for (size_t i = 0; i < colours.size(); ++i) {
        colours[i] = {entries[i].red, entries[i].green, entries[i].blue};
    }
    presenter->SetColours(colours);
    // An indexed screen changes colour everywhere at once.
    MarkScreenChanged(ScreenRect);
    ShowScreen();
}

void SetScreenPalette(const Gxpal& palette) { SetPaletteEntries(palette.GetEntries()); }

void SetBlackPalette() { SetPaletteEntries(AllOf(0)); }

void SetWhitePalette() { SetPaletteEntries(AllOf(255)); }

const PaletteEntries& GetScreenPalette() { return Current(); }

uint32_t GetPaletteColor(int index) {
    ORV_ASSERT(index >= 0 && index < 256);
    if (index < 0 || index >= 256) {
        return 0;
    }
    const PaletteEntry& entry = Current()[static_cast<size_t>(index)];
    // Red 16, green 32 and blue 48 give 0x302010.
    return static_cast<uint32_t>(entry.red) | static_cast<uint32_t>(entry.green) << 8 |
           static_cast<uint32_t>(entry.blue) << 16;
}

// Writes the stored palette directly, because SetPaletteEntries changes nothing once the presenter
// is gone.
void ResetScreenPalette() { Current() = AllOf(0); }

void FadeToBlack() { Fade(AllOf(0)); }

void FadeToWhite() { Fade(AllOf(255)); }

void FadeToPalette(const Gxpal& target) { Fade(target.GetEntries()); }
