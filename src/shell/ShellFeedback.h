// What the local player sees of game events in the game window: messages in the message bar and
// the screens a message opens. Sounds and movies stay silent until the sound manager takes them.
#pragma once

#include "game/PlayerFeedback.h"

class ShellFeedback : public PlayerFeedback {
public:
    void PostMessage(std::unique_ptr<Message> message) override;
    void SetScreen(int32_t screen, bool remember) override;
};
