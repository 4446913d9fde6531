// A message of plain text with no date, such as a change of game speed; a click does nothing.
#pragma once

#include "game/Message.h"

class TextMessage : public Message {
public:
    explicit TextMessage(const StringC& text) { Text() = text; }
};
