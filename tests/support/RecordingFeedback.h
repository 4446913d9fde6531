// A player feedback that keeps what the local player was shown, so tests can read it back.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "game/Message.h"
#include "game/PlayerFeedback.h"

namespace testworld {

class RecordingFeedback : public PlayerFeedback {
public:
    void PostMessage(std::unique_ptr<Message> message) override { messages.push_back(std::move(message)); }
    void SetScreen(ScreenId screen, bool remember) override { screens.emplace_back(screen, remember); }
    void PlaySound(int32_t sound) override { sounds.push_back(sound); }
    void PlayOneOf(std::span<const int32_t> offered) override { choices.emplace_back(offered.begin(), offered.end()); }
    void PlayMovie(const char* path) override { movies.emplace_back(path); }

    std::vector<std::unique_ptr<Message>> messages;
    std::vector<std::pair<ScreenId, bool>> screens;
    std::vector<int32_t> sounds;
    // The sounds offered by each PlayOneOf.
    std::vector<std::vector<int32_t>> choices;
    std::vector<std::string> movies;
};

}  // namespace testworld
