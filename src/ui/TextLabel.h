// A line of text that its screen sets at run time (dates, amounts, names); it tells its listeners
// when the pointer comes over it and leaves.
#pragma once

#include <cstdint>

#include "foundation/Broadcaster.h"
#include "foundation/StringC.h"
#include "ui/Pane.h"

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

    bool MouseWithin(MouseEvent& event) override;
    void MouseLeft() override;

protected:
    void Draw() override;

private:
    StringC text_;
    StringC keep_;
    uint8_t textStyle_ = 0;
    uint8_t colour_ = 0;
    uint8_t alignment_ = 0;
    uint8_t shadowColour_ = 0;
    uint8_t fontSlot_ = 0;
};
