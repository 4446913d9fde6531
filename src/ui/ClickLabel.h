// Text that acts like a button: an entry of a string list that lights up under the pointer (its
// screen hears kHighlightOn and kHighlightOff) and tells kTextChanged when it is clicked.
#pragma once

#include <cstdint>

#include "foundation/Broadcaster.h"
#include "ui/Pane.h"

class ClickLabel : public Pane, public Broadcaster {
public:
    static constexpr int32_t kClassId = 8025;
    // The text colour of a disabled label, whatever its own colour.
    static constexpr uint8_t kDisabledColour = 10;

    ClickLabel() = default;

    int32_t GetClassType() const override { return kClassId; }
    Stream& Read(Stream& stream) override;
    Stream& Write(Stream& stream) const override;

    // The caller redraws.
    void SetColor(uint8_t colour) { colour_ = colour; }
    uint8_t GetColor() const { return colour_; }
    bool IsPressed() const { return pressed_; }

    bool MouseWithin(MouseEvent& event) override;
    void MouseLeft() override;
    void MouseDown(MouseEvent& event, int32_t clicks) override;
    void MouseUp(MouseEvent& event, int32_t clicks) override;

protected:
    void Draw() override;

private:
    bool pressed_ = false;
    int32_t stringList_ = 0;
    int32_t stringIndex_ = 0;
    uint8_t textStyle_ = 0;
    uint8_t alignment_ = 0;
    uint8_t fontSlot_ = 0;
    uint8_t colour_ = 0;
    uint8_t shadowColour_ = 0;
};
