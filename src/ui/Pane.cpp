// Panes: their record, states, hit tests and the three ways they are drawn.
#include "ui/Pane.h"

#include "foundation/FormatException.h"
#include "foundation/Report.h"
#include "foundation/Stream.h"
#include "ui/ToolkitHost.h"
#include "draw/DrawPort.h"
#include "ui/View.h"

namespace {
// A state flag of a record: 0 or 1.
PaneState ReadFlag(Stream& stream) {
    // Any other value, such as 2, means the record is damaged or read out of step, and is refused
    // rather than taken as true.
    uint8_t flag = 0;
    stream.ReadUChar(flag);
    if (flag > 1) throw FormatException();
    return flag != 0 ? kPaneOn : kPaneOff;
}
}  // namespace

// Starts in the same states as a pane that was read: a visible one is latent until shown, while an
// enabled one is on at once.
Pane::Pane(int32_t id, const Rect& frame, bool visible, bool enabled)
    : id_(id), visible_(visible ? kPaneLatent : kPaneOff), enabled_(enabled ? kPaneOn : kPaneOff) {
    SetFrame(frame);
}

Pane::~Pane() { ToolkitHost::ForgetPane(this); }

Stream& Pane::Read(Stream& stream) {
    int32_t left = 0;
    int32_t top = 0;
    int32_t width = 0;
    int32_t height = 0;
    stream.ReadInt(id_).ReadInt(left).ReadInt(top).ReadInt(width).ReadInt(height);
    // A frame far outside the screen could only overflow the sums made of it.
    constexpr int32_t kLimit = 1 << 20;
    // The limit is 1048576 either way, so left + width reaches at most 2097152, well inside an
    // int32_t. A width or height of 0 is allowed. The check comes before origin_ and size_ are
    // set, so a refused frame is never stored.
    if (width < 0 || height < 0 || left < -kLimit || left > kLimit || top < -kLimit || top > kLimit ||
        width > kLimit || height > kLimit) {
        throw FormatException();
    }
    origin_.Set(left, top);
    size_.Set(width, height);
    // A visible pane waits, latent, until its window is shown.
    visible_ = ReadFlag(stream) == kPaneOn ? kPaneLatent : kPaneOff;
    enabled_ = ReadFlag(stream);
    return stream;
}

Stream& Pane::Write(Stream& stream) const {
    stream.WriteInt(id_).WriteInt(origin_.x).WriteInt(origin_.y).WriteInt(size_.x).WriteInt(size_.y);
    // Written as the record's flag, so what is written reads back the same.
    stream.WriteUChar(visible_ != kPaneOff ? 1 : 0);
    // Latent is written as 1 too: a pane switched off only through its super view is saved as
    // enabled.
    stream.WriteUChar(enabled_ != kPaneOff ? 1 : 0);
    return stream;
}

void Pane::FinishCreate() { FinishCreateSelf(); }

// Draws first, then reports the area upwards through Invalidate. DrawClipped alone leaves that
// report to its caller, which is why it tests visibility and the port for itself.
void Pane::DrawRect(const Rect& rect) {
    if (!IsVisible()) return;
    DrawClipped(rect);
    Invalidate(rect);
}

void Pane::DrawClipped(const Rect& rect) {
    if (!IsVisible()) return;
    if (port_ == nullptr) {
        ReportAssertion("Pane", __LINE__);
        return;
    }
    port_->SetClipRect(rect);
    Draw();
}

void Pane::Refresh() { DrawRect(GetFrameRect()); }

void Pane::DrawSuperBackground(DrawPort* port, const Rect& rect) {
    if (superView_ != nullptr) superView_->DrawBackground(port, rect, this);
}

// IsEnabled also asks for visibility, so a hidden or disabled pane is never hit and the point can
// go to another pane.
bool Pane::PointInside(const Point& point) const { return ContainsPoint(point) && IsEnabled(); }

Pane* Pane::FindSubpaneAt(const Point&) { return nullptr; }

Pane* Pane::FindPaneAt(const Point& point) { return PointInside(point) ? this : nullptr; }

Pane* Pane::FindById(int32_t id) { return id == id_ ? this : nullptr; }

// The mark tells VisibleChanged later that this pane has drawn something which hiding must paint
// over.
void Pane::Invalidate(const Rect& rect) {
    invalidated_ = true;
    if (superView_ != nullptr) superView_->InvalidateRect(rect, this);
}

// Changes the point in place. With the origin at (100, 50), the point (130, 70) becomes (30, 20);
// FromLocal turns it back.
void Pane::ToLocal(Point& point) const { point.Subtract(origin_); }

void Pane::FromLocal(Point& point) const { point.Offset(origin_); }

bool Pane::MouseWithin(MouseEvent&) { return false; }

// Expects visible_ to be changed already, as Show does: Refresh draws nothing for a pane that is
// still hidden.
void Pane::VisibleChanged(bool visible) {
    if (visible) {
        Refresh();
        return;
    }
    if (superView_ == nullptr) return;
    // A pane that never drew, under an area already waiting to be copied, leaves nothing to
    // paint over.
    const Rect frame = GetFrameRect();
    if (!invalidated_ && ToolkitHost::IsRectDirty(frame)) return;
    superView_->DrawRect(frame);
}

// Off means the pane itself is hidden; latent means it wants to show but its super view isn't
// visible. Showing a latent pane again changes nothing, and hiding one calls no VisibleChanged, as
// it wasn't on screen.
void Pane::Show(bool visible) {
    if (visible) {
        if (visible_ != kPaneOff) return;
        if (superView_ != nullptr && superView_->IsVisible()) {
            visible_ = kPaneOn;
            VisibleChanged(true);
        } else {
            visible_ = kPaneLatent;
        }
        return;
    }
    const bool wasOn = visible_ == kPaneOn;
    visible_ = kPaneOff;
    if (wasOn) VisibleChanged(false);
}

// Moves only between latent and on, so a pane hidden by its own Show(false) stays off when the
// super view appears. Nothing is drawn here.
void Pane::SuperShow(bool visible) {
    if (visible && visible_ == kPaneLatent) visible_ = kPaneOn;
    if (!visible && visible_ == kPaneOn) visible_ = kPaneLatent;
}

// Follows the same three states as Show, but goes by the super view's active state. Without a
// super view the pane can only become latent.
void Pane::Activate(bool active) {
    if (active) {
        if (active_ != kPaneOff) return;
        if (superView_ != nullptr && superView_->GetActiveState() == kPaneOn) {
            active_ = kPaneOn;
            if (IsActive()) ActiveChanged(true);
        } else {
            active_ = kPaneLatent;
        }
        return;
    }
    const bool wasOn = active_ == kPaneOn;
    active_ = kPaneOff;
    if (wasOn) ActiveChanged(false);
}

void Pane::SuperActivate(bool active) {
    if (active && active_ == kPaneLatent) {
        active_ = kPaneOn;
        if (IsActive()) ActiveChanged(true);
    } else if (!active && active_ == kPaneOn) {
        // Called while active_ is still on, because IsActive is asked first. Activate(false) does
        // it the other way round and calls ActiveChanged with the state already off.
        if (IsActive()) ActiveChanged(false);
        active_ = kPaneLatent;
    }
}

// A pane can hold kPaneOn and still not count as enabled while it is hidden. Enable(true) then
// stores the state without calling EnabledChanged.
bool Pane::IsEnabled() const { return enabled_ == kPaneOn && IsVisible(); }

void Pane::Enable(bool enabled) {
    if (enabled) {
        if (enabled_ != kPaneOff) return;
        if (superView_ != nullptr && superView_->GetEnabledState() == kPaneOn) {
            enabled_ = kPaneOn;
            if (IsEnabled()) EnabledChanged(true);
        } else {
            enabled_ = kPaneLatent;
        }
        // Controls draw a switched-off state of their own: what shows must follow it.
        Refresh();
        return;
    }
    // Both old states are needed: only a pane that was on gets EnabledChanged, but a latent one is
    // redrawn as well. One already off does nothing.
    const bool wasOn = enabled_ == kPaneOn;
    const bool wasOff = enabled_ == kPaneOff;
    enabled_ = kPaneOff;
    if (wasOn) EnabledChanged(false);
    if (!wasOff) Refresh();
}

// Leaves a pane alone that was switched off by its own Enable(false). Unlike Enable, it doesn't
// redraw.
void Pane::SuperEnable(bool enabled) {
    if (enabled && enabled_ == kPaneLatent) {
        enabled_ = kPaneOn;
        if (IsEnabled()) EnabledChanged(true);
    } else if (!enabled && enabled_ == kPaneOn) {
        if (IsEnabled()) EnabledChanged(false);
        enabled_ = kPaneLatent;
    }
}

Rect Pane::GetFrameRect() const { return Rect(origin_.x, origin_.y, origin_.x + size_.x, origin_.y + size_.y); }

// Stores a corner and a size, so Rect(10, 20, 40, 60) is kept as origin (10, 20) and size (30,
// 40), and GetFrameRect adds them up again. Nothing is redrawn.
void Pane::SetFrame(const Rect& frame) {
    origin_.Set(frame.left, frame.top);
    size_.Set(frame.GetWidth(), frame.GetHeight());
}

bool Pane::ContainsPoint(const Point& point) const { return GetFrameRect().ContainsPoint(point); }
