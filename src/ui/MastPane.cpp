// Mast panes.
#include "ui/MastPane.h"

#include "foundation/ImageFiles.h"
#include "foundation/Report.h"
#include "foundation/Stream.h"
#include "draw/DrawPort.h"
#include "ui/Darklist.h"
#include "ui/MouseEvent.h"
#include "ui/RecordFields.h"
#include "ui/Scroll.h"

namespace {
// The event as the child receives it: its local point is the child's own.
MouseEvent ForChild(const MouseEvent& event, const Pane& child) {
    // Works on a copy, so the caller's event keeps its own local point. The child's point is made
    // afresh from global, because event.local is already relative to another pane.
    MouseEvent forwarded = event;
    forwarded.local = event.global;
    child.ToLocal(forwarded.local);
    return forwarded;
}
}  // namespace

MastPane::~MastPane() {
    // The children go first: their commander parts hang under this one.
    ReleaseSubpanes();
}

// The order here is the record's order and has to match Write. The subpanes are read before
// FinishCreate, so it runs with the children in place.
Stream& MastPane::Read(Stream& stream) {
    Pane::Read(stream);
    backgroundId_ = record::Id(stream);
    SetBackgroundPicture(GetResFile(0), backgroundId_);
    ReadSubpanes(stream);
    FinishCreate();
    return stream;
}

Stream& MastPane::Write(Stream& stream) const {
    Pane::Write(stream);
    stream.WriteInt(backgroundId_);
    WriteSubpanes(stream);
    return stream;
}

void MastPane::FinishCreate() {
    // A super view that is no commander leaves the superior as it was.
    if (auto* superior = dynamic_cast<Cmnder*>(GetSuperView())) SetSuperior(superior);
    View::FinishCreate();
}

void MastPane::SetPort(DrawPort* port) {
    View::SetPort(port);
    for (Pane* pane = GetFirstSubpane(); pane != nullptr; pane = pane->GetNextSibling()) pane->SetPort(port);
}

// Paints only the background itself, clipped to rect. Each child that touches rect is then
// refreshed over its whole frame and sets its own clip, so a child only partly inside rect is
// still drawn in full.
void MastPane::DrawRect(const Rect& rect) {
    if (!IsVisible()) return;
    DrawPort* port = GetPort();
    if (port == nullptr) {
        ReportAssertion("MastPane", __LINE__);
        return;
    }
    port->SetClipRect(rect);
    DrawBackground(port, rect, this);
    for (Pane* pane = GetFirstSubpane(); pane != nullptr; pane = pane->GetNextSibling()) {
        if (!pane->GetFrameRect().IsDisjoint(rect)) pane->Refresh();
    }
    if (View* super = GetSuperView()) super->InvalidateRect(rect, this);
}

void MastPane::DrawSubpanesBelow(const Rect& rect, Pane* pane) {
    if (pane == this) return;
    View::DrawSubpanesBelow(rect, pane);
}

void MastPane::Draw() {
    DrawPort* port = GetPort();
    // Kept as a copy taken before the loop, because each child's DrawClipped sets the port's clip
    // rectangle anew.
    const Rect clip = port->GetClipRect();
    DrawBackground(port, clip, this);
    for (Pane* pane = GetFirstSubpane(); pane != nullptr; pane = pane->GetNextSibling()) {
        // Each child only inside its own frame: a scroll bar's track picture is taller than the bar.
        Rect part = clip;
        // With a clip from x 0 to 100 and a child from x 80 to 140, the child draws only 80 to
        // 100. A child wholly outside the clip is skipped.
        part.Intersect(pane->GetFrameRect());
        if (!part.IsEmpty()) pane->DrawClipped(part);
    }
}

// Example: the pane spans y 100 to 300 and a list in it 120 to 280, so above and below are both
// 20. Moved to y 50 with height 300, the list gets top 70 and height (350 - 20) - 70 = 260. A
// child that doesn't stretch keeps its height of 160 and spans 70 to 230.
void MastPane::ResizeFrame(const Point& origin, const Point& size) {
    const Rect old = GetFrameRect();
    for (Pane* pane = GetFirstSubpane(); pane != nullptr; pane = pane->GetNextSibling()) {
        const Rect frame = pane->GetFrameRect();
        const int32_t above = frame.top - old.top;
        const int32_t below = old.bottom - frame.bottom;
        if (above < 0 || below < 0) ReportAssertion("MastPane", __LINE__);
        const int32_t top = origin.y + above;
        int32_t height = frame.GetHeight();
        const bool stretches = pane->GetClassType() == Darklist::kClassId || pane->GetClassType() == Scroll::kClassId;
        if (stretches) height = (origin.y + size.y - below) - top;
        // Only the vertical edges change here; left and right stay. A pane made too short for both
        // distances would give a negative height, which becomes 0.
        pane->SetFrame(Rect(frame.left, top, frame.right, top + std::max(0, height)));
        // A scroll bar lays its arrows out again for its new height.
        if (pane->GetClassType() == Scroll::kClassId) pane->FinishCreate();
    }
    SetFrame(Rect(origin.x, origin.y, origin.x + size.x, origin.y + size.y));
}

// Hover is forwarded only between presses. When the pointer passes from one child to another, the
// old one gets MouseLeft before the new one gets MouseWithin. The result is true whatever the
// child answers.
bool MastPane::MouseWithin(MouseEvent& event) {
    if (!idle_) return false;
    Pane* found = FindPaneAt(event.global);
    if (found == this || found == nullptr) return true;
    if (found != target_) {
        if (target_ != nullptr) target_->MouseLeft();
        target_ = found;
    }
    MouseEvent forwarded = ForChild(event, *target_);
    target_->MouseWithin(forwarded);
    return true;
}

void MastPane::MouseLeft() {
    // During a press the target must stay, since MouseTrack and MouseUp still need it.
    if (!idle_ || target_ == nullptr) return;
    Pane* left = target_;
    target_ = nullptr;
    left->MouseLeft();
}

void MastPane::MouseDown(MouseEvent& event, int32_t clicks) {
    // Stays false until MouseUp, even when the press hits no child, so hover calls are held back
    // for the whole press.
    idle_ = false;
    Pane* found = FindPaneAt(event.global);
    if (found == this) found = nullptr;
    if (found != nullptr && target_ != nullptr && target_ != found) target_->MouseLeft();
    target_ = found;
    if (target_ == nullptr) return;
    MouseEvent forwarded = ForChild(event, *target_);
    target_->MouseDown(forwarded, clicks);
}

// There is no new hit test: the child that took the press keeps getting the tracking, even with
// the pointer outside its frame.
void MastPane::MouseTrack(MouseEvent& event, int32_t clicks) {
    if (idle_ || target_ == nullptr) return;
    MouseEvent forwarded = ForChild(event, *target_);
    target_->MouseTrack(forwarded, clicks);
}

void MastPane::MouseUp(MouseEvent& event, int32_t clicks) {
    if (idle_) return;
    // The press is ended before the child is told, so a handler that calls back into this pane
    // finds it idle and without a target.
    Pane* target = target_;
    target_ = nullptr;
    idle_ = true;
    if (target == nullptr) return;
    MouseEvent forwarded = ForChild(event, *target);
    target->MouseUp(forwarded, clicks);
}
