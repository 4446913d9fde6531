// A button with four picture states (the treaty buttons): a click moves state 0 to 2 and 1 or 2
// back to 0; state 3 stays. Its screen sets any state.
#pragma once

#include <cstdint>

#include "foundation/Broadcaster.h"
#include "ui/Pane.h"

class TriStateBtn : public Pane, public Broadcaster {
public:
    static constexpr int32_t kClassId = 8035;
    static constexpr int32_t kStates = 4;

    TriStateBtn() = default;

    int32_t GetClassType() const override { return kClassId; }
    Stream& Read(Stream& stream) override;
    Stream& Write(Stream& stream) const override;

    // A state outside 0 to 3 is reported and ignored. No redraw: the caller refreshes.
    void SetState(int32_t state);
    int32_t GetState() const { return state_; }
    int32_t GetShownState() const { return shownState_; }

    void MouseDown(MouseEvent& event, int32_t clicks) override;
    void MouseTrack(MouseEvent& event, int32_t clicks) override;
    void MouseUp(MouseEvent& event, int32_t clicks) override;

protected:
    void Draw() override;

private:
    int32_t captionList_ = 0;
    int32_t captionIndex_ = 0;
    uint8_t textStyle_ = 0;
    uint8_t textColour_ = 0;
    uint8_t disabledTextColour_ = 0;
    uint8_t alignment_ = 0;
    int32_t pictureId_ = 0;
    int32_t soundId_ = 0;
    int32_t state_ = 0;
    int32_t nextState_ = 0;
    int32_t shownState_ = 0;
    bool tracking_ = false;
};
