// What the local player sees of game events in the game window: the screens a message opens.
// Messages, sounds and movies stay silent until the message bar and the sound manager take them.
#pragma once

#include "game/PlayerFeedback.h"

class ShellFeedback : public PlayerFeedback {
public:
    void SetScreen(int32_t screen, bool remember) override;
};
