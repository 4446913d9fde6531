// One research project slot of the research window: the technology's icon and name and a
// progress bar. A release on an active project tells the slot's id and then kSlotClicked with the
// technology.
#pragma once

#include <cstdint>

#include "foundation/Broadcaster.h"
#include "foundation/EventCodes.h"
#include "ui/Pane.h"

class Research;

class Resslot : public Pane, public Broadcaster {
public:
    static constexpr int32_t kClassId = 18001;
    ORV_RESEARCH_SLOT_EVENTS(ORV_EVENT_MEMBER)
    // The percent done over the bar: light figures (with their shadow) read on the blue bar and on
    // its empty frame alike.
    static constexpr uint8_t kPercentColour = 255;
    // Where the bar lies from the slot's top-left.
    static constexpr int32_t kBarLeft = 65;
    static constexpr int32_t kBarTop = 27;
    static constexpr int32_t kBarRight = 188;
    static constexpr int32_t kBarBottom = 51;

    Resslot() = default;
    int32_t GetClassType() const override { return kClassId; }
    // The pane record and the text colour.
    Stream& Read(Stream& stream) override;
    Stream& Write(Stream& stream) const override;

    // The project shown; it lives in the research manager, which outlives the window.
    void SetProject(const Research* project) { project_ = project; }
    const Research* GetProject() const { return project_; }
    void SetSelected(bool selected) { selected_ = selected; }
    bool IsSelected() const { return selected_; }
    // Percent done: points limited to 0..cost over the cost; 100 for a cost of 0.
    static int32_t PercentDone(int32_t points, int32_t cost);

    void MouseUp(MouseEvent& event, int32_t clicks) override;

protected:
    void Draw() override;

private:
    const Research* project_ = nullptr;
    bool selected_ = false;
    uint8_t textColour_ = 16;
};
