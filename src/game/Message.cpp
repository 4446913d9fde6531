// Game messages: their dated texts, posting and opening their screen.
#include "game/Message.h"

#include "rules/Tech.h"
#include "foundation/Report.h"
#include "foundation/ResourceNotFoundException.h"
#include "foundation/Strutil.h"
#include "foundation/Techres.h"
#include "game/Game.h"
#include "game/PlayerFeedback.h"
#include "universe/Sector.h"
#include "universe/Universe.h"
#include "universe/UniverseObject.h"
#include "foundation/StringListId.h"

// Assembles message texts by appending pieces to one string, and turns a click into a selection
// and a change of screen. A kind either builds its text at once, calling StartDated before the
// other appends because it clears what is there, or defers it to the first GetText. A piece whose
// technology, text or star can't be found is left out, and the rest of the line still stands.
const StringListId Message::kTextList{107, Message::kTextEntries, "game messages and answers"};

void Message::Post(std::unique_ptr<Message> message) {
    if (message) GetPlayerFeedback().PostMessage(std::move(message));
}

const StringC& Message::GetText() const {
    if (deferred_) {
        // Cleared before composing, so the text is composed once and a ComposeText that itself
        // reads GetText doesn't recurse.
        deferred_ = false;
        ComposeText(text_);
    }
    return text_;
}

void Message::OpenScreen() const {
    if (screen_ != ScreenId::None) GetPlayerFeedback().SetScreen(screen_, true);
}

void Message::StartDated() {
    text_ = StringC();
    if (const Game* game = GetGame()) game->GetDate().Format(text_);
    AppendEntry(0);
}

void Message::AppendEntry(int32_t entry) {
    StringC piece;
    GetString(piece, kTextList, entry);
    text_.AppendString(piece);
}

void Message::AppendTechName(int32_t tech) {
    auto* record = dynamic_cast<Tech*>(GetTech(tech));
    ORV_ASSERT(record != nullptr);
    if (!record) return;
    StringC name;
    try {
        GetStringNamedByData(name, record->GetTextListId(), 0);
    } catch (const ResourceNotFoundException&) {
        return;
    }
    text_.AppendString(name);
}

void Message::AppendStarNameOf(int32_t objectId) {
    Universe* universe = GetUniverse();
    UniverseObject* object = universe ? universe->FindObject(objectId) : nullptr;
    Sector* sector = object ? universe->FindSectorOf(object) : nullptr;
    if (sector) text_.AppendString(sector->GetStar().GetName());
}

void Message::SelectObject(int32_t objectId) {
    Universe* universe = GetUniverse();
    UniverseObject* object = universe ? universe->FindObject(objectId) : nullptr;
    Sector* sector = object ? universe->FindSectorOf(object) : nullptr;
    // An object without a sector leaves the current sector and the selection as they were; both
    // change together or not at all.
    if (!sector) return;
    universe->SetCurrentSector(sector);
    universe->SetSelectedObject(object);
}
