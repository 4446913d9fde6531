// Personnel rows.
#include "screens/PersonelItem.h"

#include "empire/Personel.h"
#include "screens/RowLookups.h"
#include "universe/Sector.h"
#include "universe/Star.h"
#include "foundation/StringListId.h"
#include "game/Message.h"
#include "empire/player.h"
#include "empire/EspionageMission.h"

namespace {

// Shows one member of a player's personnel as a line of text. The row holds just the member's id
// and the player's index and looks the member up again for the presence test and for the text, so
// it keeps no pointer that could go stale. Draw stops unless the row is visible, the member exists
// and the port could be prepared, and then takes its words from GetText.
const StringListId& kJoiningWords = player::kJoiningWords;
const StringListId& kMessageTexts = Message::kTextList;

const StringListId& kPosts = EspionageMission::kOfficerKindList;
constexpr int32_t kGovernorPost = 4;

}  // namespace

PersonelItem::PersonelItem(int32_t personelId, int32_t playerIndex)
    : TextRow(kListWidth, kTextHeight, 1, kListText), personelId_(personelId), playerIndex_(playerIndex) {}

bool PersonelItem::IsPresent() const { return rows::FindPersonel(playerIndex_, personelId_) != nullptr; }

StringC PersonelItem::GetText() const {
    const Personel* member = rows::FindPersonel(playerIndex_, personelId_);
    if (member == nullptr) return StringC();
    if (member->GetType() != Personel::kGovernor) return rows::ListText(kPosts, member->GetType());
    // The governor's post is picked by its own constant, not by the type. Without a sector the
    // star's name is left out, but the words around it stay.
    StringC text = rows::ListText(kPosts, kGovernorPost);
    text.AppendString(rows::ListText(kJoiningWords, 5));
    if (Sector* sector = member->GetSector()) text.AppendString(sector->GetStar().GetName());
    text.AppendString(rows::ListText(kMessageTexts, 6));
    return text;
}

void PersonelItem::Draw(DrawPort& port, const Rect& /*rect*/) {
    if (!IsVisible() || !IsPresent() || Prepare(port) == nullptr) return;
    Text(port, GetRect().left + 1, TopBaseline(), GetText());
}
