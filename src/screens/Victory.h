// The picture pane of the end-of-game screen: its two pictures, one over the other.
#pragma once

#include <cstdint>

#include "ui/Pane.h"

class Victory : public Pane {
public:
    static constexpr int32_t kClassId = 8032;
    static constexpr int32_t kBackPicture = 10010;
    static constexpr int32_t kFrontPicture = 10011;

    Victory() = default;
    int32_t GetClassType() const override { return kClassId; }
    // The pane fields, then one int32 the pane keeps and writes back.
    Stream& Read(Stream& stream) override;
    Stream& Write(Stream& stream) const override;

protected:
    void Draw() override;

private:
    int32_t kept_ = 0;
};
