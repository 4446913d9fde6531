// The list pane.
#include "ui/Darklist.h"

#include <algorithm>

#include "foundation/Stream.h"
#include "draw/DrawPort.h"
#include "ui/ControlEvents.h"
#include "ui/ControlSupport.h"
#include "ui/ListItem.h"
#include "ui/Modifiers.h"
#include "ui/MouseEvent.h"
#include "ui/RecordFields.h"

namespace {
// How long an idle list without animated rows lets the main loop sleep.
constexpr int32_t kIdleMs = 1000;
}  // namespace

Darklist::Darklist() : animation_(kAnimationRate) { Register(); }

Stream& Darklist::Read(Stream& stream) {
    Pane::Read(stream);
    selectionMessage_ = record::Id(stream);
    doubleClickMessage_ = record::Id(stream);
    vertical_ = record::Flag(stream) != 0;
    freeScroll_ = record::Flag(stream) != 0;
    return stream;
}

// The order and widths must match Read, or the fields after a mismatch would be read wrongly.
Stream& Darklist::Write(Stream& stream) const {
    Pane::Write(stream);
    stream.WriteInt(selectionMessage_).WriteInt(doubleClickMessage_);
    stream.WriteUChar(vertical_ ? 1 : 0).WriteUChar(freeScroll_ ? 1 : 0);
    return stream;
}

void Darklist::FinishCreate() {
    Clamp();
    Pane::FinishCreate();
}

// The rows carry a visible flag of their own, which Draw tests, so the list's state has to be
// passed on to them.
void Darklist::SuperShow(bool visible) {
    Pane::SuperShow(visible);
    for (ListItem* row = GetFirst(); row != nullptr; row = row->GetNext()) row->SetVisible(visible);
}

int32_t Darklist::FrameExtent() const { return vertical_ ? GetFrameSize().y : GetFrameSize().x; }
int32_t Darklist::TotalExtent() const { return vertical_ ? GetTotalHeight() : GetTotalWidth(); }
// Rows that fill the frame exactly still fit, so nothing scrolls then.
bool Darklist::ExceedsFrame() const { return TotalExtent() > FrameExtent(); }

// The step for ScrollBack, ScrollForward and the snapping in ScrollTo; 0 for an empty list.
int32_t Darklist::FirstRowSize() const {
    const ListItem* first = GetFirst();
    if (first == nullptr) return 0;
    return vertical_ ? first->GetHeight() : first->GetWidth();
}

// Keeps the last row from scrolling past the frame's end: 500 of rows in a frame of 200 allow
// offsets 0 to 300. When the rows are shorter than the frame, the inner max gives 0, as std::clamp
// needs an upper bound no lower than its lower one.
void Darklist::Clamp() {
    verticalOffset_ = std::clamp(verticalOffset_, 0, std::max(0, GetTotalHeight() - GetFrameSize().y));
    horizontalOffset_ = std::clamp(horizontalOffset_, 0, std::max(0, GetTotalWidth() - GetFrameSize().x));
}

// Turns the scroll offset into row rectangles. With the frame's top at 100, an offset of 30 and
// rows 20 high, the rows start at 70, 90 and 110: the first is out of sight and the second half
// cut. RowAt tests these rectangles, so a layout must come before it, as in SelectAt and MouseUp.
void Darklist::LayoutRows() {
    const Rect frame = GetFrameRect();
    int32_t at = vertical_ ? frame.top - verticalOffset_ : frame.left - horizontalOffset_;
    for (ListItem* row = GetFirst(); row != nullptr; row = row->GetNext()) {
        if (vertical_) {
            row->MoveTo(frame.left, at);
            row->SetShownRight(frame.right);
            at += row->GetHeight();
        } else {
            row->MoveTo(at, frame.top);
            at += row->GetWidth();
        }
    }
}

void Darklist::Draw() {
    DrawPort* port = GetPort();
    const Rect frame = GetFrameRect();
    DrawSuperBackground(port, frame);
    LayoutRows();
    // Each row is clipped to its part of both the frame and this incoming clip, so a partial
    // repaint stays within its bounds. It is put back before the drag line, which would otherwise
    // be cut to the last row drawn.
    const Rect kept = port->GetClipRect();
    for (ListItem* row = GetFirst(); row != nullptr; row = row->GetNext()) {
        Rect part = row->GetRect();
        part.Intersect(frame);
        part.Intersect(kept);
        if (part.IsEmpty() || !row->IsVisible()) continue;
        port->SetClipRect(part);
        row->Draw(*port, part);
    }
    port->SetClipRect(kept);
    if (mouseState_ != kDragging) return;
    port->SetPenColor(kDragLineColour);
    if (vertical_) {
        port->DrawLine(frame.left, dragPoint_.y, frame.right, dragPoint_.y);
    } else {
        port->DrawLine(dragPoint_.x, frame.top, dragPoint_.x, frame.bottom);
    }
}

// Repaints only the animated rows between full draws, at the places the last LayoutRows gave them,
// and invalidates just those parts.
void Darklist::Tick() {
    if (!animation_.IsDue() || !IsVisible() || GetPort() == nullptr) return;
    DrawPort* port = GetPort();
    const Rect frame = GetFrameRect();
    for (ListItem* row = GetFirst(); row != nullptr; row = row->GetNext()) {
        if (!row->IsAnimated()) continue;
        Rect part = row->GetRect();
        part.Intersect(frame);
        if (part.IsEmpty()) continue;
        port->SetClipRect(part);
        // The row's figures change between frames (a ship's condition, a row whose object is
        // gone): the list's background goes under it first, so nothing of the old frame shows.
        DrawSuperBackground(port, part);
        row->DrawSelf(*port);
        Invalidate(part);
    }
    port->SetClipRect(frame);
}

int32_t Darklist::MsUntilDue() const {
    for (ListItem* row = GetFirst(); row != nullptr; row = row->GetNext()) {
        // One animated row is enough to make the main loop wake at the animation's rate.
        if (row->IsAnimated()) return animation_.MsUntilDue();
    }
    return kIdleMs;
}

void Darklist::SelectFirstSelectable() {
    DeselectAll();
    ListItem* row = FindFirstSelectable();
    if (row != nullptr) row->SetSelected(true);
    // Sent even when no row can be selected; the row is null then, so listeners must allow for it.
    BroadcastId(selectionMessage_, row);
}

void Darklist::DeselectAll() {
    for (ListItem* row = GetFirst(); row != nullptr; row = row->GetNext()) row->SetSelected(false);
}

// Sets the selection without a broadcast or a refresh, unlike SelectAt. The old selection is
// cleared only once a match is found, so an unknown id leaves it as it was.
void Darklist::SelectRowByObject(int32_t techId) {
    for (ListItem* row = FindFirstSelectable(); row != nullptr; row = row->GetNext()) {
        if (!row->HasSelectableKey() || !row->IsTechItem() || row->GetTechId() != techId) continue;
        DeselectAll();
        row->SetSelected(true);
        return;
    }
}

// The offset as a fraction of the distance that can be scrolled: 75 of 300 gives 0.25. The early
// return also avoids dividing by zero when everything fits.
double Darklist::GetScrollPosition() const {
    const int32_t beyond = TotalExtent() - FrameExtent();
    if (beyond <= 0) return 0.0;
    return static_cast<double>(GetOffset()) / beyond;
}

double Darklist::ScrollBack() {
    if (GetFirst() == nullptr) return GetScrollPosition();
    (vertical_ ? verticalOffset_ : horizontalOffset_) -= FirstRowSize();
    Clamp();
    Refresh();
    return GetScrollPosition();
}

double Darklist::ScrollForward() {
    if (GetFirst() == nullptr) return GetScrollPosition();
    (vertical_ ? verticalOffset_ : horizontalOffset_) += FirstRowSize();
    Clamp();
    Refresh();
    return GetScrollPosition();
}

double Darklist::ScrollTo(double position) {
    const int32_t beyond = std::max(0, TotalExtent() - FrameExtent());
    // Clamped first, so no fraction can make an offset out of the int range.
    auto offset = static_cast<int32_t>(std::clamp(position, 0.0, 1.0) * beyond);
    const int32_t row = FirstRowSize();
    // Snaps to the nearest whole row unless free scrolling is on: with rows of 20 and 310 to
    // scroll, position 0.5 gives 155, which becomes 160. Position 1 rounds up to 320, and Clamp
    // brings it back to 310, so the end can still be reached.
    if (!freeScroll_ && row > 0) offset = static_cast<int32_t>(static_cast<double>(offset) / row + 0.5) * row;
    (vertical_ ? verticalOffset_ : horizontalOffset_) = offset;
    Clamp();
    Refresh();
    return GetScrollPosition();
}

// A row that cannot be selected gives null, like empty space. The frame is not considered here, so
// callers check that the point is inside it.
ListItem* Darklist::RowAt(const Point& point) const {
    for (ListItem* row = GetFirst(); row != nullptr; row = row->GetNext()) {
        if (row->GetRect().ContainsPoint(point) && row->IsSelectable()) return row;
    }
    return nullptr;
}

// True means a selectable row lies at the point, even if it was selected already. The broadcast
// comes only with a change, so tracking over one row does not repeat it.
bool Darklist::SelectAt(const Point& point) {
    LayoutRows();
    ListItem* current = GetSelected();
    ListItem* hit = RowAt(point);
    if (hit != nullptr && hit != current) {
        DeselectAll();
        hit->SetSelected(true);
        Refresh();
        // Last: the listener may close the screen and this list with it.
        BroadcastId(selectionMessage_, hit);
    }
    return hit != nullptr;
}

void Darklist::OnCommand(int32_t message, void* data) {
    if (message != controls::kSortColumnChosen || data == nullptr) return;
    // The data points to a local of the sender, so the value is copied out at once and the pointer
    // is not kept.
    SetSortMode(*static_cast<int32_t*>(data));
    Resort();
}

// The offsets go back to 0 so that the next contents are shown from their start.
void Darklist::RemoveAll() {
    ItemList::RemoveAll();
    verticalOffset_ = 0;
    horizontalOffset_ = 0;
}

// With fewer or smaller rows the old offset may lie beyond the end, so it is clamped before the
// redraw. Listeners then learn whether there is anything to scroll.
void Darklist::Changed() {
    Clamp();
    Refresh();
    Broadcast(ExceedsFrame() ? controls::kListExceedsFrame : controls::kListFitsFrame, nullptr);
}

// The right button starts a drag, if dragging is enabled, and selects the row at once. Any other
// press only enters kSelecting; the selection itself follows in MouseTrack.
void Darklist::MouseDown(MouseEvent& event, int32_t) {
    mouseState_ = kIdle;
    if (!ContainsPoint(event.global)) return;
    if ((event.modifiers & kModRightButton) != 0) {
        if (!dragEnabled_) return;
        mouseState_ = kDragging;
        dragPoint_ = event.global;
        // Must be read before the next line replaces the cursor, since MouseUp restores this one.
        cursorBeforeDrag_ = controls::GetCursor();
        controls::SetCursor(kDragCursor);
        SelectAt(event.global);
        return;
    }
    mouseState_ = kSelecting;
}

// Outside the frame nothing changes: the selection stays, and the drag line remains at the last
// point inside.
void Darklist::MouseTrack(MouseEvent& event, int32_t) {
    if (!ContainsPoint(event.global)) return;
    if (mouseState_ == kSelecting) {
        SelectAt(event.global);
    } else if (mouseState_ == kDragging) {
        dragPoint_ = event.global;
        Refresh();
    }
}

void Darklist::MouseUp(MouseEvent& event, int32_t clicks) {
    // Kept in a local because the member is reset before the refresh, so that Draw leaves out the
    // drag line, and before any listener runs.
    const MouseState state = mouseState_;
    const bool inside = ContainsPoint(event.global);
    LayoutRows();
    ListItem* under = RowAt(event.global);
    mouseState_ = kIdle;
    Refresh();
    // Done before the inside test, so a drag released outside the list also gets its cursor back.
    if (state == kDragging && cursorBeforeDrag_ >= 0) {
        // Back to the screen's own cursor.
        controls::SetCursor(cursorBeforeDrag_);
        cursorBeforeDrag_ = -1;
    }
    if (!inside) return;
    if (state == kSelecting && clicks == 2) {
        BroadcastId(doubleClickMessage_, under);
    } else if (state == kDragging) {
        // The dragged rows go before the row under the pointer, or before the next one when the
        // pointer is in the row's second half.
        ListItem* before = under;
        if (under != nullptr) {
            const Rect& rect = under->GetRect();
            // A row from 100 with height 20 splits at 110: released at 109 the drop goes before
            // it, at 110 before the next row.
            const bool firstHalf = vertical_ ? event.global.y < rect.top + rect.GetHeight() / 2
                                             : event.global.x < rect.left + rect.GetWidth() / 2;
            if (!firstHalf) before = under->GetNext();
        }
        // The row is null when the drop falls in the last row's second half or on no selectable
        // row, so a listener must handle that.
        Broadcast(controls::kRowDropped, before);
    }
}
