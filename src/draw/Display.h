// The screen: the presenter that shows it, the persistent 640 x 480 primary that holds what is
// on it, and the main offscreen that windows draw into.
#pragma once

#include <memory>

#include "foundation/Rect.h"

namespace platform {
class Presenter;
}
class Offscreen;

inline constexpr int32_t kScreenWidth = 640;
inline constexpr int32_t kScreenHeight = 480;
// The clip of every port, of dirty rectangles and of the cursor.
inline constexpr Rect ScreenRect(0, 0, kScreenWidth, kScreenHeight);

// Opens the presenter, makes the primary and sets the black palette. A second call returns true
// and changes nothing. When the presenter cannot open or the primary cannot be made, the failure
// is reported with "Couldn't make the 640 x 480 screen", nothing is kept, and the result is false.
bool StartDisplay(std::unique_ptr<platform::Presenter> presenter);
bool IsDisplayStarted();
// Drops the presenter and the primary (at exit, and between tests).
void ReleaseDisplay();
// Null while the display is not started.
platform::Presenter* GetPresenter();

// The picture of what is on the screen. Without a started display it has no pixels, so whatever
// is drawn into it is reported and dropped.
Offscreen& GetPrimary();
// The 640 x 480 offscreen the windows draw into, made by InitMainOffscreen; false (reported) when
// it cannot be made.
Offscreen& GetMainOffscreen();
bool InitMainOffscreen();

// Fills the whole primary with index 0.
void ClearScreen();
// An area of the primary changed and is shown at the next ShowScreen.
void MarkScreenChanged(const Rect& rect);
// Hands every changed area to the presenter, then shows them.
void ShowScreen();
void WaitForVerticalBlank();
