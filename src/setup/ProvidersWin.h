// The first network screen: how this machine reaches the others. Only what the system has can be
// chosen; a protocol that starts leads to the lobby, anything else back to the start screen.
#pragma once

#include <cstdint>

#include "screens/ScreenController.h"

class StringListId;

class ProvidersWin : public ScreenController {
public:
    static constexpr ScreenSpec kSpec{44000, 1, "Error making Providers Window"};
    static ViewCmnder* Make(int32_t) { return Open<ProvidersWin>(kSpec); }

    static const StringListId kTexts;
    static constexpr int32_t kIpx = 44001;
    static constexpr int32_t kUdp = 44002;
    static constexpr int32_t kModem = 44003;
    static constexpr int32_t kSerial = 44004;
    static constexpr int32_t kBack = 44005;
    static constexpr int32_t kTitle = 44010;

    explicit ProvidersWin(Window* window) : ScreenController(window) {}
    void OnCommand(int32_t message, void* data) override;

protected:
    void Start() override;

private:
    void GoOn();
};
