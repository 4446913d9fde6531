// The message of an answer to the local player's proposal.
#include "game/AnswerMessage.h"

#include <memory>

#include "empire/TreatyRecord.h"
#include "empire/player.h"
#include "foundation/StringListId.h"
#include "foundation/Strutil.h"
#include "game/Game.h"

namespace {

// Entries of the message texts.
constexpr int32_t kAfterDate = 0;
constexpr int32_t kAcceptedThe = 12;
constexpr int32_t kDeclinedThe = 13;
constexpr int32_t kTradePackageName = 14;
constexpr int32_t kNothingChangedHands = 15;

// Reads one entry into a temporary and adds it at the end, so ComposeText can build its sentence
// piece by piece.
void AppendListEntry(StringC& text, const StringListId& list, int32_t entry) {
    StringC piece;
    GetString(piece, list, entry);
    text.AppendString(piece);
}

}  // namespace

// Without a running game the date stays empty, and without a player at the answerer's index the
// name does.
AnswerMessage::AnswerMessage(int32_t answerer, int32_t subject, Outcome outcome) : subject_(subject), outcome_(outcome) {
    if (const Game* game = GetGame()) game->GetDate().Format(date_);
    if (const player* who = GetPlayer(answerer)) answerer_ = who->GetName();
    SetScreen(ScreenId::Foreign);
    DeferText();
}

// For a proposer who is not the local player no message is even built.
void AnswerMessage::PostTo(const player& proposer, int32_t answerer, int32_t subject, Outcome outcome) {
    if (proposer.IsLocal()) Post(std::make_unique<AnswerMessage>(answerer, subject, outcome));
}

void AnswerMessage::ComposeText(StringC& text) const {
    text = date_;
    AppendListEntry(text, kTextList, kAfterDate);
    text.AppendString(answerer_);
    // kNotCarriedOut takes the accepted wording too; the last entry then adds that nothing changed
    // hands. Such a trade package reads entries 0, 12, 14 and 15.
    AppendListEntry(text, kTextList, outcome_ == kDeclined ? kDeclinedThe : kAcceptedThe);
    if (subject_ == kTradePackage) {
        AppendListEntry(text, kTextList, kTradePackageName);
    } else {
        // Every subject other than -1 lands here unchecked, so callers must pass a treaty type
        // from 0 to 6.
        AppendListEntry(text, TreatyRecord::kNameList, TreatyRecord::NameEntry(subject_));
    }
    if (outcome_ == kNotCarriedOut) AppendListEntry(text, kTextList, kNothingChangedHands);
}

void AnswerMessage::GoTo() { OpenScreen(); }
