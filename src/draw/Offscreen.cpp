// An 8-bit drawing surface in memory, and the copies and fills between surfaces.
#include "draw/Offscreen.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <new>

#include "foundation/Report.h"
#include "platform/SystemServices.h"
#include "draw/Display.h"
#include "draw/DrawPort.h"

namespace {

// Moves and fills 8-bit pixels between surfaces held in memory. The three public copies only work
// out the target, the destination and the clip, then hand over to CopyInto, which does the
// clipping and the pixel loop. Whether a surface can be used is decided by pixels_ being
// non-empty, not by width_ and height_, which outlive a release. Copies and fills that change the
// primary surface are passed to MarkScreenChanged; drawing through the pointer from GetSurface is
// not.
int liveCount = 0;

constexpr const char* kNoSurface = "NOSURFACE";
constexpr const char* kNoSurfaceReason = "The surface has no pixels: it was never made or was released.";

}  // namespace

void ReportDrawError(const char* error, const char* reason, const char* file, int line,
                     const Rect* destination, const Rect* source) {
    const Rect none(-1, -1, -1, -1);
    const Rect& to = destination != nullptr ? *destination : none;
    const Rect& from = source != nullptr ? *source : none;
    char text[512];
    // A text longer than 511 characters is cut and still null-terminated.
    std::snprintf(text, sizeof text,
                  "Error: %s\nReason: %s\nFile: %s\nLine: %i\nTo: (%i, %i, %i, %i)\nFrom: (%i, %i, %i, %i)\n\n",
                  error, reason, file, line, to.left, to.top, to.right, to.bottom, from.left, from.top,
                  from.right, from.bottom);
    platform::DebugOutput(text);
    ReportAssertion(file, line);
}

Offscreen::Offscreen() { ++liveCount; }

Offscreen::~Offscreen() {
    ReleaseSurface();
    --liveCount;
}

// Counts objects with or without pixels: the constructor adds one and the destructor takes it off,
// whatever Create did.
int Offscreen::GetLiveCount() { return liveCount; }

bool Offscreen::Create(int32_t width, int32_t height) {
    // Releasing first means a failed Create leaves no pixels of the old size under the new width_
    // and height_.
    ReleaseSurface();
    width_ = width;
    height_ = height;
    if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide) {
        ReportDrawError("INVALIDPARAMS", "The surface size is outside 1 to 4096.", __FILE__, __LINE__,
                        nullptr, nullptr);
        return false;
    }
    // Rows start on four-byte boundaries.
    const int32_t pitch = (width + 3) & ~3;
    // The padding at the row ends is zeroed too. For 13 x 10 the pitch is 16, so 160 bytes are
    // held.
    try {
        pixels_.assign(static_cast<size_t>(pitch) * static_cast<size_t>(height), 0);
    } catch (const std::bad_alloc&) {
        ReportDrawError("OUTOFMEMORY", "There is not enough memory for the surface.", __FILE__,
                        __LINE__, nullptr, nullptr);
        return false;
    }
    pitch_ = pitch;
    return true;
}

void Offscreen::ReleaseSurface() {
    pixels_.clear();
    // clear alone keeps the capacity; this asks the vector to give the memory back.
    pixels_.shrink_to_fit();
    pitch_ = 0;
}

// The pointer goes straight into pixels_, so it is valid only until the next Create or
// ReleaseSurface or the end of this object.
PixelBuffer Offscreen::GetSurface() {
    if (pixels_.empty()) {
        return {};
    }
    return {pixels_.data(), width_, height_, pitch_};
}

uint8_t Offscreen::GetPixel(int32_t x, int32_t y) const {
    // The test is against width_, not pitch_, so the padding at a row's end does not count as
    // pixels.
    if (pixels_.empty() || x < 0 || y < 0 || x >= width_ || y >= height_) {
        return 0;
    }
    return pixels_[static_cast<size_t>(y) * static_cast<size_t>(pitch_) + static_cast<size_t>(x)];
}

void Offscreen::CopyToScreen(const Rect* destination, const Rect* source, bool keyed) {
    Offscreen& primary = GetPrimary();
    Rect whole(0, 0, primary.GetWidth(), primary.GetHeight());
    CopyInto(primary, destination, source, whole, keyed, __FILE__, __LINE__);
}

void Offscreen::CopyToOffscreen(Offscreen& target, const Rect* destination, const Rect* source,
                                bool keyed) {
    Rect whole(0, 0, target.GetWidth(), target.GetHeight());
    CopyInto(target, destination, source, whole, keyed, __FILE__, __LINE__);
}

void Offscreen::DrawToPort(DrawPort& port, const Rect* destination, const Rect* source, bool keyed) {
    Offscreen* target = port.GetTarget();
    if (target == nullptr) {
        ReportDrawError(kNoSurface, "The port has no target.", __FILE__, __LINE__, destination, source);
        return;
    }
    // The port's origin is added to a copy, as CopyInto works in the target's coordinates. With
    // origin (100, 50), position (10, 20) and a 32 x 32 source, the result is (110, 70, 142, 102).
    Rect moved;
    if (destination != nullptr) {
        moved = *destination;
        moved.Offset(port.GetOrigin().x, port.GetOrigin().y);
    } else {
        // The source's size at this offscreen's position, in the port's coordinates.
        const Rect from = source != nullptr ? *source : Rect(0, 0, width_, height_);
        moved = Rect(position_.x, position_.y, position_.x + from.GetWidth(),
                     position_.y + from.GetHeight());
        moved.Offset(port.GetOrigin().x, port.GetOrigin().y);
    }
    CopyInto(*target, &moved, source, port.GetClipRect(), keyed, __FILE__, __LINE__);
}

// file and line come from the public copy that was called, so a report tells which of them it was.
void Offscreen::CopyInto(Offscreen& target, const Rect* destination, const Rect* source,
                         const Rect& clip, bool keyed, const char* file, int line) {
    if (pixels_.empty() || target.pixels_.empty()) {
        ReportDrawError(kNoSurface, kNoSurfaceReason, file, line, destination, source);
        return;
    }
    // colorKey_ is an int so that -1 can mean no key while 0 to 255 all stay usable. The test
    // comes before clipping, so the error is reported even when nothing of the copy would be
    // visible.
    if (keyed && colorKey_ < 0) {
        ReportDrawError("NOCOLORKEY", "A keyed copy from a surface without a colour key.", file,
                        line, destination, source);
        return;
    }
    const Rect from = source != nullptr ? *source : Rect(0, 0, width_, height_);
    const Rect to = destination != nullptr
                        ? *destination
                        : Rect(position_.x, position_.y, position_.x + from.GetWidth(),
                               position_.y + from.GetHeight());
    // Work in 64 bits: rectangles come from callers and may lie anywhere.
    int64_t srcLeft = from.left;
    int64_t srcTop = from.top;
    int64_t dstLeft = to.left;
    int64_t dstTop = to.top;
    // The smaller of the two sizes wins: 64 columns into a destination 40 wide copies the first
    // 40. An inverted rectangle gives a negative size, which ends at the test for nothing left.
    int64_t width = std::min<int64_t>(static_cast<int64_t>(from.right) - from.left,
                                      static_cast<int64_t>(to.right) - to.left);
    int64_t height = std::min<int64_t>(static_cast<int64_t>(from.bottom) - from.top,
                                       static_cast<int64_t>(to.bottom) - to.top);
    // Cut the left and top edges at the source surface and at the target's clip, moving both
    // corners together; then the widths at the right and bottom edges.
    const int64_t clipLeft = std::max<int64_t>(clip.left, 0);
    const int64_t clipTop = std::max<int64_t>(clip.top, 0);
    const int64_t clipRight = std::min<int64_t>(clip.right, target.width_);
    const int64_t clipBottom = std::min<int64_t>(clip.bottom, target.height_);
    // The largest overhang is cut once from both sides. With srcLeft -5, dstLeft 10 and clipLeft
    // 12 the cut is max(0, 5, 2) = 5, so the copy starts at source column 0 and target column 15,
    // 5 columns narrower.
    int64_t cut = std::max<int64_t>({0, -srcLeft, clipLeft - dstLeft});
    srcLeft += cut;
    dstLeft += cut;
    width -= cut;
    cut = std::max<int64_t>({0, -srcTop, clipTop - dstTop});
    srcTop += cut;
    dstTop += cut;
    height -= cut;
    // With srcLeft 10 in a surface 64 wide, dstLeft 600 and clipRight 640, a width of 100 becomes
    // min(100, 54, 40) = 40.
    width = std::min({width, width_ - srcLeft, clipRight - dstLeft});
    height = std::min({height, height_ - srcTop, clipBottom - dstTop});
    // Being wholly clipped away is an ordinary outcome and is not reported. Returning here also
    // keeps the pointers below from being formed from positions outside the surfaces.
    if (width <= 0 || height <= 0) {
        return;
    }
    const size_t count = static_cast<size_t>(width);
    const uint8_t* from0 = pixels_.data() + srcTop * pitch_ + srcLeft;
    uint8_t* to0 = target.pixels_.data() + dstTop * target.pitch_ + dstLeft;
    // A copy within one surface that moves down goes bottom-up so no row is read after it
    // was written.
    const bool upwards = &target == this && dstTop > srcTop;
    for (int64_t i = 0; i < height; ++i) {
        const int64_t row = upwards ? height - 1 - i : i;
        const uint8_t* in = from0 + row * pitch_;
        uint8_t* out = to0 + row * target.pitch_;
        if (!keyed) {
            // memmove copes with overlap inside a row, so unkeyed copies need only the right order
            // of rows.
            std::memmove(out, in, count);
            continue;
        }
        const auto key = static_cast<uint8_t>(colorKey_);
        // Shifting keyed pixels right within the same rows starts at the right end. Moving 5, 6, 7
        // by one from the left would write 5 over the 6 before it was read and end as 5, 5, 5.
        if (&target == this && dstLeft > srcLeft && dstTop == srcTop) {
            for (size_t x = count; x-- > 0;) {
                if (in[x] != key) out[x] = in[x];
            }
        } else {
            for (size_t x = 0; x < count; ++x) {
                if (in[x] != key) out[x] = in[x];
            }
        }
    }
    // Only the clipped rectangle is marked. It lies inside the target, whose sides are at most
    // 4096, so the casts to 32 bits lose nothing.
    if (&target == &GetPrimary()) {
        MarkScreenChanged(Rect(static_cast<int32_t>(dstLeft), static_cast<int32_t>(dstTop),
                               static_cast<int32_t>(dstLeft + width), static_cast<int32_t>(dstTop + height)));
    }
}

void Offscreen::FillRect(const Rect* rect, uint8_t index) {
    // Tested before the surface, so an empty rectangle is no error even when there are no pixels.
    if (rect != nullptr && rect->IsEmpty()) {
        return;
    }
    if (pixels_.empty()) {
        ReportDrawError(kNoSurface, kNoSurfaceReason, __FILE__, __LINE__, rect, nullptr);
        return;
    }
    Rect area(0, 0, width_, height_);
    if (rect != nullptr) {
        area.Intersect(*rect);
    }
    // Rows are filled one at a time because the rectangle may be narrower than the pitch; bytes
    // outside it, padding included, keep their values.
    for (int32_t y = area.top; y < area.bottom; ++y) {
        std::memset(pixels_.data() + static_cast<size_t>(y) * static_cast<size_t>(pitch_) + static_cast<size_t>(area.left),
                    index, static_cast<size_t>(area.GetWidth()));
    }
    if (this == &GetPrimary() && !area.IsEmpty()) {
        MarkScreenChanged(area);
    }
}
