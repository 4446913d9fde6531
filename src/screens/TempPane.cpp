// The band control.
#include "screens/TempPane.h"

#include <algorithm>

#include "foundation/FormatException.h"
#include "foundation/Report.h"
#include "foundation/Stream.h"
#include "draw/DrawPort.h"
#include "draw/DrawingUtilities.h"
#include "ui/MouseEvent.h"

namespace {
// The track leaves room for the handles: 32 pixels on the left, 29 on the right.
constexpr int32_t kTrackLeft = 32;
// The sum of both margins, 32 + 29, taken off the frame's width to get the track's width.
constexpr int32_t kTrackNarrower = 61;
// Each handle reaches 27 pixels outside the band and 3 into it, which makes it 30 wide.
constexpr int32_t kHandleReach = 27;
constexpr int32_t kHandleOverlap = 3;
// A handle's inner 7 pixels belong to the band; the band is easier to grab than it is wide.
constexpr int32_t kHandleInner = 7;
constexpr int32_t kBandSlackX = 5;
constexpr int32_t kBandSlackY = 3;
constexpr uint8_t kBandColour = 22;
constexpr int32_t kLeftHandlePicture = 11309;
constexpr int32_t kRightHandlePicture = 11310;
constexpr int32_t kDisabledPicture = 11508;
}  // namespace

// The base part comes first, as ClampBand needs the value and its limits to fit the band. A
// negative width is rejected as bad data, while one that is merely too small is raised to
// kNarrowest.
Stream& TempPane::Read(Stream& stream) {
    ValueControl::Read(stream);
    stream.ReadInt(bandWidth_);
    if (bandWidth_ < 0) throw FormatException();
    ClampBand();
    return stream;
}

Stream& TempPane::Write(Stream& stream) const {
    ValueControl::Write(stream);
    stream.WriteInt(bandWidth_);
    return stream;
}

// Repaints but does not broadcast, unlike a change made with the mouse.
void TempPane::SetBandWidth(int32_t width) {
    bandWidth_ = width;
    ClampBand();
    Refresh();
}

// Keeps the whole band within the limits by moving its centre, which is the control's value: with
// limits 0 to 100, width 20 and value 95, the centre moves to 90. The lower limit is checked last,
// so it wins if the band is wider than the range.
void TempPane::ClampBand() {
    if (bandWidth_ < kNarrowest) bandWidth_ = kNarrowest;
    const int32_t half = bandWidth_ / 2;
    if (GetValue() + half > GetMaximum()) StoreValue(GetMaximum() - half);
    if (GetValue() - half < GetMinimum()) StoreValue(GetMinimum() + half);
}

Rect TempPane::GetTrack() const {
    const Rect frame = GetFrameRect();
    // A frame from 0 to 261 gives a track from 32 to 232.
    return Rect(frame.left + kTrackLeft, frame.top, frame.right - kTrackNarrower + kTrackLeft, frame.bottom);
}

// Derives the three rectangles from the current value and width. They go stale when either
// changes, so run this before relying on them.
void TempPane::Layout() {
    const Rect track = GetTrack();
    const int32_t width = track.GetWidth();
    const int32_t centre = track.left + ValueToPosition(GetValue(), width, GetMinimum(), GetMaximum());
    // The width is a span of values: its pixels are those of a value that far above the minimum.
    const int32_t half = ValueToPosition(GetMinimum() + bandWidth_, width, GetMinimum(), GetMaximum()) / 2;
    band_ = Rect(centre - half, track.top + kHandleOverlap, centre + half, track.bottom - kHandleOverlap);
    leftHandle_ = Rect(band_.left - kHandleReach, track.top, band_.left + kHandleOverlap, track.bottom);
    rightHandle_ = Rect(band_.right - kHandleOverlap, track.top, band_.right + kHandleReach, track.bottom);
}

void TempPane::Draw() {
    DrawPort* port = GetPort();
    if (port == nullptr) {
        ReportAssertion("TempPane", __LINE__);
        return;
    }
    DrawSuperBackground(port, GetFrameRect());
    const Rect track = GetTrack();
    // The disabled look is a single picture, with no band or handles and no new layout.
    if (!IsEnabled()) {
        DrawPictureById(*port, 0, kDisabledPicture, track.left - 2, track.top);
        return;
    }
    Layout();
    port->SetPenColor(kBandColour);
    port->FrameRect(band_);
    DrawPictureById(*port, 0, kLeftHandlePicture, leftHandle_.left, leftHandle_.top);
    DrawPictureById(*port, 0, kRightHandlePicture, rightHandle_.left, rightHandle_.top);
}

void TempPane::MouseDown(MouseEvent& event, int32_t) {
    // A press while a drag is still marked as running ends it instead of starting another.
    dragging_ = !dragging_;
    if (!dragging_) return;
    // Hit testing needs rectangles that match the current value, even if nothing was drawn since
    // it changed.
    Layout();
    const Rect frame = GetFrameRect();
    const Rect track = GetTrack();
    const int32_t x = frame.left + event.local.x;
    const int32_t y = frame.top + event.local.y;
    lastX_ = x;
    Rect left = leftHandle_;
    left.right -= kHandleInner;
    Rect right = rightHandle_;
    right.left += kHandleInner;
    Rect band = band_;
    band.Inset(-kBandSlackX, -kBandSlackY);
    // The handles are tested before the band, because the widened band overlaps what is left of
    // them.
    if (left.ContainsXY(x, y)) {
        part_ = kLeftHandle;
        // The offset keeps the edge from jumping to the pointer. Its sign differs between the
        // handles: here it is edge minus pointer, so MouseTrack adds it, while the right handle's
        // is subtracted.
        grabOffset_ = static_cast<int16_t>(band_.left - x);
    } else if (right.ContainsXY(x, y)) {
        part_ = kRightHandle;
        grabOffset_ = static_cast<int16_t>(x - band_.right);
    } else if (band.ContainsXY(x, y)) {
        part_ = kBand;
        grabOffset_ = static_cast<int16_t>(x - (band_.left + band_.right) / 2);
    } else {
        // A press elsewhere on the control centres the band there at once; with no part held,
        // later movement does nothing.
        part_ = kNone;
        MoveBand(PositionToValue(x - track.left, track.GetWidth(), GetMinimum(), GetMaximum()));
    }
}

void TempPane::MoveBand(int32_t value) {
    if (value == GetValue()) return;
    StoreValue(value);
    // Clamping comes before the broadcast, so listeners get the value that was really kept.
    ClampBand();
    Refresh();
    BroadcastValue();
}

void TempPane::StoreWidthFromPixels(int32_t pixels) {
    const Rect track = GetTrack();
    // A width is a span, not a position, so it is converted on a scale from 0 to the size of the
    // range.
    int32_t width = PositionToValue(pixels, track.GetWidth(), 0, GetMaximum() - GetMinimum());
    width = std::clamp(width, kNarrowest, kWidest);
    // An even width halves exactly around the centre: 15 becomes 14.
    width -= width % 2;
    bandWidth_ = width;
    ClampBand();
    Refresh();
    BroadcastValue();
}

void TempPane::MouseTrack(MouseEvent& event, int32_t) {
    if (!dragging_ || !event.IsStillDown()) return;
    const int32_t x = GetFrameRect().left + event.local.x;
    if (x == lastX_) return;
    lastX_ = x;
    switch (part_) {
    case kLeftHandle:
        // The width is measured from the opposite edge: with that edge at 180, an offset of 10 and
        // the pointer at 120, it is 50 pixels. The value stays the centre, so both edges move.
        StoreWidthFromPixels(band_.right - (grabOffset_ + x));
        break;
    case kRightHandle:
        StoreWidthFromPixels((x - grabOffset_) - band_.left);
        break;
    case kBand: {
        const Rect track = GetTrack();
        MoveBand(PositionToValue(x - grabOffset_ - track.left, track.GetWidth(), GetMinimum(), GetMaximum()));
        break;
    }
    default:
        break;
    }
}

void TempPane::MouseUp(MouseEvent&, int32_t) {
    dragging_ = false;
    part_ = kNone;
    grabOffset_ = 0;
    Refresh();
}
