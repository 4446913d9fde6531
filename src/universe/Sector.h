// One star system of the galaxy: its place on the map, its star, planets and wormholes, the
// fleets and battle markers present, and which players have explored it.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "foundation/PlayerLimit.h"
#include "foundation/Point.h"
#include "foundation/Rect.h"
#include "universe/Star.h"

class Combat;
class Fleet;
class Planet;
class Stream;
class Universe;
class UniverseObject;
class UniverseOwner;
class Wormhole;

class Sector {
public:
    static constexpr int32_t kMaxPlayers = kPlayerLimit;
    static constexpr int32_t kMaxPlanets = 6;
    static constexpr int32_t kMaxWormholes = 99;
    // The star's place in the system view.
    static constexpr Point kStarPosition{220, 220};

    // Its star takes an object id; no draw is made.
    Sector();
    Sector(const Sector&) = delete;
    Sector& operator=(const Sector&) = delete;
    virtual ~Sector();

    // The universe whose id lookups follow this sector's contents; null for a loose sector.
    void SetUniverse(Universe* universe) { universe_ = universe; }
    Universe* GetUniverse() const { return universe_; }

    Stream& Read(Stream& stream);
    Stream& Write(Stream& stream) const;
    // After loading: links of the star, planets and wormholes.
    void ResolveIds(Universe& universe);

    int32_t GetIndex() const { return index_; }
    void SetIndex(int32_t index) { index_ = index; }
    const Point& GetMapPosition() const { return mapPosition_; }
    void SetMapPosition(const Point& position) { mapPosition_ = position; }
    const Rect& GetMapBox() const { return mapBox_; }
    void SetMapBox(const Rect& box) { mapBox_ = box; }
    Star& GetStar() { return star_; }
    const Star& GetStar() const { return star_; }

    // Planets: a singly linked list that the sector owns.
    Planet* GetFirstPlanet() const { return planets_.empty() ? nullptr : planets_.front().get(); }
    int32_t CountPlanets() const { return static_cast<int32_t>(planets_.size()); }
    // Creation pushes planets at the head; loading appends them so the saved order stays.
    Planet& AddPlanet(std::unique_ptr<Planet> planet);
    Planet& AppendPlanet(std::unique_ptr<Planet> planet);
    // Deletes an uncolonised planet of this sector.
    void RemovePlanet(Planet* planet);

    // Wormholes: an array made once (one logged draw each).
    void CreateWormholes(int32_t count);
    int32_t GetWormholeCount() const { return static_cast<int32_t>(wormholes_.size()); }
    // Null (after a report) when out of range.
    Wormhole* GetWormhole(int32_t index) const;
    // Pairs own wormhole index with the first free wormhole of the other sector, unless one
    // of ours already leads there.
    void LinkWormhole(int32_t index, Sector& other);
    // The first wormhole, in array order, that leads into the other sector.
    Wormhole* FindWormholeTo(const Sector& other) const;

    // Fleets present (linked through Fleet::GetNextInSector; owned by their players).
    Fleet* GetFirstFleet() const { return firstFleet_; }
    // Puts the fleet in the list and nothing else (a loaded fleet going back).
    void LinkFleet(Fleet* fleet);
    // A fleet arriving: supply refills its range, its owner explores the sector.
    void AddFleet(Fleet* fleet);
    // A fleet leaving: the owner hears of it and fleets pursuing it give up.
    void RemoveFleet(Fleet* fleet);

    // Markers of the battles running here, newest first (not owned).
    void AddCombatMarker(UniverseObject* marker);
    void RemoveCombatMarker(UniverseObject* marker);
    const std::vector<UniverseObject*>& GetCombatMarkers() const { return markers_; }
    UniverseObject* GetFirstCombatMarker() const { return markers_.empty() ? nullptr : markers_.front(); }

    // Hit tests on the system view; an object's bounds hold a point edges included.
    Fleet* FindFleetAt(const Point& point) const;
    Planet* FindPlanetAt(const Point& point) const;
    Wormhole* FindWormholeAt(const Point& point) const;
    Star* FindStarAt(const Point& point);
    UniverseObject* FindCombatMarkerAt(const Point& point) const;
    Combat* FindCombatAt(const Point& point) const;
    // The nearest of the above; on equal distances a fleet beats a planet, a planet a
    // wormhole, a wormhole the star and the star a marker.
    UniverseObject* FindObjectAt(const Point& point);
    // Everything whose bounds hold the point, for clicks that go through what lies there: the
    // owner's fleets outside battles first (they sit on planets and are what the player most
    // often means), then the rest, each part nearest first with ties broken as above.
    std::vector<UniverseObject*> FindObjectsAt(const Point& point, const UniverseOwner* owner);
    bool Contains(const UniverseObject* object) const;

    // Exploration and first contact.
    bool IsExploredBy(int32_t playerIndex) const;
    void SetExplored(int32_t playerIndex, int32_t value);
    // False when the owner had explored the sector already; else marks it and makes first
    // contact with every player who explored it before and never met the owner.
    bool MarkExplored(UniverseOwner& owner);
    // MarkExplored, then the same for every player sharing charts with the owner.
    void Explore(UniverseOwner& owner);

    bool HasColonyOf(const UniverseOwner& owner) const;
    // A colony of the owner, or of a player with a supply treaty in force, is here.
    bool HasSupply(const UniverseOwner& owner) const;
    bool HasColonyFleetOf(const UniverseOwner& owner) const;

    // Galaxy-map state for the local player; nothing before the local player explored it.
    int32_t GetMapIcon() const;
    bool HasOwnFleet() const;
    bool HasAlliedFleet() const;
    bool HasPeacefulFleet() const;
    bool HasHostileFleet() const;

    // One tick of the sector: planets orbit; each fleet not in a battle is disbanded when empty
    // (if its owner wants that), else looks for an enemy and moves; battle markers step.
    void Turn();

    // An idle fleet with its auto-engage flag set goes for the first hostile fleet, else the
    // first hostile colony, of this sector.
    void AutoEngage(Fleet& fleet);

    // Star, planets, wormholes, fleets and markers, in that order.
    void ForEachObject(const std::function<void(UniverseObject&)>& visit) const;

private:
    // Fleets of other players at a treaty level with the local player in [low, high].
    bool HasForeignFleetAtLevel(int32_t low, int32_t high) const;
    void RelinkPlanets();
    void Register(UniverseObject* object);
    void Unregister(UniverseObject* object);

    Rect mapBox_;
    Point mapPosition_;
    Star star_;
    std::vector<std::unique_ptr<Planet>> planets_;
    std::vector<UniverseObject*> markers_;
    std::vector<std::unique_ptr<Wormhole>> wormholes_;
    std::array<int32_t, kMaxPlayers> explored_{};
    Fleet* firstFleet_ = nullptr;
    // The fleet ids of a turn, kept between turns so no tick allocates them anew.
    std::vector<int32_t> turnFleetIds_;
    int32_t index_ = 0;
    Universe* universe_ = nullptr;
};
