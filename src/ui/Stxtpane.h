// Static text that its screen sets, wrapped to the frame.
#pragma once

#include <cstdint>

#include "foundation/StringC.h"
#include "ui/Pane.h"

// Holds a text together with the style, alignment, font slot and colours it is drawn with. Read
// fills the attributes from the record, the screen supplies the text through SetText, and Draw
// brings the two together.
class Stxtpane : public Pane {
public:
    static constexpr int32_t kClassId = 8024;

    Stxtpane() = default;

    int32_t GetClassType() const override { return kClassId; }
    Stream& Read(Stream& stream) override;
    Stream& Write(Stream& stream) const override;

    // The caller redraws.
    void SetText(const StringC& text) { text_ = text; }
    const StringC& GetText() const { return text_; }

protected:
    void Draw() override;

private:
    StringC text_;
    uint8_t textStyle_ = 0;
    uint8_t alignment_ = 0;
    uint8_t fontSlot_ = 0;
    uint8_t textColour_ = 0;
    uint8_t shadowColour_ = 0;
};
