// A fixed caption: one entry of a string list, left-aligned on the frame's bottom.
#pragma once

#include <cstdint>

#include "foundation/StringC.h"
#include "ui/Pane.h"

class Label : public Pane {
public:
    static constexpr int32_t kClassId = 8006;
    // Captions are drawn in this look font whatever was drawn before them.
    static constexpr int kFontSlot = 1;

    Label() = default;

    int32_t GetClassType() const override { return kClassId; }
    Stream& Read(Stream& stream) override;
    Stream& Write(Stream& stream) const override;

    // The caption as the string data has it, before a narrow frame cuts it.
    StringC GetCaption() const;

protected:
    void Draw() override;

private:
    int32_t stringList_ = 0;
    int32_t stringIndex_ = 0;
    uint8_t textStyle_ = 0;
    uint8_t colour_ = 0;
};
