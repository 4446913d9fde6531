// The combat screen's overview map.
#include "screens/CombatMap.h"

#include "combat/Combat.h"
#include "combat/CombatObject.h"
#include "foundation/Report.h"
#include "game/NetworkLink.h"
#include "screens/CombatView.h"
#include "draw/DrawPort.h"
#include "draw/DrawingUtilities.h"
#include "ui/MouseEvent.h"
#include "ui/Window.h"

namespace {

// Scales the projected battle field into the pane and keeps the view's rectangle in step with the
// battle view through one message, kOriginChanged. A press or drag broadcasts a wished origin; the
// rectangle itself moves when OnCommand receives an origin. The measures from MeasureInner feed
// the conversions both ways. State changes set dirty_, Tick then asks for a redraw, and Draw
// clears the flag.
constexpr int kMainPictures = 0;
constexpr int kCombatPictures = 3;
constexpr int32_t kPlate = 24002;
constexpr int32_t kCorner = 24004;
constexpr int32_t kOwnMarker = 20000;
constexpr int32_t kOtherMarker = 20001;
constexpr int32_t kPlanetMarker = 20510;
constexpr uint8_t kViewColour = 18;
// In battle coordinates, as BattleToMap projects it like a unit's position.
const Point kPlanetPoint(2680, 2640);

}  // namespace

CombatMap::CombatMap() { Init(); }

CombatMap::CombatMap(int32_t id, const Rect& frame) : Pane(id, frame, true, true) { Init(); }

void CombatMap::Init() {
    MeasureInner();
    Periodical::Register();
}

// Pairs with the Register in Init, which both constructors run.
CombatMap::~CombatMap() { Periodical::Unregister(); }

// Sets the view's size back to that of the full view, so a shown order panel or side pane has to
// be told again after a call.
void CombatMap::MeasureInner() {
    const Rect frame = GetFrameRect();
    innerOrigin_ = Point(frame.left + 1, frame.top + 1);
    // At least 1, because MapToProjected divides by both inner sizes.
    innerWidth_ = std::max(1, frame.GetWidth() - 8);
    innerHeight_ = std::max(1, frame.GetHeight() - 2);
    // Multiplied first: an integer division of the two view constants would lose their ratio.
    viewWidth_ = innerWidth_ * CombatView::kFullWidth / CombatView::kExtentX;
    viewHeight_ = innerHeight_ * CombatView::kFullHeight / CombatView::kExtentY;
}

void CombatMap::FinishCreateSelf() {
    MeasureInner();
    if (Window* window = dynamic_cast<Window*>(GetSuperView())) SetSuperior(window);
}

void CombatMap::SetOrderPanelShown(bool shown) {
    viewHeight_ = innerHeight_ * (shown ? CombatView::kPanelHeight : CombatView::kFullHeight) / CombatView::kExtentY;
    dirty_ = true;
}

void CombatMap::SetSidePaneShown(bool shown) {
    viewWidth_ = innerWidth_ * (shown ? CombatView::kSideWidth : CombatView::kFullWidth) / CombatView::kExtentX;
    dirty_ = true;
}

// Projects before scaling, because the extents measure the projected field and not the battle's
// own coordinates.
Point CombatMap::BattleToMap(const Point& battle) const {
    const Point projected = CombatView::Project(battle);
    return Point(projected.x * innerWidth_ / CombatView::kExtentX + innerOrigin_.x,
                 projected.y * innerHeight_ / CombatView::kExtentY + innerOrigin_.y);
}

// Expects a point already relative to innerOrigin_ and does not clamp it. CombatView::SetOrigin
// brings the result into bounds.
Point CombatMap::MapToProjected(const Point& local) const {
    return Point(local.x * CombatView::kExtentX / innerWidth_, local.y * CombatView::kExtentY / innerHeight_);
}

Rect CombatMap::GetViewRect() const {
    // viewOrigin_ is already projected, so it is scaled without another Project.
    const int32_t left = viewOrigin_.x * innerWidth_ / CombatView::kExtentX + innerOrigin_.x;
    const int32_t top = viewOrigin_.y * innerHeight_ / CombatView::kExtentY + innerOrigin_.y;
    return Rect(left, top, left + viewWidth_, top + viewHeight_);
}

void CombatMap::MouseDown(MouseEvent& event, int32_t clicks) {
    // Keys still reach the view: the map handles none, so the view stays the key target.
    MouseTrack(event, clicks);
}

void CombatMap::MouseTrack(MouseEvent& event, int32_t /*clicks*/) {
    // Taking off half the view puts its centre under the pointer. With a view of 40 by 20 on the
    // map, a press at (100,60) from the inner corner gives a top left of (80,50).
    const Point local(event.global.x - innerOrigin_.x - viewWidth_ / 2, event.global.y - innerOrigin_.y - viewHeight_ / 2);
    Point origin = MapToProjected(local);
    Broadcast(CombatView::kOriginChanged, &origin);
}

void CombatMap::OnCommand(int32_t message, void* data) {
    if (message != CombatView::kOriginChanged || data == nullptr) return;
    // Copied during the call, since CombatView::SetOrigin passes the address of a local.
    viewOrigin_ = *static_cast<const Point*>(data);
    dirty_ = true;
}

void CombatMap::Tick() {
    // A hidden map keeps dirty_ set and so catches up on a tick once it is visible.
    if (!IsVisible()) return;
    if (!redraw_.IsDue() && !dirty_) return;
    Refresh();
}

// No wait while a change is pending, so the new rectangle does not lag behind the scrolling.
int32_t CombatMap::MsUntilDue() const { return dirty_ ? 0 : redraw_.MsUntilDue(); }

void CombatMap::Draw() {
    DrawPort* port = GetPort();
    if (port == nullptr) {
        ReportAssertion("CombatMap", __LINE__);
        return;
    }
    const Rect frame = GetFrameRect();
    DrawPictureAligned(*port, kMainPictures, kPlate, frame.right, frame.top, 14);
    if (battle_ != nullptr) {
        const int32_t local = GetLocalPlayerIndex();
        for (int32_t owner = 0; owner < Combat::kOwners; ++owner) {
            const int32_t marker = owner == local ? kOwnMarker : kOtherMarker;
            for (CombatObject* unit = battle_->GetShips(owner).GetFirst(); unit != nullptr; unit = unit->GetNext()) {
                if (unit->IsDestroyed()) continue;
                const Point at = BattleToMap(unit->GetPosition());
                DrawPictureAligned(*port, kCombatPictures, marker, at.x, at.y, 0);
            }
            const CombatObject* first = battle_->GetOrbitals(owner).GetFirst();
            // Ends this owner's turn, so anything added below in the loop is skipped for an owner
            // without orbitals.
            if (first == nullptr) continue;
            const int32_t orbitalMarker = first->GetOwnerIndex() == local ? kOwnMarker : kOtherMarker;
            for (const CombatObject* unit = first; unit != nullptr; unit = unit->GetNext()) {
                const Point at = BattleToMap(unit->GetPosition());
                DrawPictureAligned(*port, kCombatPictures, orbitalMarker, at.x, at.y, 0);
            }
        }
        if (battle_->GetPlanet() != nullptr) {
            const Point at = BattleToMap(kPlanetPoint);
            DrawPictureAligned(*port, kCombatPictures, kPlanetMarker, at.x, at.y, 0);
        }
    }
    port->SetPenColor(kViewColour);
    // Drawn after the markers so that they cannot cover the rectangle.
    port->FrameRect(GetViewRect());
    DrawPictureAligned(*port, kMainPictures, kCorner, frame.left, frame.bottom, 11);
    // Cleared last: the early return without a port leaves it set, and Tick tries again.
    dirty_ = false;
}
