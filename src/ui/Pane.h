// The base of everything drawn on a screen: an id, a frame in screen coordinates, a port to draw
// through, a super view, and the visible, active and enabled states. Panes are shared (their view
// holds them) and read from the window layouts by class id.
#pragma once

#include <cstdint>

#include "foundation/Point.h"
#include "foundation/Rect.h"
#include "foundation/Resource.h"
#include "ui/PaneState.h"

class DrawPort;
class View;
struct MouseEvent;

class Pane : public Resource {
public:
    Pane() = default;
    // A pane made by code: the fields of a layout record.
    Pane(int32_t id, const Rect& frame, bool visible, bool enabled);
    // Forgets the pane in the main loop's hover and the mouse tracker, so neither calls it again.
    ~Pane() override;

    Stream& Read(Stream& stream) override;
    Stream& Write(Stream& stream) const override;

    virtual void FinishCreate();
    // Draws the pane clipped to rect and puts rect on the dirty list.
    virtual void DrawRect(const Rect& rect);
    // The whole frame, again.
    virtual void Refresh();
    // Paints what lies behind this pane inside rect (its view's background and the panes below).
    virtual void DrawSuperBackground(DrawPort* port, const Rect& rect);
    // DrawRect without putting rect on the dirty list.
    virtual void DrawClipped(const Rect& rect);
    // In the frame (edges included) and enabled.
    virtual bool PointInside(const Point& point) const;
    virtual Pane* FindSubpaneAt(const Point& point);
    // The deepest enabled, visible pane at the point.
    virtual Pane* FindPaneAt(const Point& point);
    virtual Pane* FindById(int32_t id);
    virtual void Invalidate(const Rect& rect);
    virtual void ToLocal(Point& point) const;
    virtual void FromLocal(Point& point) const;
    virtual bool MouseWithin(MouseEvent& event);
    virtual void MouseLeft() {}
    virtual void MouseDown(MouseEvent& /*event*/, int32_t /*clicks*/) {}
    virtual void MouseTrack(MouseEvent& /*event*/, int32_t /*clicks*/) {}
    virtual void MouseUp(MouseEvent& /*event*/, int32_t /*clicks*/) {}
    virtual void VisibleChanged(bool visible);
    virtual void ActiveChanged(bool /*active*/) {}
    virtual void EnabledChanged(bool /*enabled*/) {}
    virtual void FinishCreateSelf() {}
    virtual void SuperViewChanged() {}
    virtual void SetPort(DrawPort* port) { port_ = port; }
    virtual void Show(bool visible);
    virtual void SuperShow(bool visible);
    virtual void Activate(bool active);
    virtual void SuperActivate(bool active);
    virtual bool IsEnabled() const;
    virtual void Enable(bool enabled);
    virtual void SuperEnable(bool enabled);

    int32_t GetId() const { return id_; }
    void SetId(int32_t id) { id_ = id; }
    const Point& GetFrameOrigin() const { return origin_; }
    const Point& GetFrameSize() const { return size_; }
    Rect GetFrameRect() const;
    void SetFrame(const Rect& frame);
    // Edges included: x = left + width is inside.
    bool ContainsPoint(const Point& point) const;
    DrawPort* GetPort() const { return port_; }
    View* GetSuperView() const { return superView_; }
    void SetSuperPaneField(View* view) { superView_ = view; }
    Pane* GetNextSibling() const { return next_; }
    Pane* GetPreviousSibling() const { return previous_; }

    bool IsVisible() const { return visible_ == kPaneOn; }
    bool IsActive() const { return active_ == kPaneOn && IsVisible(); }
    PaneState GetVisibleState() const { return visible_; }
    PaneState GetActiveState() const { return active_; }
    PaneState GetEnabledState() const { return enabled_; }
    bool WasInvalidated() const { return invalidated_; }

protected:
    // Draws the content, the port already clipped; reached only through DrawRect and DrawClipped.
    virtual void Draw() {}

    void SetVisibleState(PaneState state) { visible_ = state; }
    void SetActiveState(PaneState state) { active_ = state; }
    void SetEnabledState(PaneState state) { enabled_ = state; }

private:
    friend class View;

    Pane* next_ = nullptr;
    Pane* previous_ = nullptr;
    DrawPort* port_ = nullptr;
    int32_t id_ = 0;
    Point origin_;
    Point size_;
    View* superView_ = nullptr;
    PaneState visible_ = kPaneOff;
    PaneState active_ = kPaneLatent;
    PaneState enabled_ = kPaneOff;
    bool invalidated_ = false;
};
