// The end-of-game screen: whether the local player has lost (it is out of the game) or won, and
// the three ways on: quit, back to the start screen, or play on.
#pragma once

#include <cstdint>

#include "screens/ScreenController.h"
#include "screens/ScreenSpec.h"

class StringListId;

class VictoryWin : public ScreenController {
public:
    static constexpr int32_t kWindow = 16000;
    static constexpr int32_t kText = 16001;
    static constexpr int32_t kQuit = 16002;
    static constexpr int32_t kEndGame = 16003;
    static constexpr int32_t kContinue = 16004;
    static constexpr int32_t kTitle = 16005;
    static const StringListId kTexts;
    static constexpr int32_t kSound = 36800;
    static constexpr const char* kFailureText = "Error making Victory Window";

    // How the screen looks for an outcome.
    struct Look {
        int32_t palette;
        int32_t picture;
        int32_t text;   // entry of the texts
        int32_t title;  // entry of the texts
    };
    static Look LookFor(bool defeated);

    // The look follows the local player: out of the game is a defeat, anything else a victory.
    static ViewCmnder* Make(int32_t);

    VictoryWin(Window* window, bool defeated) : ScreenController(window), defeated_(defeated) {}

    void OnCommand(int32_t message, void* data) override;
    bool IsDefeat() const { return defeated_; }

protected:
    void Start() override;

private:
    // The local player explores the whole galaxy, then the hub.
    void Continue();

    bool defeated_;
};
