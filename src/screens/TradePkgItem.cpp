// Trade package rows.
#include "screens/TradePkgItem.h"

#include "empire/TradePkg.h"
#include "empire/player.h"
#include "foundation/Report.h"
#include "screens/RowLookups.h"
#include "shell/Gxfont.h"

TradePkgItem::TradePkgItem(const TradePkg& package)
    : TextRow(kListWidth, kTextHeight, 1, 25, 22), package_(std::make_unique<TradePkg>(package)) {}

TradePkgItem::~TradePkgItem() = default;

bool TradePkgItem::IsPresent() const { return rows::FindPlayer(package_->GetProposer()) != nullptr; }

void TradePkgItem::Draw(DrawPort& port, const Rect& /*rect*/) {
    if (!IsVisible()) return;
    const player* proposer = rows::FindPlayer(package_->GetProposer());
    if (proposer == nullptr) {
        ReportAssertion("TradePkgItem", __LINE__);
        return;
    }
    Gxfont* font = Prepare(port);
    if (font == nullptr) return;
    StringC text("Trade package from ");
    text.AppendString(proposer->GetName());
    Text(port, GetRect().left + 10, BottomBaseline(*font), text);
}
