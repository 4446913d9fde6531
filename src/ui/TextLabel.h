// A line of text that its screen sets at run time (dates, amounts, names); it tells its listeners
// when the pointer comes over it and leaves. As the caption of a button, a click on it is a click
// on the button.
#pragma once

#include <cstdint>

#include "foundation/Broadcaster.h"
#include "foundation/StringC.h"
#include "ui/Pane.h"

class Button;

class TextLabel : public Pane, public Broadcaster {
public:
    static constexpr int32_t kClassId = 8028;

    TextLabel() = default;

    int32_t GetClassType() const override { return kClassId; }
    Stream& Read(Stream& stream) override;
    Stream& Write(Stream& stream) const override;

    // The caller redraws.
    // keep: the end of the text that tells it apart, kept whole when the label cuts the text.
    void SetText(const StringC& text, const StringC& keep = StringC()) {
        text_ = text;
        keep_ = keep;
    }
    const StringC& GetText() const { return text_; }
    void SetColor(uint8_t colour) { colour_ = colour; }
    uint8_t GetColor() const { return colour_; }

    // The button (of the same window) this label names; null for a plain label.
    void SetButton(Button* button) { button_ = button; }

    bool MouseWithin(MouseEvent& event) override;
    void MouseLeft() override;
    void MouseDown(MouseEvent& event, int32_t clicks) override;
    // Released over the label that was pressed, it clicks its button (Button::Click: nothing
    // when the button is hidden or disabled).
    void MouseUp(MouseEvent& event, int32_t clicks) override;

protected:
    void Draw() override;

private:
    Button* button_ = nullptr;
    bool pressed_ = false;
    StringC text_;
    StringC keep_;
    uint8_t textStyle_ = 0;
    uint8_t colour_ = 0;
    uint8_t alignment_ = 0;
    uint8_t shadowColour_ = 0;
    uint8_t fontSlot_ = 0;
};
