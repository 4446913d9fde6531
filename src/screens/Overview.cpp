// The strategic map pane.
#include "screens/Overview.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <vector>

#include "empire/player.h"
#include "foundation/Report.h"
#include "foundation/StringC.h"
#include "foundation/Stream.h"
#include "game/Game.h"
#include "game/P_Colonize.h"
#include "game/P_ShipAction.h"
#include "game/P_SndFlt.h"
#include "game/PlayerFeedback.h"
#include "game/PacketStream.h"
#include "platform/SystemServices.h"
#include "screens/MessageBar.h"
#include "screens/PortCanvas.h"
#include "screens/RefreshBelowBar.h"
#include "screens/RefusalMessage.h"
#include "screens/RowLookups.h"
#include "screens/UniverseObjectPainter.h"
#include "screens/ScreenHost.h"
#include "draw/OrvCursor.h"
#include "ui/KeyEvent.h"
#include "ui/Modifiers.h"
#include "ui/MouseEvent.h"
#include "ui/ToolkitHost.h"
#include "ui/View.h"
#include "universe/Fleet.h"
#include "universe/Planet.h"
#include "universe/Sector.h"
#include "universe/Ship.h"
#include "universe/Star.h"
#include "universe/Universe.h"
#include "universe/UniverseObject.h"
#include "universe/Wormhole.h"
#include "draw/SoundManager.h"
#include "ui/ColumnText.h"
#include "foundation/StringListId.h"

namespace {

// Draws the strategic map, either all systems as a galaxy or the objects of the current sector,
// and turns clicks and keys on it into selections, screen changes and fleet orders. Mouse moves
// and model events set dirty_, Tick repaints, and DrawMap clears the flag. A press with one of the
// player's fleets selected may be an order: it is planned into a list, asked of the fleet, and
// sent as packets only when the whole plan is taken. Other presses select, and a double click
// leaves an action in pending_ for MouseUp to carry out.
constexpr int32_t kHoverMs = 400;
constexpr int32_t kMarkerFrames = 10;
// Indexed by the cursor mode, so the order of the entries must follow the order of the modes.
constexpr int32_t kCursors[4] = {50, 110, 130, 230};
constexpr int32_t kSuccessSounds[6] = {33000, 34300, 34200, 33300, 34000, 37800};
constexpr int32_t kFailureSounds[5] = {35400, 35300, 34800, 34100, 35200};
constexpr int32_t kCornerPicture = 13011;
constexpr int32_t kMapBackground = 1;
constexpr int kCentred = 5;
constexpr int kBottomRight = 15;
constexpr uint8_t kUnexploredColour = 25;
constexpr uint8_t kExploredColour = 22;
// What planning an order gives: taken, a click that names nowhere, or else a Fleet::Refusal.
constexpr int32_t kTaken = static_cast<int32_t>(Fleet::Refusal::kTaken);
// TellRefusal posts no text for this value, so the player only hears a failure sound.
constexpr int32_t kNothingThere = -1;
// Why a fleet took no order, by Fleet::Refusal less one: the fleet, the system, the range left
// and the full range.
const StringListId kRefusalTexts{13010, static_cast<int32_t>(Fleet::Refusal::kLast), "Overview: refusal texts"};
// Why a ship took no order, by P_ShipAction::Refusal less one: the ship, the other fleet or design.
const StringListId kShipRefusalTexts{13011, static_cast<int32_t>(P_ShipAction::Refusal::kLast), "Overview: ship refusal texts"};
// A pane that is not shown wakes the loop rarely.
constexpr int32_t kHiddenWakeMs = 1000;

// A sound for feedback only (not part of the game), so it may follow the clock.
template <size_t N>
void PlayOneOf(const int32_t (&sounds)[N]) {
    // The remainder stays below the number of sounds: with six sounds, 1003 ms gives 1003 % 6 = 1,
    // the second entry.
    PlaySound(sounds[platform::Milliseconds() % N], false);
}

// The cast to Planet is reached only after IsPlanet has said yes; every other kind of object
// passes without a look at an atmosphere.
bool IsPickable(const UniverseObject* object) {
    if (object == nullptr) return false;
    // Gas giants cannot be settled or picked.
    return !object->IsPlanet() || static_cast<const Planet*>(object)->GetAtmosphere() != Planet::kGiantAtmosphere;
}

// What a click picks in the current sector (nothing in one the player has not explored): of
// what lies there, the player's own fleets first, then the rest. A click that goes on (a single
// click) takes the one after the selection when the selection lies there too, so clicks on an
// overlap go through everything in it; otherwise the selection stays picked when it lies there
// (the double click opens what its first click chose).
UniverseObject* PickInCurrentSector(Universe& universe, const player& local, const Point& mapPoint,
                                    bool goOn = false) {
    Sector* current = universe.GetCurrentSector();
    if (current == nullptr || !current->IsExploredBy(local.GetIndex())) return nullptr;
    std::vector<UniverseObject*> there = current->FindObjectsAt(mapPoint, &local);
    // Filtering before the emptiness test makes a click on a gas giant alone count as a click on
    // nothing, and it also removes null entries, so a null selection cannot match below.
    std::erase_if(there, [](const UniverseObject* object) { return !IsPickable(object); });
    if (there.empty()) return nullptr;
    const auto selected = std::find(there.begin(), there.end(), universe.GetSelectedObject());
    // Nothing selected, or a selection lying elsewhere: the pick starts at the front of the list.
    if (selected == there.end()) return there.front();
    if (!goOn) return *selected;
    // After the last object the pick wraps to the first: over fleet A, fleet B and planet P,
    // single clicks choose A, B, P and then A again.
    return std::next(selected) == there.end() ? there.front() : *std::next(selected);
}

}  // namespace

// A system must stay under the mouse for this long before its name shows; MouseWithin restarts the
// clock at each change of system.
Overview::Overview() { hover_.SetPeriod(kHoverMs); }

// The map's single byte follows the pane's own fields. Write keeps the same order, and the two
// must change together, or whatever is read after this pane starts at the wrong place.
Stream& Overview::Read(Stream& stream) {
    Pane::Read(stream);
    stream.ReadUChar(playerByte_);
    return stream;
}

Stream& Overview::Write(Stream& stream) const {
    Pane::Write(stream);
    stream.WriteUChar(playerByte_);
    return stream;
}

void Overview::FinishCreate() {
    // The map's keys climb from it to its window's controller. It stands in the chain from the
    // start and marks itself the path the keys take down (the first map of its window, where a
    // screen holds two), so they act on the chosen fleet as soon as its screen shows, on every
    // screen with a map, before any click on it.
    if (auto* superior = dynamic_cast<Cmnder*>(GetSuperView())) {
        SetSuperior(superior);
        if (superior->GetLatentSub() == nullptr) superior->SetLatentSub(this);
    }
    Pane::FinishCreate();
    // A starting place only: Recentre moves the marker as soon as there is a current sector.
    marker_ = GetFrameOrigin();
    if (GetGame() != nullptr) {
        Recentre();
        Periodical::Register();
    }
}

// Transforms -------------------------------------------------------------------------------------

Point Overview::WorldToScreen(const Point& world, const Rect& frame, int32_t mode) {
    // The product is taken before the division, because world.x / size alone would truncate to 0
    // for any point inside the map. The frame's corner is added, so the result is in the
    // coordinates the map draws in.
    const int32_t size = mode == kSectorMode ? kSectorSize : kGalaxySize;
    ORV_ASSERT(mode == kGalaxyMode || mode == kSectorMode);
    return Point(frame.left + world.x * frame.GetWidth() / size, frame.top + world.y * frame.GetHeight() / size);
}

// Takes a point relative to the pane's corner, as event.local is, and so does not subtract the
// frame's corner. It therefore undoes WorldToScreen only after that corner has been taken off.
Point Overview::ScreenToWorld(const Point& local, const Rect& frame, int32_t mode) {
    const int32_t size = mode == kSectorMode ? kSectorSize : kGalaxySize;
    ORV_ASSERT(mode == kGalaxyMode || mode == kSectorMode);
    // A frame without width or height counts as 1 pixel, which keeps the divisions below from
    // dividing by zero.
    const int32_t width = frame.GetWidth() > 0 ? frame.GetWidth() : 1;
    const int32_t height = frame.GetHeight() > 0 ? frame.GetHeight() : 1;
    return Point(local.x * size / width, local.y * size / height);
}

Point Overview::WorldToScreen(const Point& world) const { return WorldToScreen(world, GetFrameRect(), mode_); }
Point Overview::ScreenToWorld(const Point& local) const { return ScreenToWorld(local, GetFrameRect(), mode_); }

// Modes ------------------------------------------------------------------------------------------

void Overview::SetMode(int32_t mode) {
    if (mode != kGalaxyMode && mode != kSectorMode) {
        ReportAssertion("Overview", __LINE__);
        return;
    }
    mode_ = mode;
    // Recentre places the marker by galaxy coordinates, so in sector mode MarkerToSelection has to
    // run after it and replace that place with one in sector coordinates.
    Recentre();
    if (mode_ == kSectorMode) MarkerToSelection();
    if (GetPort() != nullptr) Refresh();
}

void Overview::SetCursorMode(int32_t mode) {
    // Besides rejecting unknown modes, this check keeps the index into kCursors within the table.
    if (mode < kNormal || mode > kColonize) {
        ReportAssertion("Overview", __LINE__);
        return;
    }
    cursorMode_ = mode;
    // The mode is already stored, so orders follow it even when there is no host or cursor to show
    // it.
    if (ToolkitHost* app = ToolkitHost::Get()) {
        if (app->GetCursor() != nullptr) app->GetCursor()->SetCursor(kCursors[mode]);
    }
}

// The marker's place is worked out in galaxy mode whatever the current mode, since a sector's map
// position has a meaning only on the galaxy's scale. Without a current sector the marker stays
// put, but a redraw is still asked for.
void Overview::Recentre() {
    Universe* universe = GetUniverse();
    Sector* current = universe != nullptr ? universe->GetCurrentSector() : nullptr;
    if (current != nullptr) marker_ = WorldToScreen(current->GetMapPosition(), GetFrameRect(), kGalaxyMode);
    dirty_ = true;
}

void Overview::MarkerToSelection() {
    Universe* universe = GetUniverse();
    if (universe == nullptr) return;
    UniverseObject* selected = universe->GetSelectedObject();
    Sector* current = universe->GetCurrentSector();
    // An object's position is measured within its own sector, so a selection in another sector
    // would land at a place on this map that means nothing.
    if (selected != nullptr && current != nullptr && universe->FindSectorOf(selected) == current) {
        marker_ = WorldToScreen(selected->GetPosition());
    } else {
        // Parks the marker instead of leaving it where an earlier selection was.
        marker_ = Point(0, 0);
    }
    dirty_ = true;
}

// Drawing ----------------------------------------------------------------------------------------

void Overview::Draw() {
    DrawPort* port = GetPort();
    if (port == nullptr) {
        ReportAssertion("Overview", __LINE__);
        return;
    }
    PortCanvas canvas(*port);
    DrawSuperBackground(port, GetFrameRect());
    // The background picture goes down before the map, and only the large map has it; the small
    // one keeps the plain pane background.
    if (large_) {
        const Rect frame = GetFrameRect();
        canvas.Picture(UniverseObjectPainter::kUniverseFile, kMapBackground, frame.left, frame.top, 0);
    }
    DrawMap(canvas);
}

void Overview::DrawMap(MapCanvas& canvas) {
    if (mode_ == kSectorMode) {
        DrawSector(canvas);
    } else {
        DrawGalaxy(canvas);
    }
    // Drawn after the map, so the corner picture lies over lines and objects that reach into that
    // corner.
    if (large_) {
        const Rect frame = GetFrameRect();
        canvas.Picture(UniverseObjectPainter::kMainFile, kCornerPicture, frame.right, frame.bottom, kBottomRight);
    }
    // Must stay last. DrawSector calls MarkerToSelection, which sets the flag again; cleared any
    // earlier, it would stay set, MsUntilDue would return 0 and the map would repaint at every
    // pass.
    dirty_ = false;
}

void Overview::DrawMarker(MapCanvas& canvas) {
    // Each size has ten frames in a row from its base. A small map on the hub starts at 1050 + 50
    // = 1100, so its frame 3 is picture 1103; a large map off the hub starts at 1000.
    const int32_t base = (large_ ? 1000 : 1050) + (hub_ ? 50 : 0);
    canvas.Picture(UniverseObjectPainter::kInfraFile, base + markerFrame_, marker_.x, marker_.y, kCentred);
}

// Only the sector a link starts from has to be explored, so lines also run from known systems to
// unexplored ones. A link between two explored sectors is drawn twice, once from each end.
void Overview::DrawGalaxyLinks(MapCanvas& canvas, const Rect& frame, uint8_t colour, uint8_t currentColour) {
    Universe* universe = GetUniverse();
    player* local = GetLocalPlayer();
    if (universe == nullptr || local == nullptr) return;
    Sector* current = universe->GetCurrentSector();
    auto links = [&](const Sector& sector, uint8_t lineColour) {
        const Point from = WorldToScreen(sector.GetMapPosition(), frame, kGalaxyMode);
        for (int32_t i = 0; i < sector.GetWormholeCount(); ++i) {
            Wormhole* wormhole = sector.GetWormhole(i);
            Sector* twin = wormhole != nullptr ? wormhole->GetTwinSector() : nullptr;
            // A wormhole whose other end is not known to lead to a sector has no second point to
            // draw to.
            if (twin == nullptr) continue;
            const Point to = WorldToScreen(twin->GetMapPosition(), frame, kGalaxyMode);
            canvas.Line(lineColour, from.x, from.y, to.x, to.y);
        }
    };
    for (int32_t i = 0; i < universe->GetSectorCount(); ++i) {
        Sector* sector = universe->GetSector(i);
        if (sector == nullptr || sector == current || !sector->IsExploredBy(local->GetIndex())) continue;
        links(*sector, colour);
    }
    // The current sector's links come last: drawn earlier, they would be covered by the same lines
    // drawn from their far ends in the ordinary colour.
    if (current != nullptr && current->IsExploredBy(local->GetIndex())) links(*current, currentColour);
}

void Overview::DrawGalaxy(MapCanvas& canvas) {
    Universe* universe = GetUniverse();
    if (universe == nullptr) return;
    // What is drawn later lies on top: the marker is under the links, the links under the stars,
    // and the hover label and the route preview over them all.
    DrawMarker(canvas);
    DrawGalaxyLinks(canvas, GetFrameRect(), Colour(23, 29), Colour(22, 82));
    Sector* current = universe->GetCurrentSector();
    for (int32_t i = 0; i < universe->GetSectorCount(); ++i) {
        Sector* sector = universe->GetSector(i);
        if (sector == nullptr) continue;
        const Point at = WorldToScreen(sector->GetMapPosition());
        UniverseObjectPainter::DrawStar(canvas, sector->GetStar(), large_ ? 3 : 2, at.x, at.y, sector == current);
    }
    if (hoverShown_) DrawHoverLabel(canvas);
    for (const Hop& hop : RoutePreview()) {
        // RoutePreview gives hops only after PlanRoute has found the sectors on the way, so their
        // indexes are used without a null test.
        const Point from = WorldToScreen(universe->GetSector(hop.from)->GetMapPosition());
        const Point to = WorldToScreen(universe->GetSector(hop.to)->GetMapPosition());
        canvas.Line(hop.supplied ? Colour(16, 178) : Colour(18, 223), from.x, from.y, to.x, to.y);
    }
}

void Overview::DrawHoverLabel(MapCanvas& canvas) {
    player* local = GetLocalPlayer();
    if (hovered_ == nullptr || local == nullptr) return;
    const bool explored = hovered_->IsExploredBy(local->GetIndex());
    const uint8_t colour = explored ? Colour(kExploredColour, 82) : Colour(kUnexploredColour, 186);
    const std::string name = hovered_->GetStar().GetName().GetCString();
    const Point at = WorldToScreen(hovered_->GetMapPosition());
    const int32_t width = canvas.TextWidth(4, name);
    int32_t x = at.x + 2;
    // A name that would cross the right edge is moved left until it ends 2 pixels inside. With the
    // edge at 600, a star at 560 and a width of 80, 562 + 80 is too far, so x becomes 518 and the
    // text ends at 598.
    if (x + width > GetFrameRect().right) x = GetFrameRect().right - width - 2;
    canvas.Text(4, 0, colour, x, at.y, name, 0);
}

void Overview::DrawSector(MapCanvas& canvas) {
    Universe* universe = GetUniverse();
    player* local = GetLocalPlayer();
    Sector* sector = universe != nullptr ? universe->GetCurrentSector() : nullptr;
    if (sector == nullptr || local == nullptr) return;
    const Rect frame = GetFrameRect();
    // A label near the map's edge ends in "..." there rather than run off it.
    canvas.KeepTextWithin(frame.left, frame.right);
    const int font = large_ ? 4 : 3;
    const bool explored = sector->IsExploredBy(local->GetIndex());
    uint8_t colour = kExploredColour;
    // The colour set here is used for the system's name below as well, so name and notice match.
    if (!explored) {
        colour = kUnexploredColour;
        canvas.Text(font, 1, colour, frame.right - 2, frame.top + 30, "Unexplored", 2);
    }
    // The name ends in "..." rather than run off the map's left edge.
    const std::string name = ColumnText::Fitted(
        [&canvas, font](const std::string& text) { return canvas.TextWidth(font, text); },
        sector->GetStar().GetName().GetCString(), frame.GetWidth() - 4);
    canvas.Text(font, 1, colour, frame.right - 2, frame.top + 15, name, 2);
    UniverseObject* selected = universe->GetSelectedObject();
    const int size = large_ ? 1 : 0;
    auto draw = [&](UniverseObject& object) {
        const Point at = WorldToScreen(object.GetPosition());
        UniverseObjectPainter::DrawObject(canvas, object, size, at.x, at.y, &object == selected);
    };
    const Point starAt = WorldToScreen(sector->GetStar().GetPosition());
    UniverseObjectPainter::DrawStar(canvas, sector->GetStar(), size, starAt.x, starAt.y,
                                    &sector->GetStar() == selected);
    // The star and the name show in any sector, but wormholes, planets, fleets and battles only
    // once the local player has explored it.
    if (explored) {
        for (int32_t i = 0; i < sector->GetWormholeCount(); ++i) {
            if (Wormhole* wormhole = sector->GetWormhole(i)) draw(*wormhole);
        }
        for (Planet* planet = sector->GetFirstPlanet(); planet != nullptr; planet = planet->GetNext()) draw(*planet);
        for (Fleet* fleet = sector->GetFirstFleet(); fleet != nullptr; fleet = fleet->GetNextInSector()) {
            // A fleet in combat is left out, as the combat markers drawn after this loop stand for
            // the battles.
            if (fleet->GetCombat() == nullptr) draw(*fleet);
        }
        for (UniverseObject* marker : sector->GetCombatMarkers()) draw(*marker);
    }
    // The position is taken afresh at each draw, so the marker keeps up with a selected fleet that
    // moves.
    MarkerToSelection();
    DrawMarker(canvas);
}

// Route preview ----------------------------------------------------------------------------------

std::vector<bool> Overview::ColourRoute(const std::vector<int32_t>& route, int32_t rangeLeft, int32_t maxRange,
                                        const std::function<bool(int32_t)>& hasSupply,
                                        const std::function<int32_t(int32_t, int32_t)>& jumps,
                                        int32_t sectorCount) {
    // Holds one flag for each hop, so supplied[i - 1] belongs to the arrival at route[i]. The
    // start has no flag, and a route of one sector or none gives an empty result.
    std::vector<bool> supplied;
    int32_t range = rangeLeft;
    for (size_t i = 1; i < route.size(); ++i) {
        const int32_t sector = route[i];
        if (hasSupply(sector)) {
            // Arriving at supply refills the range, so the hops after it are judged from the full
            // range and no longer from what the fleet set out with.
            range = maxRange;
            supplied.push_back(true);
            continue;
        }
        // A hop without supply at its end costs one. On route 4, 7, 9 with supply only in 9 and a
        // range left of 2, reaching 7 leaves 1; if 9 is one jump from 7, that hop is supplied.
        // With a range left of 1 it leaves 0, and the hop is not.
        --range;
        bool reachable = false;
        if (range > 0) {
            // Supply may lie anywhere within the remaining range, not just on the route, and the
            // search stops at the first sector that has it.
            for (int32_t other = 0; other < sectorCount && !reachable; ++other) {
                reachable = jumps(sector, other) <= range && hasSupply(other);
            }
        }
        supplied.push_back(reachable);
    }
    return supplied;
}

// Gives the hops from the player's selected fleet to the system under the mouse, each with its
// supply flag. The result is empty outside galaxy mode, without such a fleet or system, or when
// the fleet is already there.
std::vector<Overview::Hop> Overview::RoutePreview() const {
    std::vector<Hop> hops;
    Universe* universe = GetUniverse();
    Fleet* fleet = OwnSelectedFleet();
    if (universe == nullptr || fleet == nullptr || hovered_ == nullptr || mode_ != kGalaxyMode) return hops;
    Sector* from = universe->FindSectorOf(fleet);
    ORV_ASSERT(from != nullptr);
    if (from == nullptr || from == hovered_) return hops;
    // A route the fleet would not take is not drawn: the click on it is refused.
    std::vector<P_SndFlt> orders;
    StringC place;
    // Runs the same plan as a click would, with the order kind of the current cursor. The orders
    // and the place are thrown away, and nothing is sent.
    if (PlanGalaxy(*fleet, from, hovered_, OrderKind(), orders, place) != kTaken) return hops;
    Universe::Path path;
    universe->FindRoute(*from, *hovered_, path);
    std::vector<int32_t> route;
    // The path ends at the first -1, or at kMaxSectors when it fills the whole array, so both
    // tests are needed and the bound has to come first.
    for (int32_t i = 0; i < Universe::kMaxSectors && path[i] != -1; ++i) route.push_back(path[i]);
    const UniverseOwner* owner = fleet->GetOwner();
    auto supply = [&](int32_t index) {
        Sector* sector = universe->GetSector(index);
        return sector != nullptr && owner != nullptr && sector->HasSupply(*owner);
    };
    auto jumps = [&](int32_t a, int32_t b) { return universe->GetJumpDistance(a, b); };
    const std::vector<bool> supplied =
        ColourRoute(route, fleet->GetRangeLeft(), fleet->GetMaxRange(), supply, jumps, universe->GetSectorCount());
    // Sector and flag indexes differ by one: route 4, 7, 9 becomes 4 to 7 with supplied[0] and 7
    // to 9 with supplied[1].
    for (size_t i = 1; i < route.size(); ++i) hops.push_back({route[i - 1], route[i], supplied[i - 1]});
    return hops;
}

// Clock and model events -------------------------------------------------------------------------

void Overview::Tick() {
    // Returns with dirty_ untouched, so a change made while the map is hidden is drawn once it
    // shows again.
    if (!IsVisible() || GetPort() == nullptr) return;
    // The marker turns with the clock, so extra redraws (a window repaint) do not speed it up.
    // A held game holds still: only a change redraws it then.
    const bool due = UniverseObjectPainter::IsWorldMoving() && redraw_.IsDue();
    // Counts 0 to 9 and wraps. A redraw made only because of dirty_ does not come through here and
    // shows the same frame again.
    if (due) markerFrame_ = (markerFrame_ + 1) % kMarkerFrames;
    if (!due && !dirty_) return;
    // Lives to the end of the function and so spans the whole redraw below; as a temporary it
    // would be gone before it.
    const UniverseObjectPainter::ClockedDraw clocked;
    RefreshBelowBar(*this);
}

int32_t Overview::MsUntilDue() const {
    // The test for visibility has to come before the one for dirty_. Tick does not clear the flag
    // on a hidden map, so a wait of 0 would keep the main loop running without a pause.
    if (!IsVisible()) return kHiddenWakeMs;
    if (dirty_) return 0;
    return UniverseObjectPainter::IsWorldMoving() ? redraw_.MsUntilDue() : kHiddenWakeMs;
}

void Overview::OnCommand(int32_t message, void* data) {
    Universe* universe = GetUniverse();
    switch (message) {
    case player::kCurrentSectorChanged:
        Recentre();
        break;
    case player::kSelectionChanged:
        // In galaxy mode the marker stands on the current sector, which a new selection does not
        // move.
        if (mode_ == kSectorMode) MarkerToSelection();
        break;
    case player::kFleetEnteredSector:
        // The map follows only the selected object into another sector. The event's data is
        // compared as a bare address first and cast only once it is known to be that object.
        if (universe != nullptr && data != nullptr && data == universe->GetSelectedObject()) {
            if (Sector* sector = universe->FindSectorOf(static_cast<UniverseObject*>(data))) {
                universe->SetCurrentSector(sector);
            }
            dirty_ = true;
        }
        break;
    case player::kSectorExplored:
    case player::kColonyFounded:
    case player::kColonyLost:
    case player::kFleetAdded:
    case player::kFleetRemoved:
        // Owners' colours, flags and fleets change on the map even while the game is held.
        dirty_ = true;
        break;
    default:
        break;
    }
}

// Mouse and keys ---------------------------------------------------------------------------------

Fleet* Overview::OwnSelectedFleet() const {
    Universe* universe = GetUniverse();
    player* local = GetLocalPlayer();
    UniverseObject* selected = universe != nullptr ? universe->GetSelectedObject() : nullptr;
    if (selected == nullptr || local == nullptr || !selected->IsFleet()) return nullptr;
    Fleet* fleet = static_cast<Fleet*>(selected);
    // The player is converted to its owner base first, so that both sides of the comparison are
    // pointers of the same type.
    return fleet->GetOwner() == static_cast<UniverseOwner*>(local) ? fleet : nullptr;
}

bool Overview::MouseWithin(MouseEvent& event) {
    if (mode_ != kGalaxyMode) return true;
    Universe* universe = GetUniverse();
    if (universe == nullptr) return true;
    Sector* nearest = universe->FindNearestSector(ScreenToWorld(event.local));
    if (nearest == hovered_) {
        // The mouse has stayed on the same system: once the hover time is up the label is switched
        // on, and hoverShown_ keeps this from asking for a redraw again and again.
        if (!hoverShown_ && hovered_ != nullptr && hover_.IsDue()) {
            hoverShown_ = true;
            dirty_ = true;
        }
    } else {
        // Each system gets the full wait: after 300 ms on one system, moving to the next starts
        // its 400 ms from zero and takes down a label that was showing.
        hover_.Restart();
        if (hoverShown_) dirty_ = true;
        hoverShown_ = false;
        hovered_ = nearest;
    }
    return true;
}

void Overview::MouseLeft() {
    if (hoverShown_) dirty_ = true;
    hoverShown_ = false;
    // Forgetting the system also ends the route preview, which needs one under the mouse.
    hovered_ = nullptr;
}

void Overview::MouseDown(MouseEvent& event, int32_t clicks) {
    // Takes the keys for this map, so that in a window with two maps they act on the one last
    // clicked.
    if (!IsTarget()) SwitchTarget(this);
    const Point mapPoint = ScreenToWorld(event.local);
    Fleet* fleet = OwnSelectedFleet();
    const bool right = (event.modifiers & kModRightButton) != 0;
    // Without a fleet of the player's selected, a right click or an order cursor gives no order,
    // and the press is treated as an ordinary selecting click.
    if (fleet != nullptr && (right || cursorMode_ != kNormal)) {
        OrderClick(*fleet, mapPoint);
        return;
    }
    if (clicks == 2) {
        DoubleClick(mapPoint);
    } else {
        SingleClick(mapPoint);
    }
}

// A right click with the normal cursor ends up as the plain move, the fallback here.
int32_t Overview::OrderKind() const {
    return cursorMode_ == kAttack     ? P_SndFlt::kGoAndAttack
           : cursorMode_ == kColonize ? P_SndFlt::kGoAndColonize
                                      : P_SndFlt::kGo;
}

void Overview::OrderClick(Fleet& fleet, const Point& mapPoint) {
    Universe* universe = GetUniverse();
    const int32_t kind = OrderKind();
    // The stop goes first, then the hops of the route (plain moves), then the order itself,
    // which carries the order's kind. Each is asked of the fleet as its packet will ask it.
    std::vector<P_SndFlt> orders;
    StringC place;
    // The stop is asked first because it is sent first; when it is refused, no route is planned at
    // all.
    auto refusal = static_cast<int32_t>(fleet.RefuseStop(GetLocalPlayer()));
    Sector* from = universe->FindSectorOf(&fleet);
    ORV_ASSERT(from != nullptr);
    // On the sector map the destination is the sector shown, which need not be the one the fleet
    // is in: PlanRoute adds the hops to it, none if the fleet is there, and PlanInSector adds the
    // order at the clicked point. On the galaxy map the destination is the system nearest the
    // click.
    if (refusal == kTaken && mode_ == kSectorMode) {
        Sector* target = universe->GetCurrentSector();
        ORV_ASSERT(target != nullptr);
        refusal = PlanRoute(fleet, from, target, orders, place);
        if (refusal == kTaken) refusal = PlanInSector(fleet, target, mapPoint, kind, orders, place);
    } else if (refusal == kTaken) {
        refusal = PlanGalaxy(fleet, from, universe->FindNearestSector(mapPoint), kind, orders, place);
    }
    // The order is checked whole before anything goes out, so a mis-click leaves a fleet under
    // way on its course.
    if (refusal == kTaken) {
        // The packets go out in the order the fleet is to carry them out. For a planet two jumps
        // away these are the stop, two plain moves to wormholes, and then the order for the planet
        // with its kind.
        SendPacket(P_SndFlt(fleet.GetId(), P_SndFlt::kStop, P_SndFlt::kNoTarget, P_SndFlt::NoPoint()));
        for (const P_SndFlt& order : orders) SendPacket(order);
        PlayOneOf(kSuccessSounds);
        OrderTaken();
    } else {
        PlayOneOf(kFailureSounds);
        TellRefusal(fleet, refusal, place);
    }
    // Sent after a refusal as well as after an order taken, so listeners must not read it as a
    // success.
    Broadcast(kOrderGiven, nullptr);
}

// Puts the last order of a plan to the fleet, and appends it to the list only when it is taken.
// The size of the list tells the fleet how many hops come before it: with two hops planned, it is
// asked about a course that starts after 2 orders.
int32_t Overview::Ask(const Fleet& fleet, const UniverseObject* target, const Point& point, int32_t kind,
                      const Sector* there, std::vector<P_SndFlt>& orders, StringC& place) {
    const auto refusal = static_cast<int32_t>(fleet.RefuseCourse(
        GetLocalPlayer(), target, P_SndFlt::ArrivalAction(kind), there, static_cast<int32_t>(orders.size())));
    if (refusal != kTaken) {
        // A wormhole beyond reach names the system it leads to, anything else itself.
        const Sector* beyond = target != nullptr && target->IsWormhole()
                                   ? static_cast<const Wormhole*>(target)->GetTwinSector()
                                   : nullptr;
        // An order to a bare point has no name to give, so the place stays empty.
        place = beyond != nullptr ? beyond->GetStar().GetName() : target != nullptr ? target->GetName() : StringC();
        return refusal;
    }
    // An order names either an object by its id or a point, and the unused one of the two carries
    // its "none" value.
    if (target != nullptr) {
        orders.emplace_back(fleet.GetId(), kind, target->GetId(), P_SndFlt::NoPoint());
    } else {
        orders.emplace_back(fleet.GetId(), kind, P_SndFlt::kNoTarget, point);
    }
    return kTaken;
}

// Turns a fleet's answer into leave to send. On true the old refusal messages are gone and the
// caller sends its packet; on false the player has already been told, so the caller only has to
// drop the order.
bool Overview::Allows(const Fleet& fleet, Fleet::Refusal refusal, const StringC& place) {
    if (refusal == Fleet::Refusal::kTaken) {
        OrderTaken();
        return true;
    }
    PlayOneOf(kFailureSounds);
    TellRefusal(fleet, static_cast<int32_t>(refusal), place);
    return false;
}

bool Overview::Allows(P_ShipAction::Refusal refusal, int32_t shipId, const StringC& other) {
    if (refusal == P_ShipAction::Refusal::kTaken) {
        OrderTaken();
        return true;
    }
    // The ship is looked up by id and may not be found; the text then has an empty name in its
    // place.
    const Ship* ship = rows::FindShip(shipId);
    Refuse(rows::Format(kShipRefusalTexts, static_cast<int32_t>(refusal) - 1,
                        {ship != nullptr ? ship->GetName() : StringC(), other}));
    return false;
}

void Overview::Refuse(const StringC& reason) {
    PlayOneOf(kFailureSounds);
    GetPlayerFeedback().PostMessage(std::make_unique<RefusalMessage>(reason));
}

void Overview::OrderTaken() {
    ScreenHost* host = ScreenHost::Get();
    // Without a host or a bar there are no messages to withdraw, and the order counts as taken all
    // the same.
    if (MessageBar* bar = host != nullptr ? host->GetMessageBar() : nullptr) bar->WithdrawRefusals();
}

void Overview::TellRefusal(const Fleet& fleet, int32_t refusal, const StringC& place) {
    // A click on empty space far from every system is no order: the sound says enough.
    if (refusal <= kTaken || refusal > static_cast<int32_t>(Fleet::Refusal::kLast)) return;
    // The texts start at the first real refusal, so refusal 1 reads entry 0 and kLast the last
    // one. The test above keeps the index within the list.
    const StringC text =
        rows::Format(kRefusalTexts, refusal - 1,
                     {fleet.GetName(), place, rows::Number(fleet.GetRangeLeft(), 0), rows::Number(fleet.GetMaxRange(), 0)});
    GetPlayerFeedback().PostMessage(std::make_unique<RefusalMessage>(text));
}

// Appends one plain move for each wormhole on the way. A fleet already in the target sector gives
// kTaken with nothing appended, which PlanGalaxy relies on. A failure halfway leaves the earlier
// hops in the list, so callers may use it only when the result is kTaken.
int32_t Overview::PlanRoute(const Fleet& fleet, Sector* from, Sector* target, std::vector<P_SndFlt>& orders,
                            StringC& place) const {
    Universe* universe = GetUniverse();
    if (target == nullptr || universe == nullptr) return kNothingThere;
    if (from == target) return kTaken;
    // Set before the checks, so that each refusal from here on can name the system the player
    // clicked.
    place = target->GetStar().GetName();
    if (from == nullptr) return static_cast<int32_t>(Fleet::Refusal::kNoRoute);
    const Fleet::Refusal refusal = fleet.RefuseRoute(*from, *target);
    if (refusal != Fleet::Refusal::kTaken) return static_cast<int32_t>(refusal);
    Universe::Path path;
    universe->FindRoute(*from, *target, path);
    // Starts at 1 because each hop joins a sector to the one before it: the path 3, 8, 5, -1 gives
    // the wormhole from 3 to 8 and the one from 8 to 5, two orders.
    for (int32_t hop = 1; hop < Universe::kMaxSectors && path[hop] != -1; ++hop) {
        Sector* start = universe->GetSector(path[hop - 1]);
        Sector* next = universe->GetSector(path[hop]);
        Wormhole* wormhole = start != nullptr && next != nullptr ? start->FindWormholeTo(*next) : nullptr;
        if (wormhole == nullptr) return static_cast<int32_t>(Fleet::Refusal::kNoRoute);
        orders.emplace_back(fleet.GetId(), P_SndFlt::kGo, wormhole->GetId(), P_SndFlt::NoPoint());
    }
    return kTaken;
}

int32_t Overview::PlanGalaxy(const Fleet& fleet, Sector* from, Sector* target, int32_t kind,
                             std::vector<P_SndFlt>& orders, StringC& place) const {
    const int32_t refusal = PlanRoute(fleet, from, target, orders, place);
    // An empty list with kTaken means the fleet is already in that system; the stop OrderClick
    // sends is then the whole order.
    if (refusal != kTaken || orders.empty()) return refusal;
    // The last hop is the order: the fleet ends at the wormhole that leads into the system.
    const P_SndFlt last = orders.back();
    // Taken off before Ask, which counts the list as the orders that come first and appends the
    // hop again with the click's kind. Of the hops A to B and B to C, Ask sees one ahead of it,
    // and the second becomes, say, an attack order instead of a plain move.
    orders.pop_back();
    const UniverseObject* wormhole = GetUniverse()->FindObject(last.GetTargetId());
    // The sector passed is the one the wormhole stands in, where the order is carried out, and not
    // the system it leads to.
    return Ask(fleet, wormhole, P_SndFlt::NoPoint(), kind, GetUniverse()->FindSectorOf(wormhole), orders, place);
}

// Finds what the click means by trying one kind of object after another; the first hit wins, so
// the order of the look-ups settles a click on an overlap. It goes battle, fleet, planet,
// wormhole, star, and for a colonise order the planet comes before them all.
int32_t Overview::PlanInSector(const Fleet& fleet, Sector* current, const Point& mapPoint, int32_t kind,
                               std::vector<P_SndFlt>& orders, StringC& place) const {
    if (current == nullptr) return kNothingThere;
    // Only a planet is settled: a colonise click on one is read as the planet, whatever flies
    // over it (fleets in its orbit, the ordered fleet itself, a battle).
    UniverseObject* target = kind == P_SndFlt::kGoAndColonize ? current->FindPlanetAt(mapPoint) : nullptr;
    if (target == nullptr) target = current->FindCombatMarkerAt(mapPoint);
    if (target == nullptr) {
        Fleet* other = current->FindFleetAt(mapPoint);
        // The ordered fleet itself: the stop is the whole order.
        if (other == &fleet) return kTaken;
        // May be null, in which case the look-ups below go on.
        target = other;
    }
    if (target == nullptr) target = current->FindPlanetAt(mapPoint);
    if (target == nullptr) target = current->FindWormholeAt(mapPoint);
    if (target == nullptr) target = current->FindStarAt(mapPoint);
    // Nothing there: the point itself.
    return Ask(fleet, target, mapPoint, kind, current, orders, place);
}

void Overview::SingleClick(const Point& mapPoint) {
    Universe* universe = GetUniverse();
    player* local = GetLocalPlayer();
    if (universe == nullptr || local == nullptr) return;
    if (mode_ == kSectorMode) {
        // Passes true so that repeated clicks step through an overlap. A click on nothing leaves
        // the selection as it was.
        UniverseObject* object = PickInCurrentSector(*universe, *local, mapPoint, true);
        if (object != nullptr) universe->SetSelectedObject(object);
        return;
    }
    // On the galaxy map a single click changes the current sector and does not itself set the
    // selected object.
    if (Sector* sector = universe->FindNearestSector(mapPoint)) universe->SetCurrentSector(sector);
}

// Only selects and notes in pending_ what is to follow; the screen changes when the button comes
// up, in MouseUp.
void Overview::DoubleClick(const Point& mapPoint) {
    Universe* universe = GetUniverse();
    player* local = GetLocalPlayer();
    if (universe == nullptr || local == nullptr) return;
    if (mode_ == kSectorMode) {
        // A battle's marker stands over the fleets that fight in it, which lie nearer its centre.
        Sector* current = universe->GetCurrentSector();
        UniverseObject* marker = current != nullptr && current->IsExploredBy(local->GetIndex())
                                     ? current->FindCombatMarkerAt(mapPoint)
                                     : nullptr;
        // Picks without stepping on, as the first click of the pair has already chosen; stepping
        // here would open the next object of an overlap instead.
        UniverseObject* object = marker != nullptr ? marker : PickInCurrentSector(*universe, *local, mapPoint);
        if (object == nullptr) return;
        if (object->IsWormhole()) {
            pending_ = kRecentre;
            // A wormhole is followed: the map moves to the sector at its other end and the player
            // stays on the same screen.
            if (Sector* twin = static_cast<Wormhole*>(object)->GetTwinSector()) universe->SetCurrentSector(twin);
        } else {
            // Whatever is neither battle, fleet nor planet, such as the star, leads to the
            // universe screen.
            pending_ = object->IsCombatMarker() ? kCombat
                       : object->IsFleet()      ? kFleets
                       : object->IsPlanet()     ? kPlanet
                                                : kUniverse;
        }
        universe->SetSelectedObject(object);
        return;
    }
    Sector* sector = universe->FindNearestSector(mapPoint);
    if (sector == nullptr) return;
    // A battle in the system takes precedence: its marker is selected for the combat screen.
    // Otherwise the system becomes the current one for the universe screen.
    if (UniverseObject* marker = sector->GetFirstCombatMarker()) {
        pending_ = kCombat;
        universe->SetSelectedObject(marker);
    } else {
        pending_ = kUniverse;
        universe->SetCurrentSector(sector);
    }
}

void Overview::MouseUp(MouseEvent& /*event*/, int32_t /*clicks*/) {
    // A double click acts once: a later single click must not repeat it.
    const uint8_t action = pending_;
    pending_ = kNone;
    ScreenHost* app = ScreenHost::Get();
    switch (action) {
    case kCombat:
        if (app != nullptr) app->SetScreen(ScreenId::Combat, true);
        break;
    case kFleets:
        if (app != nullptr) app->SetScreen(ScreenId::Fleets, true);
        break;
    case kPlanet:
        if (app != nullptr) app->SetScreen(ScreenId::Planet, true);
        break;
    case kRecentre:
        Recentre();
        break;
    case kUniverse:
        // When the universe screen is already showing there is nothing to switch to, and the map
        // only recentres.
        if (app != nullptr && app->GetScreenId() != ScreenId::Universe) {
            app->SetScreen(ScreenId::Universe, true);
        } else {
            Recentre();
        }
        break;
    default:
        break;
    }
}

// True means the key was used up here. The keys for settling and stopping are used up even when
// there is no fleet to order, so they do not climb on to the window.
bool Overview::HandleKeyPress(const KeyEvent& key) {
    Fleet* fleet = OwnSelectedFleet();
    player* local = GetLocalPlayer();
    if (key.code == 'c' || key.code == 'C') {
        // Settles the planet the fleet orbits.
        if (fleet == nullptr || local == nullptr) return true;
        UniverseObject* centre = fleet->GetParent();
        Planet* planet = centre != nullptr && centre->IsPlanet() ? static_cast<Planet*>(centre) : nullptr;
        // The fleet is asked before the packet goes out; on a refusal Allows has already played
        // the sound and posted the text.
        if (Allows(*fleet, fleet->RefuseSettlingHere(local, planet), planet != nullptr ? planet->GetName() : StringC())) {
            SendPacket(P_Colonize(planet->GetId(), local->GetIndex(), fleet->GetId()));
        }
        return true;
    }
    if (key.code == KeyEvent::kBackspace || key.code == KeyEvent::kDelete) {
        // Stops the fleet where it is, with the same packet that opens each order in OrderClick.
        if (fleet != nullptr && Allows(*fleet, fleet->RefuseStop(local), StringC())) {
            SendPacket(P_SndFlt(fleet->GetId(), P_SndFlt::kStop, P_SndFlt::kNoTarget, P_SndFlt::NoPoint()));
        }
        return true;
    }
    // Swallowed without effect, so that they do not reach the handling in Cmnder.
    if (key.code == KeyEvent::kEnter || key.code == KeyEvent::kReturn) return true;
    return Cmnder::HandleKeyPress(key);
}
