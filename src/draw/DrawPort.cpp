// The drawing context of every pane.
#include "draw/DrawPort.h"
#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>

#include "foundation/Gxpict.h"
#include "foundation/StringC.h"
#include "foundation/TextSpan.h"
#include "draw/Display.h"
#include "draw/Gxfont.h"
#include "draw/Offscreen.h"
#include "draw/SurfaceLock.h"
#include "draw/TextRecord.h"

// Turns drawing calls in port coordinates into pixels of a target offscreen, adding the origin to
// points and, apart from FillTarget and CopyToScreen, cutting output to clip_. Lines, the 3D frame
// and pictures go through a SurfaceLock, plain fills go to the offscreen, and text is packed into
// a TextRecord for the font. Both clip_ and pen_ are kept in target coordinates, so a later
// SetOrigin moves neither. Set the target first, then the origin, then the clip, because
// SetClipRect uses the size and origin of that moment.
DrawPort::DrawPort(Offscreen* target) : target_(target) { UpdateSize(); }

// The clip stays as it was, so call SetClipRect afterwards to fit it to the new target.
void DrawPort::SetTarget(Offscreen* target) {
    target_ = target;
    UpdateSize();
}

void DrawPort::UpdateSize() {
    // Without a target the size is 0 x 0, which makes any clip set afterwards empty.
    width_ = target_ != nullptr ? target_->GetWidth() : 0;
    height_ = target_ != nullptr ? target_->GetHeight() : 0;
}

// With origin (10, 20) and a 200 x 100 target, (0, 0, 300, 50) is moved to (10, 20, 310, 70) and
// cut to (10, 20, 200, 70).
const Rect& DrawPort::SetClipRect(const Rect& rect) {
    Rect clip = rect;
    clip.Offset(origin_.x, origin_.y);
    clip.left = std::max(clip.left, 0);
    clip.top = std::max(clip.top, 0);
    clip.right = std::min(clip.right, width_);
    clip.bottom = std::min(clip.bottom, height_);
    // Clamping edge by edge can leave them crossed when the rectangle lies outside; the
    // intersection turns that into an empty one.
    clip.Intersect(ScreenRect);
    clip_ = clip;
    return clip_;
}

void DrawPort::MoveTo(int32_t x, int32_t y) { pen_.Set(ToTargetX(x), ToTargetY(y)); }

void DrawPort::SetTextAttributes(uint8_t style, uint8_t colour, uint8_t shadowColour) {
    style_ = style;
    penColour_ = colour;
    // Otherwise the old shadow colour stays, and FrameRect3D goes on using it.
    if ((style & TextRecord::kShadow) != 0) {
        shadowColour_ = shadowColour;
    }
}

void DrawPort::LineTo(int32_t x, int32_t y) {
    const int32_t toX = ToTargetX(x);
    const int32_t toY = ToTargetY(y);
    // The pen is already in target coordinates, so only the new end has the origin added.
    DrawLineRaw(pen_.x, pen_.y, toX, toY);
    pen_.Set(toX, toY);
}

void DrawPort::DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    MoveTo(x1, y1);
    LineTo(x2, y2);
}

void DrawPort::DrawLineRaw(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    SurfaceLock lock(*this, 0, 0);
    DrawLineIn(lock, penColour_, x1, y1, x2, y2);
}

// Level and upright lines are clipped first and written directly, while slanted ones are walked
// pixel by pixel. The colour is an argument so that FrameRect3D can draw in two colours under one
// lock.
void DrawPort::DrawLineIn(SurfaceLock& lock, uint8_t colour, int32_t x1, int32_t y1, int32_t x2,
                          int32_t y2) {
    if (!lock.IsLocked() || clip_.IsEmpty()) {
        return;
    }
    // The clip lies inside the target (SetClipRect keeps it there), so every write below is
    // inside the surface.
    Rect clip = clip_;
    // SetTarget leaves clip_ alone, so the clip is also cut to the surface that is locked now.
    clip.Intersect(Rect(0, 0, lock.GetSurface().width, lock.GetSurface().height));
    uint8_t* base = lock.GetBase();
    const int32_t pitch = lock.GetPitch();
    if (y1 == y2) {
        if (y1 < clip.top || y1 >= clip.bottom) {
            return;
        }
        // Ordering the ends first makes both directions cover the same pixels: from x = 9 to x = 2
        // fills 2 to 8. Equal ends fill nothing.
        const int32_t from = std::max(std::min(x1, x2), clip.left);
        const int32_t to = std::min(std::max(x1, x2), clip.right);
        if (from < to) {
            std::memset(base + static_cast<ptrdiff_t>(y1) * pitch + from, colour, static_cast<size_t>(to - from));
        }
        return;
    }
    if (x1 == x2) {
        if (x1 < clip.left || x1 >= clip.right) {
            return;
        }
        const int32_t from = std::max(std::min(y1, y2), clip.top);
        const int32_t to = std::min(std::max(y1, y2), clip.bottom);
        for (int32_t y = from; y < to; ++y) {
            base[static_cast<ptrdiff_t>(y) * pitch + x1] = colour;
        }
        return;
    }
    // From here x only grows. The y values are swapped along with it to keep the slope.
    if (x1 > x2) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    // 64-bit steps: the ends may lie anywhere.
    const int64_t dx = static_cast<int64_t>(x2) - x1;
    const int64_t dy = std::abs(static_cast<int64_t>(y2) - y1);
    const int32_t step = y2 > y1 ? 1 : -1;
    int64_t x = x1;
    int64_t y = y1;
    // The sum decides how long each run along the longer axis is, and its remainder carries into
    // the next run. With dx 5 and dy 2, the first run starts at 5 and plots three pixels, leaving
    // -1; the second starts at 4 and plots two.
    int64_t sum = 0;
    bool entered = false;
    // Plots one pixel; false once the line has left the clip after being inside it.
    auto plot = [&]() {
        if (x >= clip.left && x < clip.right && y >= clip.top && y < clip.bottom) {
            base[y * pitch + x] = colour;
            entered = true;
            return true;
        }
        // Before the clip is reached the walk must go on. Once the line has left it, a straight
        // line cannot come back into a rectangle, so the rest is skipped.
        return !entered;
    };
    if (dx >= dy) {
        while (x < x2) {
            sum += dx;
            while (sum > 0 && x < x2) {
                if (!plot()) return;
                ++x;
                sum -= dy;
            }
            y += step;
        }
    } else {
        // The same walk with the axes exchanged: y runs and x moves on after each run. From (0, 0)
        // to (2, 4) it plots (0, 0), (0, 1), (1, 2) and (1, 3).
        while (y != y2) {
            sum += dy;
            while (sum > 0 && y != y2) {
                if (!plot()) return;
                y += step;
                sum -= dx;
            }
            ++x;
        }
    }
}

// Lines leave out their end, so right and bottom serve as ends while the far edges lie one pixel
// inside: (0, 0, 10, 5) has its last column at 9 and its last row at 4. The pen is left at (right
// - 1, bottom).
void DrawPort::FrameRect(const Rect& rect) {
    DrawLine(rect.left, rect.top, rect.right, rect.top);
    DrawLine(rect.left, rect.top, rect.left, rect.bottom);
    DrawLine(rect.left, rect.bottom - 1, rect.right, rect.bottom - 1);
    DrawLine(rect.right - 1, rect.top, rect.right - 1, rect.bottom);
}

void DrawPort::FrameRect3D(const Rect& rect) {
    const int32_t x1 = ToTargetX(rect.left);
    const int32_t y1 = ToTargetY(rect.top);
    // The pen size only sets how far in the right and bottom edges lie; the edges stay one pixel
    // thick. For (0, 0, 10, 10) and size 1, both x2 and y2 are 9.
    const int32_t x2 = ToTargetX(rect.right - penSize_);
    const int32_t y2 = ToTargetY(rect.bottom - penSize_);
    SurfaceLock lock(*this, 0, 0);
    if (!lock.IsLocked() || clip_.IsEmpty()) {
        return;
    }
    DrawLineIn(lock, shadowColour_, x1, y2, x2, y2);
    DrawLineIn(lock, penColour_, x1 + 1, y1, x2 - 1, y1);
    // Both limits are inclusive, and row y2 is left to the bottom line. The writes below are
    // checked against clip_ alone, so it must lie within the surface.
    const int32_t from = std::max(y1, clip_.top);
    const int32_t to = std::min(y2 - 1, clip_.bottom - 1);
    for (int32_t y = from; y <= to; ++y) {
        uint8_t* row = lock.GetBase() + static_cast<ptrdiff_t>(y) * lock.GetPitch();
        if (x1 >= clip_.left && x1 < clip_.right) row[x1] = penColour_;
        if (x2 >= clip_.left && x2 < clip_.right) row[x2] = shadowColour_;
    }
}

void DrawPort::FillRect(const Rect& rect) {
    if (target_ == nullptr) {
        return;
    }
    Rect area = rect;
    area.Offset(origin_.x, origin_.y);
    // The offscreen is given only a rectangle and a colour, so the clip has to be applied here.
    area.Intersect(clip_);
    if (!area.IsEmpty()) {
        target_->FillRect(&area, penColour_);
    }
}

void DrawPort::FillTarget() {
    if (target_ != nullptr) {
        target_->FillRect(nullptr, penColour_);
    }
}

// Takes x and y in target coordinates; callers working in port coordinates add the origin first.
// Without a font nothing is drawn.
void DrawPort::DrawText(int32_t x, int32_t y, std::string_view text, uint8_t alignment, const Rect* box) {
    if (font_ == nullptr || text.empty()) {
        return;
    }
    TextRecord record;
    record.port = this;
    record.x = x;
    record.y = y;
    record.chars = text.data();
    // The count has 16 bits, so longer text is cut to its first 65535 characters instead of
    // wrapping round to a small number.
    record.count = static_cast<uint16_t>(std::min<size_t>(text.size(), UINT16_MAX));
    record.style = style_;
    record.alignment = alignment;
    record.penColour = penColour_;
    record.shadowColour = shadowColour_;
    record.thirdColour = thirdColour_;
    // With a box the font places the lines from the box alone, and x and y play no part.
    if (box != nullptr) {
        record.box = *box;
        font_->DrawTextWrapped(record);
    } else {
        font_->DrawText(record);
    }
}

void DrawPort::DrawString(int32_t x, int32_t y, const StringC& text, uint8_t alignment) {
    DrawText(ToTargetX(x), ToTargetY(y), text.Chars(), alignment, nullptr);
}

void DrawPort::DrawTextSpan(int32_t x, int32_t y, const TextSpan& span, uint8_t alignment) {
    DrawText(ToTargetX(x), ToTargetY(y), span.Chars(), alignment, nullptr);
}

void DrawPort::DrawChar(int32_t x, int32_t y, char character, uint8_t alignment) {
    DrawText(ToTargetX(x), ToTargetY(y), std::string_view(&character, 1), alignment, nullptr);
}

void DrawPort::DrawChars(int32_t x, int32_t y, std::string_view text, uint8_t alignment) {
    DrawText(ToTargetX(x), ToTargetY(y), text, alignment, nullptr);
}

void DrawPort::DrawStringWrapped(int32_t x, int32_t y, const StringC& text, uint8_t alignment,
                                 const Rect& box) {
    DrawText(ToTargetX(x), ToTargetY(y), text.Chars(), alignment, &box);
}

void DrawPort::DrawCharsWrapped(std::string_view text, uint8_t alignment, const Rect& box) {
    // The box is already in target coordinates, so the origin is not added.
    DrawText(box.left, box.top, text, alignment, &box);
}

int32_t DrawPort::GetCharWidth(char character) const {
    return GetCharsWidth(std::string_view(&character, 1));
}

int32_t DrawPort::GetCharsWidth(std::string_view text) const {
    // The style matters because each face has its own advances and a shadow adds a pixel.
    return font_ != nullptr ? font_->GetTextWidth(text.data(), static_cast<int32_t>(text.size()), style_) : 0;
}

int32_t DrawPort::GetStringWidth(const StringC& text) const { return GetCharsWidth(text.Chars()); }

void DrawPort::DrawPicture(const Gxpict& picture, int32_t x, int32_t y) {
    SurfaceLock lock(*this, 0, 0);
    if (lock.IsLocked()) {
        // The clip is handed on because the picture does its own clipping.
        picture.DrawTo(lock.GetSurface(), ToTargetX(x), ToTargetY(y), clip_);
    }
}

void DrawPort::DrawPictureInColour(const Gxpict& picture, int32_t x, int32_t y, uint8_t colour) {
    SurfaceLock lock(*this, 0, 0);
    if (lock.IsLocked()) {
        picture.DrawInColour(lock.GetSurface(), ToTargetX(x), ToTargetY(y), colour, clip_);
    }
}

void DrawPort::CopyToScreen(const Rect& rect) {
    if (target_ != nullptr) {
        target_->CopyToScreen(&rect, &rect, false);
    }
}
