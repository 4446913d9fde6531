// Player check buttons.
#include "screens/PlayerCB.h"

#include "empire/TreatyRecord.h"
#include "empire/player.h"
#include "foundation/Report.h"
#include "foundation/Stream.h"
#include "game/Game.h"
#include "draw/DrawPort.h"
#include "ui/ControlSupport.h"
#include "ui/RecordFields.h"

namespace {
// Draws a check button that stands for one player. Hold sets the player, the check mark and the
// enabled state together and repaints. SetPlayer lets through just a legal index or kNoPlayer,
// which Draw relies on when it uses the index for the colour table. Draw layers the face, the flag
// and then one mark, either a frame in the player's colour or a relation icon, as relation_ tells
// it.
constexpr int kFlagPictures = 8;
constexpr int32_t kSmallFlag = 1000;
}  // namespace

Stream& PlayerCB::Read(Stream& stream) {
    Pane::Read(stream);
    // Picture id, then sound id, after the pane's own data. Write puts them out in the same order,
    // so the two methods must change together.
    const int32_t pictureId = record::Id(stream);
    const int32_t soundId = record::Id(stream);
    SetFace(pictureId, soundId);
    return stream;
}

Stream& PlayerCB::Write(Stream& stream) const {
    Pane::Write(stream);
    stream.WriteInt(GetPictureId()).WriteInt(GetSoundId());
    return stream;
}

void PlayerCB::SetPlayer(int32_t index) {
    if (index != kNoPlayer && (index < 0 || index >= Empire::kMaxPlayers)) {
        ReportAssertion("PlayerCB", __LINE__);
        // A bad index empties the button instead of keeping the player it had.
        player_ = kNoPlayer;
        return;
    }
    player_ = index;
}

// The leading :: reaches the global function; without it the name would mean this method, which
// takes no argument.
player* PlayerCB::GetPlayer() const { return player_ == kNoPlayer ? nullptr : ::GetPlayer(player_); }

void PlayerCB::Hold(int32_t index, bool on) {
    SetPlayer(index);
    SetChecked(on);
    Enable(index != kNoPlayer);
    Refresh();
}

// Sorts a pair of players into class 0 to 3, which Draw uses as an index into kRelationIcons. War
// gives 1, peace up to trade 2, alliance up to shared charts 3. A missing or eliminated player,
// the same player twice, or a level outside those ranges gives 0.
int32_t PlayerCB::RelationClass(const player* local, const player* other) {
    if (local == nullptr || other == nullptr || local == other) return 0;
    if (local->IsEliminated() || other->IsEliminated()) return 0;
    const int32_t level = local->TreatyLevelWith(other->GetIndex());
    if (level == TreatyRecord::kWar) return 1;
    if (level >= TreatyRecord::kPeace && level <= TreatyRecord::kTrade) return 2;
    if (level >= TreatyRecord::kAlliance && level <= TreatyRecord::kSharedCharts) return 3;
    return 0;
}

void PlayerCB::Draw() {
    DrawPort* port = GetPort();
    if (port == nullptr) {
        ReportAssertion("PlayerCB", __LINE__);
        return;
    }
    const Rect frame = GetFrameRect();
    DrawSuperBackground(port, frame);
    // While the button shows as checked, flag, frame and icon move one pixel right and down with
    // the pressed face.
    const int32_t shift = IsShownChecked() ? 1 : 0;
    controls::DrawPicture(*port, GetPictureId() + (IsShownChecked() ? controls::kPressedPicture : 0), frame.left,
                          frame.top, "PlayerCB", __LINE__);
    const player* owner = GetPlayer();
    // An empty or switched-off button keeps its bare face.
    if (owner == nullptr || GetEnabledState() == kPaneOff) return;
    controls::DrawPicture(*port, kSmallFlag + owner->GetFlag(), frame.left + 8 + shift, frame.top + 5 + shift,
                          "PlayerCB", __LINE__, kFlagPictures);
    if (relation_ == 0) {
        port->SetPenColor(kPlayerColours[player_]);
        port->FrameRect(Rect(frame.left + 4 + shift, frame.top + 3 + shift, frame.left + 32 + shift,
                             frame.top + 21 + shift));
        return;
    }
    // An icon tells of a relation between two players, so it needs a local player other than the
    // one on the button.
    const player* local = GetLocalPlayer();
    if (local == nullptr || local == owner) {
        ReportAssertion("PlayerCB", __LINE__);
        return;
    }
    // An icon id of 0 means that the class has no picture, and nothing is drawn.
    if (const int32_t icon = kRelationIcons[RelationClass(local, owner)]; icon != 0) {
        controls::DrawPicture(*port, icon, frame.left + 4 + shift, frame.top + 3 + shift, "PlayerCB", __LINE__);
    }
}
