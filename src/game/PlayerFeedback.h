// What the local player sees and hears of a game event: messages, sounds, movies and the screen
// a message opens. The shell implements it; a headless game keeps the silent default.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "game/ScreenId.h"

class Message;

class PlayerFeedback {
public:
    PlayerFeedback() = default;
    PlayerFeedback(const PlayerFeedback&) = delete;
    PlayerFeedback& operator=(const PlayerFeedback&) = delete;
    virtual ~PlayerFeedback() = default;

    // The message belongs to the message bar from now on; the silent form drops it.
    virtual void PostMessage(std::unique_ptr<Message> message);
    // Once, without looping.
    virtual void PlaySound(int32_t soundId);
    // Once, one of the sounds, picked by the presentation's clock: which one is heard only, and
    // machines may pick differently.
    virtual void PlayOneOf(std::span<const int32_t> soundIds);
    // To its end, or to the first key or click.
    virtual void PlayMovie(const char* path);
    // Shows the screen; remember keeps the screen on show for going back.
    virtual void SetScreen(ScreenId screen, bool remember);
    // An automatic save the game could not write, with why; the game plays on and tries again at
    // the next. Posted as a dated message where messages show; a headless game that was asked to
    // keep automatic saves says it on the terminal.
    virtual void AutoSaveRefused(const std::string& why);
    // An automatic save written: the play up to now is kept.
    virtual void AutoSaveKept();
};

// The installed feedback, or the silent one when none is installed.
PlayerFeedback& GetPlayerFeedback();
// Not owned; null goes back to the silent one.
void SetPlayerFeedback(PlayerFeedback* feedback);
