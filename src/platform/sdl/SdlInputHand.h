// The input hand over SDL2: the pointer is warped in the real window and buttons, keys and text
// are pushed onto SDL's queue, so they pass the same translation as the window system's own.
#pragma once

#include "platform/InputHand.h"

namespace platform {

class SdlInputHand : public InputHand {
public:
    void MoveTo(int32_t x, int32_t y) override;
    void Button(bool down, bool right, bool doubleClick) override;
    void Key(int32_t key, bool down) override;
    void Type(std::string_view text) override;

private:
    int windowX_ = 0;
    int windowY_ = 0;
};

}  // namespace platform
