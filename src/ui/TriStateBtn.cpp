// Four-state buttons.
#include "ui/TriStateBtn.h"

#include "foundation/Report.h"
#include "foundation/Stream.h"
#include "draw/DrawPort.h"
#include "draw/DrawingUtilities.h"
#include "draw/Gxfont.h"
#include "ui/ControlSupport.h"
#include "ui/MouseEvent.h"
#include "ui/RecordFields.h"
#include "ui/ColumnText.h"

namespace {
// Draws a picture button with an optional caption and runs its press, drag and release. A press
// works out the state to come and shows it, dragging switches the picture between that and the
// current state, and only a release inside commits it through SetState and tells the listeners.
// The current, coming and shown states are kept apart so that a press can be abandoned.
constexpr int kCaptionFont = 1;
constexpr int32_t kCaptionIndent = 20;
}  // namespace

Stream& TriStateBtn::Read(Stream& stream) {
    Pane::Read(stream);
    captionList_ = record::Id(stream);
    captionIndex_ = record::ListIndex(stream);
    textStyle_ = record::TextStyle(stream);
    textColour_ = record::Byte(stream, 255);
    disabledTextColour_ = record::Byte(stream, 255);
    alignment_ = record::Alignment(stream);
    pictureId_ = record::Id(stream);
    soundId_ = record::Id(stream);
    return stream;
}

Stream& TriStateBtn::Write(Stream& stream) const {
    Pane::Write(stream);
    stream.WriteInt(captionList_).WriteInt(captionIndex_).WriteUChar(textStyle_).WriteUChar(textColour_);
    stream.WriteUChar(disabledTextColour_).WriteUChar(alignment_).WriteInt(pictureId_).WriteInt(soundId_);
    return stream;
}

// Moves the current, coming and shown states together, so no half-finished press survives a real
// change. A call with the current state returns early and leaves the other two as they are.
void TriStateBtn::SetState(int32_t state) {
    if (state < 0 || state >= kStates) {
        ReportAssertion("TriStateBtn", __LINE__);
        return;
    }
    if (state == state_) return;
    state_ = state;
    shownState_ = state;
    nextState_ = state;
}

void TriStateBtn::Draw() {
    DrawPort* port = GetPort();
    const Rect frame = GetFrameRect();
    DrawSuperBackground(port, frame);
    // State 1 shows the disabled variant, 2 and 3 the pressed one.
    constexpr int32_t kOffsets[kStates] = {0, 200, 100, 100};
    if (shownState_ >= 0 && shownState_ < kStates) {
        // The offset is added to the base id: with pictureId_ 500, state 1 draws picture 700 and
        // states 2 and 3 both draw 600.
        controls::DrawPicture(*port, pictureId_ + kOffsets[shownState_], frame.left, frame.top, "TriStateBtn", __LINE__);
    } else {
        ReportAssertion("TriStateBtn", __LINE__);
    }
    if (captionList_ == 0) return;
    Gxfont* font = controls::Font(kCaptionFont, "TriStateBtn", __LINE__);
    if (font == nullptr) return;
    port->SetFont(font);
    port->SetTextAttributes(textStyle_, GetEnabledState() != kPaneOff ? textColour_ : disabledTextColour_, 0);
    ColumnText::DrawListLine(*port, frame.left + kCaptionIndent, frame.bottom - font->GetDescent(), captionList_,
                             captionIndex_, alignment_, frame.left, frame.right);
}

// Both buttons act.
void TriStateBtn::MouseDown(MouseEvent& event, int32_t) {
    tracking_ = PointInside(event.global);
    if (!tracking_) return;
    controls::PlaySound(soundId_);
    // State 3 matches no branch: nextState_ still holds the 3 that SetState put there, so the
    // press shows and commits the same state.
    if (state_ == 0) {
        nextState_ = 2;
    } else if (state_ == 1 || state_ == 2) {
        nextState_ = 0;
    }
    shownState_ = nextState_;
    Refresh();
}

void TriStateBtn::MouseTrack(MouseEvent& event, int32_t) {
    if (!event.IsStillDown() || !tracking_) return;
    const int32_t shown = PointInside(event.global) ? nextState_ : state_;
    // Redraws only when the pointer crosses the edge, not on each movement.
    if (shown == shownState_) return;
    shownState_ = shown;
    Refresh();
}

void TriStateBtn::MouseUp(MouseEvent& event, int32_t) {
    if (!tracking_) return;
    tracking_ = false;
    if (!PointInside(event.global)) {
        // Released outside: the state it had is shown again.
        if (shownState_ != state_) {
            shownState_ = state_;
            Refresh();
        }
        return;
    }
    controls::PlaySound(soundId_, controls::kReleaseSound);
    int32_t state = nextState_;
    // SetState changes nothing when the state stays (state 3); what is shown follows anyway.
    SetState(state);
    shownState_ = state_;
    Refresh();
    // Sent last, once tracking has ended and the new picture is requested. State 3 is announced
    // too, though it did not change.
    BroadcastId(GetId(), &state);
}
