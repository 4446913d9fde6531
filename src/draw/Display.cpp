// The screen: presenter, primary and main offscreen.
#include "draw/Display.h"

#include <cstddef>
#include <vector>

#include "foundation/Report.h"
#include "platform/Presenter.h"
#include "draw/Offscreen.h"
#include "draw/ScreenPalette.h"

namespace {

// More separate areas than this are shown as the one rectangle around them.
constexpr size_t kMaxChangedAreas = 32;

// The display counts as started exactly when presenter is set. The changed list holds areas
// already cut to the screen, at most kMaxChangedAreas of them.
struct DisplayState {
    std::unique_ptr<platform::Presenter> presenter;
    Offscreen primary;
    Offscreen mainOffscreen;
    std::vector<Rect> changed;
};

// Made on the first call and shared by all functions here, so nothing depends on the order of
// static initialisation.
DisplayState& State() {
    static DisplayState state;
    return state;
}

}  // namespace

bool StartDisplay(std::unique_ptr<platform::Presenter> presenter) {
    DisplayState& state = State();
    if (state.presenter != nullptr) {
        return true;
    }
    // The primary is made only after Open succeeds, and the presenter is stored only after both,
    // so a failure leaves IsDisplayStarted false and a later call may try again.
    if (presenter == nullptr || !presenter->Open(kScreenWidth, kScreenHeight) ||
        !state.primary.Create(kScreenWidth, kScreenHeight)) {
        state.primary.ReleaseSurface();
        ReportError("Couldn't make the 640 x 480 screen", __FILE__, __LINE__);
        return false;
    }
    state.presenter = std::move(presenter);
    state.changed.clear();
    SetBlackPalette();
    return true;
}

bool IsDisplayStarted() { return State().presenter != nullptr; }

void ReleaseDisplay() {
    DisplayState& state = State();
    state.presenter.reset();
    state.primary.ReleaseSurface();
    state.mainOffscreen.ReleaseSurface();
    state.changed.clear();
    ResetScreenPalette();
}

platform::Presenter* GetPresenter() { return State().presenter.get(); }

Offscreen& GetPrimary() { return State().primary; }

Offscreen& GetMainOffscreen() { return State().mainOffscreen; }

bool InitMainOffscreen() { return State().mainOffscreen.Create(kScreenWidth, kScreenHeight); }

void ClearScreen() {
    if (GetPrimary().HasSurface()) {
        GetPrimary().FillRect(nullptr, 0);
    }
}

void MarkScreenChanged(const Rect& rect) {
    DisplayState& state = State();
    Rect area = rect;
    area.Intersect(ScreenRect);
    if (area.IsEmpty() || state.presenter == nullptr) {
        return;
    }
    // An area inside a listed one is already due to be shown. One that only overlaps is listed
    // separately.
    for (const Rect& known : state.changed) {
        if (area.IsWithin(known)) {
            return;
        }
    }
    // With 32 areas listed, the next one grows over all of them and replaces them, so the list
    // starts again with a single entry.
    if (state.changed.size() >= kMaxChangedAreas) {
        for (const Rect& known : state.changed) {
            area.Union(known);
        }
        state.changed.clear();
    }
    state.changed.push_back(area);
}

void ShowScreen() {
    DisplayState& state = State();
    if (state.presenter == nullptr) {
        return;
    }
    PixelBuffer surface = state.primary.GetSurface();
    const platform::ScreenPixels screen{surface.base, surface.width, surface.height, surface.pitch};
    // Areas are passed as their four edges, not as a position and a size.
    for (const Rect& area : state.changed) {
        state.presenter->Update(screen, {area.left, area.top, area.right, area.bottom});
    }
    // Cleared once handed over, so that the next pass starts empty. Show runs even when no area
    // had changed.
    state.changed.clear();
    state.presenter->Show();
}

void WaitForVerticalBlank() {
    if (State().presenter != nullptr) {
        State().presenter->WaitForVerticalBlank();
    }
}
