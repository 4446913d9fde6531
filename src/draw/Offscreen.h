// An 8-bit drawing surface in memory: windows, tiles and the screen itself are offscreens, and
// all copying between them happens here, clipped and optionally colour-keyed.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/PixelBuffer.h"
#include "foundation/Point.h"
#include "foundation/Rect.h"

class DrawPort;

class Offscreen {
public:
    // Larger surfaces are refused.
    static constexpr int32_t kMaxSide = 4096;

    Offscreen();
    virtual ~Offscreen();
    Offscreen(const Offscreen&) = delete;
    Offscreen& operator=(const Offscreen&) = delete;

    // Makes the pixels, all index 0. The size is kept either way; a size outside 1..4096 or
    // memory that cannot be had is reported and leaves the offscreen without pixels (false).
    bool Create(int32_t width, int32_t height);
    void ReleaseSurface();
    bool HasSurface() const { return !pixels_.empty(); }
    // The pixels to draw into; its base is null while there are none.
    PixelBuffer GetSurface();
    int32_t GetWidth() const { return width_; }
    int32_t GetHeight() const { return height_; }
    int32_t GetPitch() const { return pitch_; }
    // The pixel at (x, y); 0 outside the surface.
    uint8_t GetPixel(int32_t x, int32_t y) const;

    // Where a copy lands when no destination rectangle is given.
    void SetPosition(int32_t x, int32_t y) { position_.Set(x, y); }
    const Point& GetPosition() const { return position_; }

    // Keyed copies skip the source pixels of this index.
    void SetColorKey(uint8_t index) { colorKey_ = index; }
    bool HasColorKey() const { return colorKey_ >= 0; }

    // The copies: source is the rectangle given or the whole surface; destination the rectangle
    // given or one of the source's size at this offscreen's position. The part of the source
    // inside this surface is copied to the destination's top-left, cut to the destination
    // rectangle and to the target surface; nothing is ever stretched. A copy from or into an
    // offscreen without pixels, or keyed without a key, is reported and copies nothing.

    // Into the screen (the primary), which is then shown at the next ShowScreen.
    void CopyToScreen(const Rect* destination, const Rect* source, bool keyed);
    void CopyToOffscreen(Offscreen& target, const Rect* destination, const Rect* source, bool keyed);
    // Into the port's target: the destination is in the port's coordinates and cut to its clip.
    void DrawToPort(DrawPort& port, const Rect* destination, const Rect* source, bool keyed);

    // The rectangle (or the whole surface) in one index; an empty rectangle does nothing.
    void FillRect(const Rect* rect, uint8_t index);

    // The number of offscreens that exist.
    static int GetLiveCount();

private:
    void CopyInto(Offscreen& target, const Rect* destination, const Rect* source, const Rect& clip,
                  bool keyed, const char* file, int line);

    std::vector<uint8_t> pixels_;
    int32_t width_ = 0;
    int32_t height_ = 0;
    int32_t pitch_ = 0;
    Point position_;
    int colorKey_ = -1;
};

// A drawing failure on the debugger output, with the destination and source rectangles (a missing
// one as -1, -1, -1, -1), and an assertion report.
void ReportDrawError(const char* error, const char* reason, const char* file, int line,
                     const Rect* destination, const Rect* source);
