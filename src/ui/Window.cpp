// Windows: opening from a layout, the background offscreen, palettes, dialogs over a window, and
// drawing through the screen port.
#include "ui/Window.h"

#include "foundation/FormatException.h"
#include "foundation/Gxpict.h"
#include "foundation/Intfres.h"
#include "foundation/Report.h"
#include "foundation/ResFile.h"
#include "foundation/Stream.h"
#include "ui/ToolkitHost.h"
#include "draw/Display.h"
#include "draw/DrawPort.h"
#include "draw/Offscreen.h"
#include "draw/ScreenPalette.h"

Window::Window() : Cmnder(ToolkitHost::Get()) {
    SetVisibleState(kPaneOn);
    SetEnabledState(kPaneOn);
}

Window::Window(int32_t id, const Rect& frame, const char* name) : Window() {
    SetId(id);
    SetFrame(frame);
    name_ = StringC(name);
}

// The View destructor runs only after this class's unique_ptr members are destroyed, so leaving
// the release to it would let panes outlive the port they point at.
Window::~Window() {
    // The panes go before the ports they were given.
    ReleaseSubpanes();
}

Stream& Window::Read(Stream& stream) {
    View::Read(stream);
    stream.ReadUChar(stored_);
    stream.ReadString(name_);
    return stream;
}

Stream& Window::Write(Stream& stream) const {
    View::Write(stream);
    stream.WriteUChar(stored_);
    stream.WriteString(name_);
    return stream;
}

Window* Window::Open(int32_t windowId, Gxpal* palette, Offscreen& screen) {
    Resource* resource = GetView(windowId);
    auto* window = dynamic_cast<Window*>(resource);
    if (window == nullptr) {
        ReportAssertion("Window", __LINE__);
        throw FormatException();
    }
    // Each opening reads a fresh copy: the caller's reference is the only one.
    window->AddRef();
    // The reference is taken before the window is forgotten, so dropping the shared one cannot
    // destroy the window that is about to be returned.
    ForgetView(window);
    window->Prepare(palette, screen);
    return window;
}

// Each offscreen must exist before the port that draws into it, since the ports are built on raw
// pointers. A pane added after this call gets no port from the loop at the end.
void Window::Prepare(Gxpal* palette, Offscreen& screen) {
    screenPort_ = std::make_unique<DrawPort>(&screen);
    background_ = std::make_unique<Offscreen>();
    background_->Create(GetFrameSize().x, GetFrameSize().y);
    backgroundPort_ = std::make_unique<DrawPort>(background_.get());
    backgroundPort_->SetClipRect(ScreenRect);
    SetPalette(palette, true);
    for (Pane* pane = GetFirstSubpane(); pane != nullptr; pane = pane->GetNextSibling()) pane->SetPort(screenPort_.get());
}

void Window::SetBackground(ResFile* pictures, int32_t pictureId) {
    SetBackgroundPicture(pictures, pictureId);
    auto* picture = pictures != nullptr ? dynamic_cast<Gxpict*>(pictures->GetPicture(pictureId)) : nullptr;
    if (picture == nullptr || backgroundPort_ == nullptr) {
        ReportAssertion("Window", __LINE__);
        return;
    }
    // The offscreen is as large as the frame and starts at the window's own corner, so the picture
    // goes to (0, 0) wherever the window stands on the screen.
    backgroundPort_->DrawPicture(*picture, 0, 0);
}

// A deferred change only remembers the palette and marks it pending. Passing the palette already
// held, with now false, changes nothing, so a pending mark stays as it was.
void Window::SetPalette(Gxpal* palette, bool now) {
    if (now) {
        palette_ = palette;
        if (palette_ != nullptr) SetScreenPalette(*palette_);
        palettePending_ = false;
    } else if (palette != palette_) {
        palette_ = palette;
        palettePending_ = true;
    }
}

void Window::ApplyPalette() {
    if (palette_ != nullptr) SetScreenPalette(*palette_);
    palettePending_ = false;
}

// The modal window is a plain pointer without a reference; its owner must call ClearModal before
// that window goes away.
void Window::SetModal(Window* window) { modal_ = window; }

void Window::ClearModal() { modal_ = nullptr; }

void Window::RedrawRect(const Rect& rect) {
    Rect part = rect;
    part.Intersect(GetFrameRect());
    if (!part.IsEmpty()) DrawRect(part);
}

// Takes rect in screen coordinates and shifts it into the offscreen's. With the frame's corner at
// (100, 50), the area (120, 60)-(200, 90) is copied from (20, 10)-(100, 40).
void Window::CopyBackground(DrawPort& port, const Rect& rect) {
    if (background_ == nullptr) return;
    Rect destination = rect;
    destination.Intersect(ScreenRect);
    if (destination.IsEmpty()) return;
    Rect source = destination;
    source.Offset(-GetFrameOrigin().x, -GetFrameOrigin().y);
    background_->DrawToPort(port, &destination, &source, false);
}

// Paints from back to front: background, the subpanes that touch rect in list order, then the
// modal window. The clip is set first because a touched pane is asked to refresh as a whole, not
// just its part in rect.
void Window::DrawRect(const Rect& rect) {
    if (screenPort_ == nullptr) return;
    screenPort_->SetClipRect(rect);
    CopyBackground(*screenPort_, rect);
    if (IsVisible()) {
        for (Pane* pane = GetFirstSubpane(); pane != nullptr; pane = pane->GetNextSibling()) {
            if (!pane->GetFrameRect().IsDisjoint(rect)) pane->Refresh();
        }
        if (modal_ != nullptr) modal_->RedrawRect(rect);
        drawn_ = true;
    }
    View::InvalidateRect(rect, this);
}

void Window::Refresh() { DrawRect(GetFrameRect()); }

void Window::Show(bool visible) {
    SetVisibleState(visible ? kPaneOn : kPaneOff);
    for (Pane* pane = GetFirstSubpane(); pane != nullptr; pane = pane->GetNextSibling()) pane->SuperShow(visible);
    if (!visible) Activate(false);
    VisibleChanged(visible);
}

// Activating an active window returns early, so the keyboard target is not moved again.
// Deactivating hands the target to the superior if this window or something under it held it.
void Window::Activate(bool active) {
    if (active) {
        if (GetActiveState() != kPaneOff) return;
        SetActiveState(kPaneOn);
        ActiveChanged(true);
        View::Activate(true);
        if (!IsOnDuty()) RestoreTarget();
        return;
    }
    View::Activate(false);
    if (IsOnDuty()) SwitchTarget(GetSuperior());
}

// A change beneath an open dialog would paint over it, so the dialog's part is drawn again. When
// pane is the window itself this is skipped.
void Window::InvalidateRect(const Rect& rect, Pane* pane) {
    View::InvalidateRect(rect, pane);
    if (modal_ != nullptr && pane != this) modal_->RedrawRect(rect);
}

void Window::DrawBackground(DrawPort* port, const Rect& rect, Pane* /*pane*/) {
    if (port == nullptr) return;
    Rect work = rect;
    work.Intersect(port->GetClipRect());
    CopyBackground(*port, work);
}
