// What the game tells the player of itself during play (a refused automatic save): plain text
// after the game date, as the game's news begin, which the bar puts on its line before news as
// it does every text told to the player.
#pragma once

#include "game/TextMessage.h"

class DatedTextMessage : public TextMessage {
public:
    // Dated now: the game's date when it is made, none without a game.
    explicit DatedTextMessage(const StringC& text);

private:
    // The piece after the date is display text, read when the message is first shown.
    void ComposeText(StringC& text) const override;

    StringC date_;
    StringC told_;
};
