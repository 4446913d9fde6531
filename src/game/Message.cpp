// Game messages: posting and opening their screen.
#include "game/Message.h"

#include "game/PlayerFeedback.h"

void Message::Post(std::unique_ptr<Message> message) {
    if (message) GetPlayerFeedback().PostMessage(std::move(message));
}

void Message::OpenScreen() const {
    if (screen_ != kNoScreen) GetPlayerFeedback().SetScreen(screen_, true);
}
