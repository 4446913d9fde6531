// A small passive galaxy map: every sector's star and the local player's explored wormhole links.
// A click broadcasts the pane's id, so the window holding it decides what opens.
#pragma once

#include <cstdint>

#include "foundation/Broadcaster.h"
#include "foundation/CommandListener.h"
#include "foundation/Point.h"
#include "ui/Pane.h"

class MapCanvas;

class CtrlRmOverview : public Pane, public CommandListener, public Broadcaster {
public:
    static constexpr int32_t kClassId = 22001;

    CtrlRmOverview() = default;
    CtrlRmOverview(int32_t id, const Rect& frame) : Pane(id, frame, true, true) {}

    int32_t GetClassType() const override { return kClassId; }
    // Hears the local player's exploration, when there is one.
    void FinishCreateSelf() override;
    void OnCommand(int32_t message, void* data) override;
    bool MouseWithin(MouseEvent& event) override;
    void MouseLeft() override;
    void MouseUp(MouseEvent& event, int32_t clicks) override;

    // A galaxy point in the pane's frame (integer division, truncating).
    static Point MapToPane(const Point& map, const Rect& frame);
    // The links and stars, through a canvas (the game's port or a recorder).
    void DrawMap(MapCanvas& canvas) const;

protected:
    void Draw() override;
};
