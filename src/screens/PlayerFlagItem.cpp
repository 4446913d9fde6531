// Player flag rows.
#include "screens/PlayerFlagItem.h"

#include "empire/player.h"
#include "game/Game.h"
#include "screens/RowLookups.h"
#include "ui/ControlSupport.h"

namespace {
constexpr int kFlagPictures = 8;
}  // namespace

PlayerFlagItem::PlayerFlagItem(int32_t playerIndex) : playerIndex_(playerIndex) { SetRect(Rect(0, 0, 37, 25)); }

bool PlayerFlagItem::IsPresent() const { return rows::FindPlayer(playerIndex_) != nullptr; }

int32_t PlayerFlagItem::RelationIcon() const {
    const player* owner = rows::FindPlayer(playerIndex_);
    const player* local = GetLocalPlayer();
    if (owner == nullptr || local == nullptr || owner->IsEliminated()) return 0;
    const int32_t level = owner == local ? 4 : local->TreatyLevelWith(owner->GetIndex());
    // No treaty at all (200) shows no gem.
    if (level < 0 || level > 6) return 0;
    if (level < 1) return kRelationIcons;
    return level <= 3 ? kRelationIcons + 2 : kRelationIcons + 4;
}

void PlayerFlagItem::Draw(DrawPort& port, const Rect& /*rect*/) {
    const player* owner = rows::FindPlayer(playerIndex_);
    if (!IsVisible() || owner == nullptr) return;
    const Rect& row = GetRect();
    const int32_t shift = IsSelected() ? 1 : 0;
    controls::DrawPicture(port, IsSelected() ? kFace + 1 : kFace, row.left, row.top, "PlayerFlagItem", __LINE__);
    controls::DrawPicture(port, 1000 + owner->GetFlag(), row.left + 8 + shift, row.top + 5 + shift, "PlayerFlagItem", __LINE__,
                          kFlagPictures);
    if (const int32_t icon = RelationIcon(); icon != 0) {
        controls::DrawPicture(port, icon, row.left + 4 + shift, row.top + 3 + shift, "PlayerFlagItem", __LINE__);
    }
}
