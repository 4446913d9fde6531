// Pending trade package rows.
#include "screens/TradePkgItem.h"

#include "empire/player.h"
#include "foundation/Report.h"
#include "game/Game.h"
#include "screens/RowLookups.h"
#include "draw/Gxfont.h"

// Shows one pending proposal as a list row, checking on each draw that the local player still has
// it.
TradePkgItem::TradePkgItem(const TradePkg& package) : TextRow(kListWidth, kTextHeight, 1, kListText), package_(package) {}

// The row's copy is the search key, so changing the copy would lose the match.
bool TradePkgItem::IsPresent() const {
    const player* local = GetLocalPlayer();
    return local != nullptr && local->FindProposal(package_) != nullptr;
}

StringC TradePkgItem::GetText() const {
    // The name is looked up afresh; a missing proposer is reported and gives an empty text.
    const player* proposer = rows::FindPlayer(package_.GetProposer());
    if (proposer == nullptr) {
        ReportAssertion("TradePkgItem", __LINE__);
        return StringC();
    }
    StringC text("Trade package from ");
    text.AppendString(proposer->GetName());
    return text;
}

void TradePkgItem::Draw(DrawPort& port, const Rect& /*rect*/) {
    if (!IsVisible() || !IsPresent()) return;
    if (Gxfont* font = Prepare(port)) Text(port, GetRect().left + 10, BottomBaseline(*font), GetText());
}
