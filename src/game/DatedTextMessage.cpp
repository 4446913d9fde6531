// A text the game tells, dated.
#include "game/DatedTextMessage.h"

#include "foundation/StringListId.h"
#include "foundation/Strutil.h"
#include "game/Game.h"
#include "game/GameDate.h"

// The base starts empty because ComposeText builds the wording later; told_ keeps the words until
// then.
DatedTextMessage::DatedTextMessage(const StringC& text) : TextMessage(StringC()), told_(text) {
    if (const Game* game = GetGame()) game->GetDate().Format(date_);
    DeferText();
}

// Without a game the date part is empty, but entry 0 still precedes the told text.
void DatedTextMessage::ComposeText(StringC& text) const {
    text = date_;
    StringC piece;
    GetString(piece, kTextList, 0);
    text.AppendString(piece);
    text.AppendString(told_);
}
