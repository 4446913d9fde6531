// The scroll bar.
#include "ui/Scroll.h"

#include "foundation/Report.h"
#include "foundation/Stream.h"
#include "draw/DrawPort.h"
#include "ui/ControlEvents.h"
#include "ui/ControlSupport.h"
#include "ui/Darklist.h"
#include "ui/MouseEvent.h"
#include "ui/RecordFields.h"
#include "ui/View.h"

// Turns mouse input into scroll calls on a Darklist and draws the arrows, track and thumb at the
// position the list returns. FinishCreate needs the record read and the super view set, because it
// measures the pictures, lays out the areas and finds the list by id. From then on the list's
// messages switch the bar on and off through OnCommand; while it is off, the mouse handlers do
// nothing. A press runs through MouseDown, MouseTrack and MouseUp, which share pressedPart_ and
// the repeat timer, set to its slow period here.
Scroll::Scroll() { repeat_.SetPeriod(kSlowRepeatMs); }

Stream& Scroll::Read(Stream& stream) {
    Pane::Read(stream);
    // Kept only so that Write can put the same value back in the record.
    stream.ReadInt(spare_);
    thumbPicture_ = record::Id(stream);
    trackPicture_ = record::Id(stream);
    forwardPicture_ = record::Id(stream);
    backPicture_ = record::Id(stream);
    vertical_ = record::Flag(stream) != 0;
    listId_ = record::Id(stream);
    return stream;
}

Stream& Scroll::Write(Stream& stream) const {
    Pane::Write(stream);
    stream.WriteInt(spare_).WriteInt(thumbPicture_).WriteInt(trackPicture_).WriteInt(forwardPicture_);
    stream.WriteInt(backPicture_).WriteUChar(vertical_ ? 1 : 0).WriteInt(listId_);
    return stream;
}

void Scroll::FinishCreate() {
    const Rect frame = GetFrameRect();
    int32_t backWidth = 0;
    int32_t backHeight = 0;
    int32_t forwardWidth = 0;
    int32_t forwardHeight = 0;
    thumbWidth_ = thumbHeight_ = 0;
    // Missing pictures are reported and laid out as empty parts.
    controls::PictureSize(backPicture_, backWidth, backHeight, "Scroll", __LINE__);
    controls::PictureSize(forwardPicture_, forwardWidth, forwardHeight, "Scroll", __LINE__);
    controls::PictureSize(thumbPicture_, thumbWidth_, thumbHeight_, "Scroll", __LINE__);
    if (vertical_) {
        // One pixel stays free at each end. With a frame from 100 to 300 and arrows 16 high, the
        // back arrow takes 101 to 117, the forward arrow 283 to 299 and the track 117 to 283.
        backArea_ = Rect(frame.left, frame.top + 1, frame.left + backWidth, frame.top + 1 + backHeight);
        forwardArea_ = Rect(frame.left, frame.bottom - 1 - forwardHeight, frame.left + forwardWidth, frame.bottom - 1);
        trackArea_ = Rect(frame.left, backArea_.bottom, frame.left + thumbWidth_, forwardArea_.top);
    } else {
        backArea_ = Rect(frame.left, frame.top, frame.left + backWidth, frame.top + backHeight);
        forwardArea_ = Rect(frame.right - forwardWidth, frame.top, frame.right, frame.top + forwardHeight);
        trackArea_ = Rect(backArea_.right, frame.top, forwardArea_.left, frame.top + thumbHeight_);
    }
    View* view = GetSuperView();
    // The list must already be among the super view's panes; the cast also turns a pane of another
    // class into null.
    list_ = view != nullptr ? dynamic_cast<Darklist*>(view->FindById(listId_)) : nullptr;
    if (list_ == nullptr) {
        ReportAssertion("Scroll", __LINE__);
    } else {
        list_->AddListener(this);
    }
    Pane::FinishCreate();
}

// Hands out the list only while the bar is still attached to it, so callers must be ready for
// null.
Darklist* Scroll::GetList() const { return list_ != nullptr && IsAttachedTo(list_) ? list_ : nullptr; }

void Scroll::OnCommand(int32_t message, void*) {
    if (message != controls::kListExceedsFrame && message != controls::kListFitsFrame) return;
    active_ = message == controls::kListExceedsFrame;
    // The position is taken again because the list's content or frame may have changed with the
    // message.
    if (Darklist* list = GetList()) position_ = list->GetScrollPosition();
    Refresh();
}

void Scroll::Draw() {
    DrawPort* port = GetPort();
    const Rect frame = GetFrameRect();
    DrawSuperBackground(port, frame);
    int32_t track = trackPicture_;
    // The inactive track picture is optional; without it the normal track is drawn.
    if (!active_ && controls::FindPicture(trackPicture_ + kInactiveTrack) != nullptr) track += kInactiveTrack;
    controls::DrawPicture(*port, track, frame.left, frame.top, "Scroll", __LINE__);
    auto arrow = [this](int32_t picture, bool pressed) {
        // Inactive wins over pressed, so a held arrow is drawn disabled once the list fits its
        // frame.
        if (!active_) return picture + controls::kDisabledPicture;
        return pressed ? picture + controls::kPressedPicture : picture;
    };
    controls::DrawPicture(*port, arrow(forwardPicture_, forwardPressed_), forwardArea_.left, forwardArea_.top, "Scroll", __LINE__);
    controls::DrawPicture(*port, arrow(backPicture_, backPressed_), backArea_.left, backArea_.top, "Scroll", __LINE__);
    if (!active_) return;
    const int32_t thumb = pressedPart_ != kNoPart ? thumbPicture_ + controls::kPressedPicture : thumbPicture_;
    if (vertical_) {
        const int32_t travel = trackArea_.GetHeight() - thumbHeight_;
        // Position 0 puts the thumb at the track's start and 1 at its end. A track of 166 and a
        // thumb of 20 leave a travel of 146, so 0.5 gives an offset of 73; fractions are cut off.
        const auto offset = static_cast<int32_t>(travel * position_);
        controls::DrawPicture(*port, thumb, trackArea_.left, trackArea_.top + offset, "Scroll", __LINE__);
    } else {
        const int32_t travel = trackArea_.GetWidth() - thumbWidth_;
        const auto offset = static_cast<int32_t>(travel * position_);
        controls::DrawPicture(*port, thumb, trackArea_.left + offset, trackArea_.top, "Scroll", __LINE__);
    }
}

void Scroll::DragThumb(const Point& point) {
    Darklist* list = GetList();
    if (list == nullptr) return;
    const int32_t travel = vertical_ ? trackArea_.GetHeight() - thumbHeight_ : trackArea_.GetWidth() - thumbWidth_;
    // A thumb that fills its track has nowhere to go.
    if (travel <= 0) {
        // Returning here also keeps a travel of 0 out of the division below.
        position_ = list->ScrollTo(0.0);
        return;
    }
    // Measured from the track's start, so the thumb's leading edge goes to the pointer: 73 pixels
    // along a travel of 146 asks for 0.5. A pointer beyond the track asks for less than 0 or more
    // than 1, and position_ takes whatever ScrollTo answers.
    const int32_t along = vertical_ ? point.y - trackArea_.top : point.x - trackArea_.left;
    position_ = list->ScrollTo(static_cast<double>(along) / travel);
}

void Scroll::MouseDown(MouseEvent& event, int32_t) {
    if (!active_) return;
    Darklist* list = GetList();
    pressedPart_ = kNoPart;
    // The arrows are tested before the track, so a point that both contain goes to the arrow.
    if (backArea_.ContainsPoint(event.global)) {
        backPressed_ = true;
        pressedPart_ = kBackArrow;
        if (list != nullptr) position_ = list->ScrollBack();
    } else if (forwardArea_.ContainsPoint(event.global)) {
        forwardPressed_ = true;
        pressedPart_ = kForwardArrow;
        if (list != nullptr) position_ = list->ScrollForward();
    } else if (trackArea_.ContainsPoint(event.global)) {
        thumbPressed_ = true;
        // Nothing scrolls yet; the first MouseTrack moves the thumb.
        pressedPart_ = kTrack;
    }
    // An arrow has already made its first step above, so the wait for the next one counts from the
    // press.
    repeat_.Restart();
}

void Scroll::MouseTrack(MouseEvent& event, int32_t) {
    if (!active_) return;
    Darklist* list = GetList();
    auto repeatStep = [&](const Rect& area, bool& pressed, bool forward) {
        pressed = area.ContainsPoint(event.global);
        // Off the arrow the steps pause and it is drawn released; coming back resumes them, since
        // pressedPart_ is unchanged.
        if (!pressed || !repeat_.IsDue()) return;
        // The first repeat comes after the slow period and switches the timer to the fast one for
        // the rest of the press.
        if (!fastRepeat_) {
            fastRepeat_ = true;
            repeat_.SetPeriod(kFastRepeatMs);
        }
        if (list != nullptr) position_ = forward ? list->ScrollForward() : list->ScrollBack();
    };
    switch (pressedPart_) {
    case kBackArrow: repeatStep(backArea_, backPressed_, false); break;
    case kForwardArrow: repeatStep(forwardArea_, forwardPressed_, true); break;
    case kTrack:
        thumbPressed_ = true;
        // The part chosen at the press decides, not the pointer's place, so a drag goes on outside
        // the track.
        DragThumb(event.global);
        break;
    default: break;
    }
    Refresh();
}

void Scroll::MouseUp(MouseEvent&, int32_t) {
    if (!active_) return;
    // Back to the slow period, or the next press would start repeating at the fast one.
    repeat_.SetPeriod(kSlowRepeatMs);
    fastRepeat_ = false;
    thumbPressed_ = forwardPressed_ = backPressed_ = false;
    pressedPart_ = kNoPart;
    Refresh();
}
