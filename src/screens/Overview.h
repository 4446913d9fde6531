// The strategic map pane: the galaxy with its wormhole links, or the current sector with its star,
// planets, wormholes, fleets and battles. Clicks select and recentre; with an own fleet selected a
// right click or a cursor mode gives it an order (as packets). The universe screen holds two, the
// hub one in hub form; the domestic and fleet screens may hold one too.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "foundation/Broadcaster.h"
#include "foundation/CommandListener.h"
#include "foundation/EventCodes.h"
#include "foundation/Periodical.h"
#include "foundation/Point.h"
#include "foundation/Stopwatch.h"
#include "game/P_ShipAction.h"
#include "ui/Cmnder.h"
#include "ui/Pane.h"
#include "universe/Fleet.h"

class MapCanvas;
class Sector;
class StringC;
class P_SndFlt;
class UniverseObject;

class Overview : public Pane, public Broadcaster, public Periodical, public CommandListener, public Cmnder {
public:
    static constexpr int32_t kClassId = 9000;
    static constexpr int32_t kGalaxyMode = 0;
    static constexpr int32_t kSectorMode = 1;
    static constexpr int32_t kGalaxySize = 450;
    static constexpr int32_t kSectorSize = 441;
    // Broadcast after every order click.
    ORV_MAP_EVENTS(ORV_EVENT_MEMBER)
    // Galaxy clicks farther than this (map units) from every sector hit nothing.
    static constexpr int32_t kPickRadius = 40;
    enum CursorMode : int32_t { kNormal = 0, kMove = 1, kAttack = 2, kColonize = 3 };
    enum PendingAction : uint8_t { kNone = 0, kCombat = 1, kFleets = 2, kPlanet = 3, kRecentre = 4, kUniverse = 5 };

    Overview();
    int32_t GetClassType() const override { return kClassId; }
    Stream& Read(Stream& stream) override;
    Stream& Write(Stream& stream) const override;
    void FinishCreate() override;

    // Galaxy or sector; recentres and redraws. Another mode is reported and ignored.
    void SetMode(int32_t mode);
    int32_t GetMode() const { return mode_; }
    // 0 normal, 1 move, 2 attack, 3 colonise; sets the pointer's cursor.
    void SetCursorMode(int32_t mode);
    int32_t GetCursorMode() const { return cursorMode_; }
    void SetLarge(bool large) { large_ = large; }
    void SetHubForm(bool hub) { hub_ = hub; }
    uint8_t GetPendingAction() const { return pending_; }
    bool IsHoverShown() const { return hoverShown_; }
    const Point& GetMarkerPoint() const { return marker_; }

    // The transforms between map units and window points for a frame and a mode (integer
    // division, truncating).
    static Point WorldToScreen(const Point& world, const Rect& frame, int32_t mode);
    // local: a point relative to the frame's top-left.
    static Point ScreenToWorld(const Point& local, const Rect& frame, int32_t mode);
    Point WorldToScreen(const Point& world) const;
    Point ScreenToWorld(const Point& local) const;
    // The wormhole links of the sectors the local player has explored, in a galaxy frame; the
    // current sector's last, in its own colour.
    static void DrawGalaxyLinks(MapCanvas& canvas, const Rect& frame, uint8_t colour, uint8_t currentColour);

    // Supply along a route (sector indices, the start first): for each hop whether it can be
    // supplied, given the fleet's range left and maximum and the player's supplied sectors.
    static std::vector<bool> ColourRoute(const std::vector<int32_t>& route, int32_t rangeLeft, int32_t maxRange,
                                         const std::function<bool(int32_t)>& hasSupply,
                                         const std::function<int32_t(int32_t, int32_t)>& jumps, int32_t sectorCount);
    // The hops drawn for the hovered sector: pairs of sector indices with their supply.
    struct Hop {
        int32_t from;
        int32_t to;
        bool supplied;
    };
    std::vector<Hop> RoutePreview() const;

    // Everything the pane shows, through a canvas (the game's port or a recorder).
    void DrawMap(MapCanvas& canvas);

    void Tick() override;
    int32_t MsUntilDue() const override;
    void OnCommand(int32_t message, void* data) override;
    bool HandleKeyPress(const KeyEvent& key) override;
    bool MouseWithin(MouseEvent& event) override;
    void MouseLeft() override;
    void MouseDown(MouseEvent& event, int32_t clicks) override;
    void MouseUp(MouseEvent& event, int32_t clicks) override;

    // Whether the fleet's check took the order; when not, the failure sound and the reason on the
    // message bar (place: the system or object the reason names); when it did, OrderTaken.
    static bool Allows(const Fleet& fleet, Fleet::Refusal refusal, const StringC& place);
    // The same for an action on a ship (other: the fleet or design the action names besides).
    static bool Allows(P_ShipAction::Refusal refusal, int32_t shipId, const StringC& other);
    // A click that gives no order: the failure sound, and why on the message bar.
    static void Refuse(const StringC& reason);
    // A click gave its order: a refusal still on the message bar answered an earlier click, and goes.
    static void OrderTaken();

protected:
    void Draw() override;

private:
    void Recentre();
    void MarkerToSelection();
    void DrawGalaxy(MapCanvas& canvas);
    void DrawSector(MapCanvas& canvas);
    void DrawMarker(MapCanvas& canvas);
    void DrawHoverLabel(MapCanvas& canvas);
    void OrderClick(Fleet& fleet, const Point& mapPoint);
    // Tells the player, on the message bar, why the fleet took no order (a Fleet::Refusal).
    static void TellRefusal(const Fleet& fleet, int32_t refusal, const StringC& place);
    // The kind of order a click gives in the cursor mode.
    int32_t OrderKind() const;
    // Each plans its orders after the stop, or says why the fleet would not take them (the
    // fleet's own checks), naming in `place` what the reason is about.
    int32_t PlanRoute(const Fleet& fleet, Sector* from, Sector* target, std::vector<P_SndFlt>& orders,
                      StringC& place) const;
    // In galaxy mode the last hop carries the order.
    int32_t PlanGalaxy(const Fleet& fleet, Sector* from, Sector* target, int32_t kind, std::vector<P_SndFlt>& orders,
                       StringC& place) const;
    int32_t PlanInSector(const Fleet& fleet, Sector* current, const Point& mapPoint, int32_t kind,
                         std::vector<P_SndFlt>& orders, StringC& place) const;
    // The order to the target (or to the point when there is none) in the system `there`, after
    // the orders planned so far, as the fleet's check of a course takes it.
    static int32_t Ask(const Fleet& fleet, const UniverseObject* target, const Point& point, int32_t kind,
                       const Sector* there, std::vector<P_SndFlt>& orders, StringC& place);
    void SingleClick(const Point& mapPoint);
    void DoubleClick(const Point& mapPoint);
    Fleet* OwnSelectedFleet() const;
    uint8_t Colour(uint8_t normal, uint8_t hub) const { return hub_ ? hub : normal; }

    Stopwatch redraw_{25};
    Stopwatch hover_;
    Point marker_;
    int32_t markerFrame_ = 0;
    Sector* hovered_ = nullptr;
    uint8_t playerByte_ = 0;
    int32_t mode_ = kGalaxyMode;
    bool large_ = false;
    bool hoverShown_ = false;
    uint8_t pending_ = kNone;
    bool dirty_ = true;
    int32_t cursorMode_ = kNormal;
    bool hub_ = false;
};
