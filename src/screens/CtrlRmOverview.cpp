// The mini-map.
#include "screens/CtrlRmOverview.h"

#include "empire/player.h"
#include "game/Game.h"
#include "foundation/Report.h"
#include "screens/Overview.h"
#include "screens/PortCanvas.h"
#include "screens/UniverseObjectPainter.h"
#include "ui/ControlEvents.h"
#include "ui/MouseEvent.h"
#include "ui/PaneHold.h"
#include "universe/Sector.h"
#include "universe/Universe.h"

namespace {
constexpr uint8_t kLinkColour = 29;
constexpr uint8_t kCurrentLinkColour = 87;
constexpr int kStarSize = 2;
}  // namespace

// Without a local player the pane hears nothing and exploration does not refresh it.
void CtrlRmOverview::FinishCreateSelf() {
    if (player* local = GetLocalPlayer()) local->AddListener(this);
}

void CtrlRmOverview::OnCommand(int32_t message, void* /*data*/) {
    // A newly explored sector can add links to the map; the player's other messages leave the
    // picture as it is.
    if (message == player::kSectorExplored) Refresh();
}

bool CtrlRmOverview::MouseWithin(MouseEvent& /*event*/) {
    int32_t id = GetId();
    // The listeners get a pointer to a local variable, so they must read the id during the call
    // and not keep the pointer.
    Broadcast(controls::kPointerOver, &id);
    return true;
}

void CtrlRmOverview::MouseLeft() { Broadcast(controls::kPointerLeft, nullptr); }

// A button released outside the frame, as after dragging off the map, opens nothing.
void CtrlRmOverview::MouseUp(MouseEvent& event, int32_t /*clicks*/) {
    // Edges count: a release on the border is still on the map.
    if (!GetFrameRect().ContainsPoint(event.global)) return;
    // The hold is taken before the broadcast and lasts until after it, because a listener may open
    // another screen in the meantime.
    PaneHold hold(*this);
    BroadcastId(GetId(), nullptr);
}

Point CtrlRmOverview::MapToPane(const Point& map, const Rect& frame) {
    return Overview::WorldToScreen(map, frame, Overview::kGalaxyMode);
}

void CtrlRmOverview::Draw() {
    DrawPort* port = GetPort();
    if (port == nullptr) {
        ReportAssertion("CtrlRmOverview", __LINE__);
        return;
    }
    DrawSuperBackground(port, GetFrameRect());
    PortCanvas canvas(*port);
    DrawMap(canvas);
}

// Links are drawn first so that the stars lie on top of their ends. Without a universe nothing is
// drawn.
void CtrlRmOverview::DrawMap(MapCanvas& canvas) const {
    Universe* universe = GetUniverse();
    if (universe == nullptr) return;
    const Rect frame = GetFrameRect();
    Sector* current = universe->GetCurrentSector();
    Overview::DrawGalaxyLinks(canvas, frame, kLinkColour, kCurrentLinkColour);
    for (int32_t i = 0; i < universe->GetSectorCount(); ++i) {
        Sector* sector = universe->GetSector(i);
        if (sector == nullptr) continue;
        const Point at = MapToPane(sector->GetMapPosition(), frame);
        // Null sectors were skipped above, so with no current sector this comparison marks no
        // star.
        UniverseObjectPainter::DrawStar(canvas, sector->GetStar(), kStarSize, at.x, at.y, sector == current);
    }
}
