// A container of a group of controls with a background picture and a place in the command chain
// (so text fields inside it reach the window's chain); it can be resized while its children keep
// their distances to its top and bottom edges.
#pragma once

#include <cstdint>

#include "ui/Cmnder.h"
#include "ui/View.h"

class MastPane : public View, public Cmnder {
public:
    static constexpr int32_t kClassId = 8200;

    MastPane() = default;
    ~MastPane() override;

    int32_t GetClassType() const override { return kClassId; }
    // The pane record, the background picture id, then the subpanes as in a view.
    Stream& Read(Stream& stream) override;
    Stream& Write(Stream& stream) const override;

    void FinishCreate() override;
    void SetPort(DrawPort* port) override;
    void DrawRect(const Rect& rect) override;
    // Its Draw paints the subpanes already.
    void DrawClipped(const Rect& rect) override { Pane::DrawClipped(rect); }
    // Its own children lie above its background, never below it: they draw after it, each in its
    // own frame.
    void DrawSubpanesBelow(const Rect& rect, Pane* pane) override;

    // Moves and resizes the pane. Each child keeps its distance to the top; lists and scroll
    // bars also keep theirs to the bottom and stretch. The caller redraws.
    void ResizeFrame(const Point& origin, const Point& size);

    bool MouseWithin(MouseEvent& event) override;
    void MouseLeft() override;
    void MouseDown(MouseEvent& event, int32_t clicks) override;
    void MouseTrack(MouseEvent& event, int32_t clicks) override;
    void MouseUp(MouseEvent& event, int32_t clicks) override;

protected:
    void Draw() override;

private:
    int32_t backgroundId_ = 0;
    // The child that last got a forwarded mouse call.
    Pane* target_ = nullptr;
    bool idle_ = true;
};
