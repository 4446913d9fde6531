// The list box of every screen: it shows its rows stacked downwards or side by side, scrolls them
// in pixels for its scroll bar, keeps one selected row, tells selections, double clicks and
// drops, redraws animated rows 15 times a second, and re-sorts when its title asks.
#pragma once

#include <cstdint>

#include "foundation/Broadcaster.h"
#include "foundation/CommandListener.h"
#include "foundation/Periodical.h"
#include "foundation/Point.h"
#include "foundation/Stopwatch.h"
#include "ui/ItemList.h"
#include "ui/Pane.h"

class ListItem;

class Darklist : public Pane, public Broadcaster, public CommandListener, public Periodical, public ItemList {
public:
    static constexpr int32_t kClassId = 8019;
    enum MouseState : int32_t { kIdle = 0, kSelecting = 1, kDragging = 2 };
    static constexpr int32_t kDragCursor = 150;
    static constexpr int32_t kAnimationRate = 15;
    static constexpr uint8_t kDragLineColour = 255;

    // Joins the idlers for its animated rows.
    Darklist();

    int32_t GetClassType() const override { return kClassId; }
    // Selection message, double-click message, vertical, free scroll.
    Stream& Read(Stream& stream) override;
    Stream& Write(Stream& stream) const override;

    void FinishCreate() override;
    void SuperShow(bool visible) override;

    // Selects the first selectable row alone and tells it (null when there is none). No redraw.
    void SelectFirstSelectable();
    void DeselectAll();
    // Selects the technology row of that technology alone. No broadcast, no redraw.
    void SelectRowByObject(int32_t techId);
    ListItem* GetSelected() const { return GetNextSelected(nullptr); }
    void SetDragEnabled(bool enabled) { dragEnabled_ = enabled; }

    // One row back or forward, clamped and redrawn; the new scroll position.
    double ScrollBack();
    double ScrollForward();
    // The offset of a fraction of the rows' extent beyond the frame (whole rows unless free
    // scroll), clamped and redrawn; the resulting position.
    double ScrollTo(double position);
    // Offset over the extent beyond the frame; 0 when the rows fit.
    double GetScrollPosition() const;
    int32_t GetOffset() const { return vertical_ ? verticalOffset_ : horizontalOffset_; }
    bool IsVertical() const { return vertical_; }
    bool ExceedsFrame() const;
    MouseState GetMouseState() const { return mouseState_; }

    // The selectable row whose rectangle holds the point (edges included); null for none.
    ListItem* RowAt(const Point& point) const;
    // Places the rows after one another from the scrolled start.
    void LayoutRows();

    void OnCommand(int32_t message, void* data) override;
    void RemoveAll() override;
    void Changed() override;

    void MouseDown(MouseEvent& event, int32_t clicks) override;
    void MouseTrack(MouseEvent& event, int32_t clicks) override;
    void MouseUp(MouseEvent& event, int32_t clicks) override;

    void Tick() override;
    int32_t MsUntilDue() const override;

protected:
    void Draw() override;

private:
    void Clamp();
    // Selects the row at the point alone; true when a row lies there.
    bool SelectAt(const Point& point);
    int32_t FirstRowSize() const;
    int32_t FrameExtent() const;
    int32_t TotalExtent() const;

    int32_t selectionMessage_ = 0;
    int32_t doubleClickMessage_ = 0;
    int32_t verticalOffset_ = 0;
    int32_t horizontalOffset_ = 0;
    MouseState mouseState_ = kIdle;
    bool vertical_ = true;
    bool freeScroll_ = true;
    Point dragPoint_;
    Stopwatch animation_;
    bool dragEnabled_ = false;
    // The cursor shown before a drag began, shown again when it ends; -1 for none.
    int32_t cursorBeforeDrag_ = -1;
};
