// One line of news for the local player, stamped with the game date; the message bar keeps it
// and a click on it opens the screen it is about.
#pragma once

#include <cstdint>
#include <memory>

#include "foundation/StringC.h"

class Message {
public:
    // Screen ids a message opens.
    static constexpr int32_t kNoScreen = -1;
    static constexpr int32_t kUniverseScreen = 10;
    static constexpr int32_t kResearchScreen = 11;
    static constexpr int32_t kPlanetScreen = 12;
    static constexpr int32_t kForeignScreen = 16;

    Message(const Message&) = delete;
    Message& operator=(const Message&) = delete;
    virtual ~Message() = default;

    // What a click on the message does.
    virtual void GoTo() {}

    const StringC& GetText() const { return text_; }
    int32_t GetScreen() const { return screen_; }

    // Hands the message to the message bar of the local player's screens.
    static void Post(std::unique_ptr<Message> message);

protected:
    Message() = default;

    StringC& Text() { return text_; }
    void SetScreen(int32_t screen) { screen_ = screen; }
    // Opens the message's screen, remembering the one on show.
    void OpenScreen() const;

private:
    StringC text_;
    int32_t screen_ = kNoScreen;
    int32_t reserved_ = 0;
};
