// An invisible clickable area: it highlights while pressed (its screen draws the highlight on
// kPressHighlightOn and kPressHighlightOff), may show a cursor of its own while the pointer rests
// on it, and tells its id when released over itself.
#pragma once

#include <cstdint>

#include "foundation/Broadcaster.h"
#include "ui/Pane.h"

class HotSpotButton : public Pane, public Broadcaster {
public:
    static constexpr int32_t kClassId = 8021;

    HotSpotButton() = default;

    int32_t GetClassType() const override { return kClassId; }
    Stream& Read(Stream& stream) override;
    Stream& Write(Stream& stream) const override;

    // Hit while enabled, shown or not: the area is never drawn.
    bool IsEnabled() const override { return GetEnabledState() == kPaneOn; }
    void VisibleChanged(bool) override {}
    bool IsHighlighted() const { return highlighted_; }

    bool MouseWithin(MouseEvent& event) override;
    void MouseLeft() override;
    void MouseDown(MouseEvent& event, int32_t clicks) override;
    void MouseTrack(MouseEvent& event, int32_t clicks) override;
    void MouseUp(MouseEvent& event, int32_t clicks) override;

private:
    bool highlighted_ = false;
    int32_t soundId_ = 0;
    int32_t cursorId_ = 0;
    // The cursor it replaced; 0 while it shows none of its own.
    int32_t savedCursor_ = 0;
};
