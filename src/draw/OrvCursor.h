// The game's own animated mouse cursor: 20 frames of the current cursor id at 20 frames a second.
// Where the display draws a pointer of its own, the frames are handed to it (nothing of the
// screen is redrawn for the cursor); else the cursor is drawn into the main offscreen only while
// the dirty rectangles are copied to the screen.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "foundation/Point.h"
#include "foundation/Rect.h"
#include "foundation/Stopwatch.h"

class DrawPort;
class Gxpict;
class Offscreen;

class OrvCursor {
public:
    static constexpr int kFrames = 20;
    static constexpr int32_t kFramesPerSecond = 20;
    static constexpr int32_t kNormalCursor = 50;

    // Starts with the normal cursor.
    OrvCursor();
    virtual ~OrvCursor();
    OrvCursor(const OrvCursor&) = delete;
    OrvCursor& operator=(const OrvCursor&) = delete;

    // Loads pictures id .. id + 19 of the main picture file; the same id again costs nothing. A
    // missing picture, or an id without a hot spot, is reported. The frame count goes on.
    void SetCursor(int32_t id);
    int32_t GetCursorId() const { return id_; }
    // The pixel of a cursor's frames that sits on the pointer; (0, 0) for an unknown id.
    static Point HotSpotOf(int32_t id);
    const Point& GetHotSpot() const { return hotSpot_; }

    // Reads the pointer, and whether it is over the screen at all.
    void UpdatePosition();
    // True when the display shows the frames as its own pointer.
    bool IsOnDisplay() const { return onDisplay_; }
    void SetPosition(const Point& position) { position_ = position; }
    const Point& GetPosition() const { return position_; }
    // Where the current frame goes in the screen: the pointer less the hot spot, the size of
    // frame 0; empty when the display draws the pointer or the pointer is off the screen.
    Rect GetRect() const;
    // Moves to the next frame when one is due; true when it did.
    bool Advance();
    int GetFrameIndex() const { return frame_; }
    int32_t MsUntilNextFrame() const { return stopwatch_.MsUntilDue(); }

    void SaveUnder();
    // The current frame at its place, when it meets area.
    void Draw(const Rect& area);
    void RestoreUnder();
    void ReleaseFrames();

private:
    // Gives the current frame to the display's pointer, when the display has one.
    void ShowOnDisplay();

    Stopwatch stopwatch_;
    Point hotSpot_;
    Point position_;
    int32_t width_ = 0;
    int32_t height_ = 0;
    Rect bounds_;
    int32_t id_ = -1;
    int frame_ = 0;
    std::array<Gxpict*, kFrames> frames_{};
    std::unique_ptr<Offscreen> saveUnder_;
    // The current frame on transparent index 1, for the display's pointer.
    std::unique_ptr<Offscreen> frameImage_;
    bool onDisplay_ = false;
    bool overScreen_ = true;
    std::unique_ptr<DrawPort> port_;
};
