// Views: the subpane list, drawing in order, hit tests and the states handed down.
#include "ui/View.h"

#include <memory>

#include "foundation/ClassRegistry.h"
#include "foundation/FormatException.h"
#include "foundation/Gxpict.h"
#include "foundation/Report.h"
#include "foundation/ResFile.h"
#include "foundation/Stream.h"
#include "ui/ToolkitHost.h"
#include "draw/DrawPort.h"

namespace {
// How deep the view being read lies in its record.
int gReadDepth = 0;

// Holds one nesting level while ReadSubpanes runs, which happens again inside itself when a
// subpane is a view with its own subpanes. The destructor gives the level back even when a read
// throws. At the limit the constructor throws before counting, and as its destructor then does not
// run, the count stays balanced.
class DepthGuard {
public:
    DepthGuard() {
        if (gReadDepth >= View::kMaxReadDepth) throw FormatException();
        ++gReadDepth;
    }
    ~DepthGuard() { --gReadDepth; }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;
};

bool Meets(const Pane& pane, const Rect& rect) { return !pane.GetFrameRect().IsDisjoint(rect); }
}  // namespace

View::~View() { ReleaseSubpanes(); }

Stream& View::Read(Stream& stream) {
    Pane::Read(stream);
    ReadSubpanes(stream);
    // Comes after the subpanes are linked, because it walks their list.
    FinishCreate();
    return stream;
}

Stream& View::Write(Stream& stream) const {
    Pane::Write(stream);
    WriteSubpanes(stream);
    return stream;
}

void View::ReadSubpanes(Stream& stream) {
    DepthGuard depth;
    int16_t count = 0;
    stream.ReadShort(count);
    // Each subpane takes at least its class id and the pane record.
    constexpr int32_t kSmallestRecord = 4 + 5 * 4 + 2;
    // The smallest record is 26 bytes, so 260 bytes left allow a count of 10 at most. An
    // impossible count is refused before a single subpane is created.
    if (count < 0 || count > stream.BytesLeft() / kSmallestRecord) throw FormatException();
    for (int16_t i = 0; i < count; ++i) {
        std::unique_ptr<Persistent> object = ReadObject(stream);
        auto* pane = dynamic_cast<Pane*>(object.get());
        if (pane == nullptr) throw FormatException();
        // Ownership leaves the unique_ptr only after the cast has succeeded, so an object of the
        // wrong class is freed by the throw. From here the reference taken in AddSubpane holds the
        // pane.
        object.release();
        AddSubpane(pane);
    }
}

void View::WriteSubpanes(Stream& stream) const {
    stream.WriteShort(static_cast<int16_t>(CountSubpanes()));
    for (Pane* pane = first_; pane != nullptr; pane = pane->next_) WriteObject(stream, *pane);
}

int View::CountSubpanes() const {
    int count = 0;
    for (Pane* pane = first_; pane != nullptr; pane = pane->next_) ++count;
    return count;
}

// Appends at the end of the list, which is the top: later panes are drawn over earlier ones and
// found first by hit tests. The pane must not be null or still linked into a view, since its links
// are overwritten without a look at the old neighbours.
void View::AddSubpane(Pane* pane) {
    pane->previous_ = last_;
    pane->next_ = nullptr;
    if (last_ != nullptr) {
        last_->next_ = pane;
    } else {
        first_ = pane;
    }
    last_ = pane;
    pane->superView_ = this;
    pane->AddRef();
    AdoptStates(pane);
}

void View::RemoveSubpane(Pane* pane) {
    // A pane of another view must not pass: its missing neighbours would be taken for this list's
    // ends and overwrite first_ or last_.
    if (pane == nullptr || pane->superView_ != this) return;
    if (pane->previous_ != nullptr) {
        pane->previous_->next_ = pane->next_;
    } else {
        first_ = pane->next_;
    }
    if (pane->next_ != nullptr) {
        pane->next_->previous_ = pane->previous_;
    } else {
        last_ = pane->previous_;
    }
    pane->next_ = nullptr;
    pane->previous_ = nullptr;
    pane->superView_ = nullptr;
    if (hover_ == pane) hover_ = nullptr;
    // Last, because the release may destroy the pane; by now neither the list nor hover_ points at
    // it.
    pane->Release();
}

void View::ReleaseSubpanes() {
    hover_ = nullptr;
    while (first_ != nullptr) {
        Pane* pane = first_;
        // The head moves on and the pane is cut loose before its release, so the loop does not
        // read a pane that may be gone.
        first_ = pane->next_;
        pane->next_ = nullptr;
        pane->previous_ = nullptr;
        pane->superView_ = nullptr;
        pane->Release();
    }
    last_ = nullptr;
}

void View::AdoptStates(Pane* pane) {
    pane->SuperEnable(GetEnabledState() == kPaneOn);
    pane->SuperActivate(GetActiveState() == kPaneOn);
    pane->SuperShow(GetVisibleState() == kPaneOn);
}

void View::FinishCreate() {
    // Subpanes finish before the view's own part, so FinishCreateSelf can count on them.
    for (Pane* pane = first_; pane != nullptr; pane = pane->next_) pane->FinishCreate();
    FinishCreateSelf();
}

void View::DrawRect(const Rect& rect) {
    if (!IsVisible()) return;
    Pane::DrawRect(rect);
    for (Pane* pane = first_; pane != nullptr; pane = pane->next_) pane->DrawRect(rect);
}

void View::DrawClipped(const Rect& rect) {
    if (!IsVisible()) return;
    Pane::DrawClipped(rect);
    // A view repainted over a change below it repaints its subpanes too, not only its own part.
    for (Pane* pane = first_; pane != nullptr; pane = pane->next_) {
        if (pane->IsVisible() && Meets(*pane, rect)) pane->DrawClipped(rect);
    }
}

Pane* View::FindSubpaneAt(const Point& point) {
    // Runs from the top-most pane down, the reverse of drawing order, so where panes overlap the
    // one seen is the one found.
    for (Pane* pane = last_; pane != nullptr; pane = pane->previous_) {
        if (pane->PointInside(point)) return pane;
    }
    return nullptr;
}

Pane* View::FindPaneAt(const Point& point) {
    // Each view hands the point to its top-most subpane there, so the search ends at the deepest
    // pane; a view with no subpane under the point answers with itself.
    if (Pane* pane = FindSubpaneAt(point)) return pane->FindPaneAt(point);
    return PointInside(point) ? this : nullptr;
}

Pane* View::FindById(int32_t id) {
    if (id == GetId()) return this;
    // Depth first in list order, so with duplicate ids the earliest pane wins, and the view itself
    // comes before its subpanes.
    for (Pane* pane = first_; pane != nullptr; pane = pane->next_) {
        if (Pane* found = pane->FindById(id)) return found;
    }
    return nullptr;
}

void View::SetPort(DrawPort* port) { Pane::SetPort(port); }

void View::Show(bool visible) {
    if (!visible) {
        Pane::Show(false);
        for (Pane* pane = first_; pane != nullptr; pane = pane->next_) pane->SuperShow(false);
        return;
    }
    if (GetVisibleState() != kPaneOff) return;
    if (GetSuperView() == nullptr || !GetSuperView()->IsVisible()) {
        // Under a hidden superview, or without one, the wish to show is only noted as latent, and
        // the subpanes are not told.
        SetVisibleState(kPaneLatent);
        return;
    }
    // The subpanes are on before the view draws itself, or it would draw without them.
    SetVisibleState(kPaneOn);
    for (Pane* pane = first_; pane != nullptr; pane = pane->next_) pane->SuperShow(true);
    VisibleChanged(true);
}

void View::SuperShow(bool visible) {
    Pane::SuperShow(visible);
    for (Pane* pane = first_; pane != nullptr; pane = pane->next_) {
        // Hiding is passed down regardless, but showing only if this view has itself become
        // visible; otherwise subpanes would appear inside a view that is switched off.
        if (!visible || IsVisible()) pane->SuperShow(visible);
    }
}

void View::Activate(bool active) {
    Pane::Activate(active);
    for (Pane* pane = first_; pane != nullptr; pane = pane->next_) pane->SuperActivate(active);
}

void View::SuperActivate(bool active) {
    Pane::SuperActivate(active);
    for (Pane* pane = first_; pane != nullptr; pane = pane->next_) pane->SuperActivate(active);
}

void View::Enable(bool enabled) {
    Pane::Enable(enabled);
    for (Pane* pane = first_; pane != nullptr; pane = pane->next_) pane->SuperEnable(enabled);
}

void View::SuperEnable(bool enabled) {
    Pane::SuperEnable(enabled);
    for (Pane* pane = first_; pane != nullptr; pane = pane->next_) {
        if (!enabled || IsEnabled()) pane->SuperEnable(enabled);
    }
}

void View::DrawBackground(DrawPort* port, const Rect& rect, Pane* pane) {
    if (port == nullptr) return;
    const Rect kept = port->GetClipRect();
    Rect work = rect;
    work.Intersect(kept);
    // Returns before the clip is changed, so there is nothing to restore.
    if (work.IsEmpty()) return;
    port->SetClipRect(work);
    if (backgroundId_ != 0) {
        auto* picture = backgroundFile_ != nullptr ? dynamic_cast<Gxpict*>(backgroundFile_->GetPicture(backgroundId_)) : nullptr;
        if (picture == nullptr) {
            ReportAssertion("View", __LINE__);
        } else {
            // Placed at the frame's origin whatever part is asked for; the clip cuts out the
            // piece, so partial repaints line up with the rest of the picture.
            port->DrawPicture(*picture, GetFrameOrigin().x, GetFrameOrigin().y);
        }
    } else {
        // Without a picture of its own the view shows what lies behind it, down to the window's
        // background: otherwise a row drawn over old text never erases it.
        if (GetSuperView() != nullptr) GetSuperView()->DrawBackground(port, rect, this);
        // Adds the siblings beneath the asking pane. The superview was given this view as its
        // pane, so it likewise stopped below it, and the layers build up from the back.
        DrawSubpanesBelow(rect, pane);
    }
    port->SetClipRect(kept);
}

void View::DrawSubpanesBelow(const Rect& rect, Pane* pane) {
    // The walk stops at the given pane; with null it reaches the end and draws each visible
    // subpane that meets the area.
    for (Pane* below = first_; below != nullptr && below != pane; below = below->next_) {
        if (below->IsVisible() && Meets(*below, rect)) below->Draw();
    }
}

void View::RedrawSubpanesFrom(const Rect& rect, Pane* pane) {
    // Starts with the given pane itself and goes on to those above it; null draws nothing.
    for (Pane* from = pane; from != nullptr; from = from->next_) {
        if (Meets(*from, rect)) from->DrawRect(rect);
    }
}

void View::InvalidateRect(const Rect& rect, Pane* pane) {
    ToolkitHost::AddDirtyRect(rect);
    // When the view passes itself, marking the area is all that happens: no subpane is repainted
    // and nothing goes further up.
    if (pane == this) return;
    // Only panes after the changed one can cover it, so only they are painted again; a null pane
    // skips this step.
    for (Pane* above = pane != nullptr ? pane->next_ : nullptr; above != nullptr; above = above->next_) {
        if (above->IsVisible() && Meets(*above, rect)) above->DrawClipped(rect);
    }
    // Even the top-most subpane lies under whatever lies above this view in its own view.
    Pane::Invalidate(rect);
}
