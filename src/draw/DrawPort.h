// The drawing context of every pane: a target offscreen with an origin, a clip, colours, a pen,
// a font and a text style. Coordinates are the port's own (the origin added gives the target's)
// unless a function says otherwise.
#pragma once

#include <cstdint>
#include <string_view>

#include "foundation/Point.h"
#include "foundation/Rect.h"

class Gxfont;
class Gxpict;
class Offscreen;
class StringC;
class TextSpan;
class SurfaceLock;

class DrawPort {
public:
    // Size from the target; origin (0, 0); colours 0; pen at (0, 0) of size 1; the clip empty, so
    // nothing is drawn until a clip is set; no font; style 0.
    explicit DrawPort(Offscreen* target = nullptr);
    virtual ~DrawPort() = default;
    DrawPort(const DrawPort&) = default;
    DrawPort& operator=(const DrawPort&) = default;
    void Assign(const DrawPort& other) { *this = other; }

    Offscreen* GetTarget() const { return target_; }
    void SetTarget(Offscreen* target);
    // The size from the target.
    void UpdateSize();
    int32_t GetWidth() const { return width_; }
    int32_t GetHeight() const { return height_; }

    void SetOrigin(int32_t x, int32_t y) { origin_.Set(x, y); }
    const Point& GetOrigin() const { return origin_; }
    int32_t ToTargetX(int32_t x) const { return x + origin_.x; }
    int32_t ToTargetY(int32_t y) const { return y + origin_.y; }

    // The clip becomes rect moved by the origin, cut to the port's size and to the screen; a
    // rectangle wholly outside gives (0, 0, 0, 0). Returns the clip (target coordinates).
    const Rect& SetClipRect(const Rect& rect);
    const Rect& ClipTo(const Rect& rect) { return SetClipRect(rect); }
    const Rect& GetClipRect() const { return clip_; }

    void SetPenColor(uint8_t colour) { penColour_ = colour; }
    void SetShadowColor(uint8_t colour) { shadowColour_ = colour; }
    void SetThirdColor(uint8_t colour) { thirdColour_ = colour; }
    uint8_t GetPenColor() const { return penColour_; }
    uint8_t GetShadowColor() const { return shadowColour_; }
    uint8_t GetThirdColor() const { return thirdColour_; }
    void SetPenSize(uint8_t size) { penSize_ = size; }
    uint8_t GetPenSize() const { return penSize_; }
    // Target coordinates.
    const Point& GetPenPosition() const { return pen_; }
    void MoveTo(int32_t x, int32_t y);

    void SetFont(Gxfont* font) { font_ = font; }
    Gxfont* GetFont() const { return font_; }
    void SetTextStyle(uint8_t style) { style_ = style; }
    uint8_t GetTextStyle() const { return style_; }
    // The style and pen colour; the shadow colour too when the style asks for a shadow.
    void SetTextAttributes(uint8_t style, uint8_t colour, uint8_t shadowColour);

    // Lines leave out their end point: a line from (0, 0) to (10, 0) covers x = 0..9. Of a
    // vertical line the lower end is left out, whichever way it is drawn, as the right end is
    // of every other line.
    void LineTo(int32_t x, int32_t y);
    void LineToPoint(const Point& point) { LineTo(point.x, point.y); }
    void DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    void DrawLinePoints(const Point& from, const Point& to) { DrawLine(from.x, from.y, to.x, to.y); }
    // Target coordinates, pen colour; the pen does not move.
    void DrawLineRaw(int32_t x1, int32_t y1, int32_t x2, int32_t y2);

    // Four one-pixel lines in the pen colour just inside rect.
    void FrameRect(const Rect& rect);
    // The top and left edges in the pen colour, the bottom and right ones in the shadow colour.
    void FrameRect3D(const Rect& rect);
    // The rect, cut to the clip, in the pen colour.
    void FillRect(const Rect& rect);
    // The whole target in the pen colour, clip or not.
    void FillTarget();

    // One line of text in the port's font, style and colours, its baseline at (x, y), clipped.
    void DrawString(int32_t x, int32_t y, const StringC& text, uint8_t alignment);
    void DrawTextSpan(int32_t x, int32_t y, const TextSpan& span, uint8_t alignment);
    void DrawChar(int32_t x, int32_t y, char character, uint8_t alignment);
    void DrawChars(int32_t x, int32_t y, std::string_view text, uint8_t alignment);
    // Text broken into lines that fit the box (target coordinates), clipped to the box and the clip.
    void DrawStringWrapped(int32_t x, int32_t y, const StringC& text, uint8_t alignment, const Rect& box);
    void DrawCharsWrapped(std::string_view text, uint8_t alignment, const Rect& box);
    int32_t GetCharWidth(char character) const;
    int32_t GetCharsWidth(std::string_view text) const;
    int32_t GetStringWidth(const StringC& text) const;

    // A picture with its top-left at (x, y), index 1 transparent, clipped. A picture whose rows
    // do not check throws FormatException and draws nothing.
    void DrawPicture(const Gxpict& picture, int32_t x, int32_t y);
    // The picture's shape in one colour.
    void DrawPictureInColour(const Gxpict& picture, int32_t x, int32_t y, uint8_t colour);

    // That rectangle of the target (target coordinates) to the same place on the screen.
    void CopyToScreen(const Rect& rect);

private:
    void DrawLineIn(SurfaceLock& lock, uint8_t colour, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    void DrawText(int32_t x, int32_t y, std::string_view text, uint8_t alignment, const Rect* box);

    Offscreen* target_ = nullptr;
    int32_t width_ = 0;
    int32_t height_ = 0;
    Point origin_;
    uint8_t penColour_ = 0;
    uint8_t shadowColour_ = 0;
    uint8_t thirdColour_ = 0;
    Point pen_;
    uint8_t penSize_ = 1;
    Rect clip_;
    Gxfont* font_ = nullptr;
    uint8_t style_ = 0;
};
