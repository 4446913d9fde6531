// Shows the empire flags for choosing one: the chosen flag alone, or a strip of seven centred on
// it. The set-up screens step the choice with their arrow buttons and read it back.
#pragma once

#include <cstdint>

#include "ui/Pane.h"

class FlagViewer : public Pane {
public:
    static constexpr int32_t kClassId = 10003;
    static constexpr int32_t kFlags = 30;
    // Empire pictures: small flags 1000 + n, large ones 3000 + n.
    static constexpr int kPictureFile = 8;
    static constexpr int32_t kSmallFlag = 1000;
    static constexpr int32_t kLargeFlag = 3000;

    FlagViewer() = default;
    int32_t GetClassType() const override { return kClassId; }
    // The pane fields, then the strip flag byte.
    Stream& Read(Stream& stream) override;
    Stream& Write(Stream& stream) const override;

    void SelectNextFlag();
    void SelectPreviousFlag();
    int32_t GetFlag() const { return flag_; }
    // Any number is brought into 0..29.
    void SetFlag(int32_t flag);
    bool IsStrip() const { return strip_ != 0; }
    // The flag shown at place k (0..6) of the strip, the chosen one at place 3.
    int32_t StripFlag(int32_t place) const;

protected:
    void Draw() override;

private:
    int32_t flag_ = 0;
    uint8_t strip_ = 0;
};
