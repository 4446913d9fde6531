// The personnel pane.
#include "screens/PersonelPane.h"

#include "empire/Personel.h"
#include "empire/player.h"
#include "foundation/Report.h"
#include "game/Game.h"
#include "screens/AdvisorPortraits.h"
#include "draw/DrawingUtilities.h"
#include "universe/Universe.h"

namespace {

// Plays a portrait animation for one member of the local player's personnel. Set stores whom to
// show, and drawing turns that into a member and a picture id each time, so no member pointer is
// kept. Tick moves the frame on when the stopwatch is due, and OnCommand repaints when the
// personnel change. Both constructors go through Listen, which signs the pane up for ticks and, if
// a local player exists at that moment, for its messages.
constexpr int kCentred = 5;
// A pane that is not shown wakes the loop rarely.
constexpr int32_t kHiddenWakeMs = 1000;

}  // namespace

PersonelPane::PersonelPane() { Listen(); }

PersonelPane::PersonelPane(int32_t id, const Rect& frame) : Pane(id, frame, true, true) { Listen(); }

void PersonelPane::Listen() {
    Periodical::Register();
    if (player* local = GetLocalPlayer()) local->AddListener(this);
}

void PersonelPane::Set(int32_t type, int32_t sectorIndex, int32_t pictureSet) {
    type_ = type;
    sectorIndex_ = sectorIndex;
    // Type and sector are already stored here, so a bad set still changes the member: Set(1, -1,
    // 3) shows type 1 with the old picture set. The check keeps pictureSet_ within range for
    // PictureId.
    if (pictureSet < 0 || pictureSet >= portraits::kSets) {
        ReportAssertion("PersonelPane", __LINE__);
        return;
    }
    pictureSet_ = pictureSet;
}

Personel* PersonelPane::FindMember() const {
    player* local = GetLocalPlayer();
    if (local == nullptr || type_ == kNobody) return nullptr;
    const Sector* sector = nullptr;
    // An index of -1 leaves the sector null, and the search then goes by type alone.
    if (sectorIndex_ != -1) {
        Universe* universe = GetUniverse();
        sector = universe != nullptr ? universe->GetSector(sectorIndex_) : nullptr;
        // A governor of a sector that does not exist is nobody.
        if (sector == nullptr) return nullptr;
    }
    return local->FindPersonel(type_, sector);
}

int32_t PersonelPane::GetPictureId() const {
    const Personel* member = FindMember();
    if (member == nullptr) return -1;
    return portraits::PictureId(pictureSet_, member->GetPortrait(), frame_);
}

void PersonelPane::Draw() {
    DrawPort* port = GetPort();
    const Rect frame = GetFrameRect();
    DrawSuperBackground(port, frame);
    const int32_t picture = GetPictureId();
    // The background is painted by now, so with nobody to show the old portrait is wiped.
    if (picture < 0) return;
    DrawPictureAligned(*port, portraits::kPictureFile, picture, frame.GetCenterX(), frame.GetCenterY(), kCentred);
}

void PersonelPane::Tick() {
    if (!IsVisible() || !clock_.IsDue()) return;
    // The frame moves on, then shows: a repaint between steps draws the frame on the screen.
    frame_ = static_cast<uint8_t>((frame_ + 1) % portraits::kFrames);
    Refresh();
}

int32_t PersonelPane::MsUntilDue() const { return IsVisible() ? clock_.MsUntilDue() : kHiddenWakeMs; }

void PersonelPane::OnCommand(int32_t message, void* /*data*/) {
    // A hidden pane can skip this, because Draw looks the member up afresh when it is shown.
    if (message == player::kPersonelChanged && IsVisible()) Refresh();
}
