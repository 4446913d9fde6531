// The placeholder screen.
#include "shell/PlaceholderScreen.h"

#include <string>

#include "foundation/Exception.h"
#include "foundation/Report.h"
#include "foundation/StringC.h"
#include "game/ScreenId.h"
#include "draw/Display.h"
#include "draw/DrawPort.h"
#include "draw/DrawingUtilities.h"
#include "draw/OrvLook.h"
#include "ui/Window.h"

namespace {

// Interface colours every look palette shares.
constexpr uint8_t kBlack = 0;
constexpr uint8_t kBevelDark = 2;
constexpr uint8_t kBevelFace = 4;
constexpr uint8_t kBevelLight = 7;
constexpr uint8_t kTitleText = 14;
constexpr uint8_t kPlainText = 26;
constexpr uint8_t kShadow = 0;
constexpr uint8_t kShadowStyle = 4;
constexpr uint8_t kStarDim = 2;
constexpr uint8_t kStarGrey = 5;
constexpr uint8_t kStarLight = 13;
constexpr uint8_t kStarBright = 16;

// Paints the whole placeholder picture into the window's background port: star field, bevelled
// panel, then text. A window without a background port is left unpainted, yet Make still shows it.
void PaintBackground(Window& window, int32_t id) {
    DrawPort* port = window.GetBackgroundPort();
    if (port == nullptr) return;
    port->SetClipRect(ScreenRect);
    // Deep space: black with a fixed field of stars, dim ones many and bright ones few.
    port->SetPenColor(kBlack);
    port->FillRect(ScreenRect);
    uint32_t seed = 20251;
    // A linear congruential generator on unsigned arithmetic, where overflow wraps by definition.
    // With the fixed seed the stars fall in the same places on every call. The first value drawn
    // is 8734.
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) & 0x7FFF;
    };
    for (int star = 0; star < 500; ++star) {
        const int32_t x = static_cast<int32_t>(next() % kScreenWidth);
        const int32_t y = static_cast<int32_t>(next() % kScreenHeight);
        // Each star takes three numbers in the order x, y, kind; taking them in another order
        // would move the whole field.
        const uint32_t kind = next() % 100;
        // Kinds 0..59 are dim, 60..84 grey, 85..96 light and 97..99 bright, so of 500 stars about
        // 300, 125, 60 and 15.
        port->SetPenColor(kind < 60 ? kStarDim : kind < 85 ? kStarGrey : kind < 97 ? kStarLight : kStarBright);
        port->FillRect(Rect(x, y, x + 1, y + 1));
    }
    const Rect panel(120, 150, 520, 330);
    DrawBevelBox(*port, panel, kBevelFace, kBevelLight, kBevelDark);
    // The light and dark edge colours are swapped against the panel's, which makes this title
    // strip look sunken. It spans 126..514 across and 156..196 down.
    DrawBevelBox(*port, Rect(panel.left + 6, panel.top + 6, panel.right - 6, panel.top + 46), kBevelDark, kBevelDark,
                 kBevelLight);
    if (OrvLook::GetFont(4) == nullptr) return;
    port->SetFont(OrvLook::GetFont(4));
    port->SetTextAttributes(kShadowStyle | 1, kTitleText, kShadow);
    // 320 is the middle of the panel, (120 + 520) / 2, and the text rows are offsets from its top,
    // so this one is at 183.
    port->DrawString(320, panel.top + 33, StringC("Orv Velnora 2.0"), 1);
    port->SetFont(OrvLook::GetFont(2));
    port->SetTextAttributes(kShadowStyle, kPlainText, kShadow);
    const std::string name = std::string(PlaceholderScreen::ScreenName(id)) + " screen";
    port->DrawString(320, panel.top + 90, StringC(name.c_str()), 1);
    port->DrawString(320, panel.top + 115, StringC("is still being built."), 1);
    port->SetTextAttributes(kShadowStyle, kBevelLight, kShadow);
    port->DrawString(320, panel.top + 160, StringC("Alt+X quits, Alt+N returns to the start"), 1);
}

}  // namespace

const char* PlaceholderScreen::ScreenName(int32_t id) {
    // The result is never null: an id that FindScreen does not know gives "Unknown", so
    // PaintBackground can build a string from it.
    const ScreenInfo* screen = FindScreen(static_cast<ScreenId>(id));
    return screen != nullptr ? screen->name : "Unknown";
}

ViewCmnder* PlaceholderScreen::Make(int32_t id) {
    Window* window = nullptr;
    try {
        window = Window::Open(kWindowId, OrvLook::GetLookPalette(0), GetMainOffscreen());
    } catch (const Exception&) {
        // No layout for it: the same plain window, made here.
        window = new Window(kWindowId, ScreenRect, "Placeholder");
        window->AddRef();
        window->Prepare(OrvLook::GetLookPalette(0), GetMainOffscreen());
    }
    // Painting comes before Show, so the window appears with its picture already in place.
    PaintBackground(*window, id);
    auto* screen = new PlaceholderScreen(window, id);
    window->Show(true);
    return screen;
}
