// What the local player sees and hears of game events in the game window: messages in the
// message bar, the screens a message opens, sounds through the sound manager and movies
// through the movie player.
#pragma once

#include "game/PlayerFeedback.h"

class ShellFeedback : public PlayerFeedback {
public:
    void PlaySound(int32_t soundId) override;
    void PlayOneOf(std::span<const int32_t> soundIds) override;
    void PlayMovie(const char* path) override;
    void PostMessage(std::unique_ptr<Message> message) override;
    void SetScreen(ScreenId screen, bool remember) override;
};
