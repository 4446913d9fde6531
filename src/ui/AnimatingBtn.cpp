// Animated buttons.
#include "ui/AnimatingBtn.h"

#include "foundation/Gxpict.h"
#include "foundation/ResHandle.h"
#include "foundation/Stream.h"
#include "draw/DrawPort.h"
#include "ui/ControlEvents.h"
#include "ui/ControlSupport.h"
#include "ui/RecordFields.h"

// Runs a picture sequence on a button for as long as the pointer stays over it. The first
// MouseWithin registers the button for ticks, Tick moves frame_ on whenever the stopwatch is due,
// and MouseLeft stops the run and rewinds it. Draw paints the frame over the face picture, if
// there is one.
AnimatingBtn::AnimatingBtn() : stopwatch_(kFramesPerSecond) {}

Stream& AnimatingBtn::Read(Stream& stream) {
    Button::Read(stream);
    firstFrame_ = record::Id(stream);
    frameCount_ = record::Int(stream, 1, kMaxFrames);
    return stream;
}

Stream& AnimatingBtn::Write(Stream& stream) const {
    Button::Write(stream);
    stream.WriteInt(firstFrame_).WriteInt(frameCount_);
    return stream;
}

void AnimatingBtn::Draw() {
    DrawPort* port = GetPort();
    const Point origin = GetFrameOrigin();
    // The face covers the whole frame, so nothing behind it is painted first.
    if (GetPictureId() != 0) {
        // The pressed picture is found at a fixed offset from the normal one, and only while
        // pressedFace_ allows it.
        const int32_t face = IsPressed() && pressedFace_ ? GetPictureId() + controls::kPressedPicture : GetPictureId();
        controls::DrawPicture(*port, face, origin.x, origin.y, "AnimatingBtn", __LINE__);
    }
    Point at = origin;
    at.Offset(GetPressedShift());
    controls::DrawPicture(*port, firstFrame_ + frame_, at.x, at.y, "AnimatingBtn", __LINE__);
}

bool AnimatingBtn::PointInside(const Point& point) const {
    if (!IsEnabled()) return false;
    Point local = point;
    ToLocal(local);
    Gxpict* shape = controls::FindPicture(GetPictureId());
    // Without a face picture the frame now showing gives the hit shape, so the clickable area can
    // change as the run plays.
    if (shape == nullptr) shape = controls::FindPicture(firstFrame_ + frame_);
    if (shape == nullptr) return false;
    ResHandle hold(shape);
    return !shape->IsTransparentAt(local);
}

bool AnimatingBtn::MouseWithin(MouseEvent& event) {
    // Only the first call of a visit starts the clock; restarting it on later calls would keep
    // putting the next frame off.
    if (!animating_) {
        animating_ = true;
        Register();
        stopwatch_.Restart();
    }
    Refresh();
    Button::MouseWithin(event);
    return false;
}

void AnimatingBtn::MouseLeft() {
    animating_ = false;
    frame_ = 0;
    Unregister();
    Refresh();
    Button::MouseLeft();
}

void AnimatingBtn::Tick() {
    if (!animating_ || !stopwatch_.IsDue()) return;
    Refresh();
    // With 8 frames, frame_ runs from 0 to 7, and the step to 8 wraps to 0.
    if (++frame_ >= frameCount_) frame_ = 0;
}
