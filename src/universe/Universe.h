// The galaxy: the sectors, the cache of wormhole jump distances, the sector on show and the
// selected object; every id in saved data and command packets is looked up here.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "foundation/Point.h"

class Fleet;
class Planet;
class Sector;
class Ship;
class Star;
class Stream;
class UniverseObject;
class UniverseOwner;
class Wormhole;

class Universe {
public:
    static constexpr int32_t kMaxSectors = 100;
    // A route: sector indices from the start on, padded with -1.
    using Path = std::array<int32_t, kMaxSectors>;

    Universe();
    Universe(const Universe&) = delete;
    Universe& operator=(const Universe&) = delete;
    virtual ~Universe();

    Stream& Read(Stream& stream);
    Stream& Write(Stream& stream) const;
    // After loading: links inside every sector, then the selection.
    void ResolveSectorIds();
    void ResolveSelection();

    // Makes count fresh sectors with indices 0 .. count - 1 (creation fills them).
    void SetSectorCount(int32_t count);
    int32_t GetSectorCount() const { return static_cast<int32_t>(sectors_.size()); }
    // Null (after a report) when out of range.
    Sector* GetSector(int32_t index) const;

    Sector* GetCurrentSector() const { return current_; }
    void SetCurrentSector(Sector* sector);
    UniverseObject* GetSelectedObject() const { return selected_; }
    void SetSelectedObject(UniverseObject* object);
    // A selected object that goes hands the selection to the star of the current sector.
    void OnObjectRemoved(UniverseObject* object);

    // Lookups by id; null when the id is unknown, and the typed ones also when the object is
    // of another kind, so ids from packets and files fail cleanly.
    UniverseObject* FindObject(int32_t id) const;
    // The highest id of an object in the galaxy; 0 when it is empty.
    int32_t GetHighestObjectId() const;
    // The ids of every object registered, in no order.
    void CollectObjectIds(std::vector<int32_t>& ids) const;
    Fleet* FindFleet(int32_t id) const;
    Planet* FindPlanet(int32_t id) const;
    Wormhole* FindWormhole(int32_t id) const;
    Star* FindStar(int32_t id) const;
    Sector* FindSectorOf(const UniverseObject* object) const;
    Fleet* FindFleetOfShip(int32_t shipId) const;
    Ship* FindShip(int32_t shipId) const;
    // The sector whose map position lies nearest the point, closer than 40.
    Sector* FindNearestSector(const Point& mapPoint) const;

    // Wormhole jumps from a to b, worked out on first use and kept.
    int32_t GetJumpDistance(int32_t from, int32_t to);
    void SetJumpDistance(int32_t from, int32_t to, int32_t jumps);
    // Every entry back to "not worked out" (a new galaxy).
    void ClearJumpDistances();
    // Breadth-first over the wormhole graph; path[0] is the start.
    void FindRoute(const Sector& from, const Sector& to, Path& path) const;
    // The range check of a route: each jump into unsupplied space costs one jump of range and
    // is allowed only while some supplied sector stays within the range left.
    bool CanReach(const Sector& from, const Sector& to, const Path& path, const Fleet& fleet);
    bool CanReach(const Sector& from, const Sector& to, const Path& path, const UniverseOwner* owner,
                  int32_t rangeLeft, int32_t maxRange);

    // The id map follows the sectors' contents; sectors keep it in step.
    void RegisterObject(UniverseObject* object, Sector* sector);
    void UnregisterObject(UniverseObject* object);

    const Point& GetReservedPoint() const { return reserved_; }

private:
    struct Entry {
        UniverseObject* object;
        Sector* sector;
    };

    // The id map of loaded sectors; a repeated id is a bad file.
    static std::unordered_map<int32_t, Entry> MapObjects(const std::vector<std::unique_ptr<Sector>>& sectors);
    bool IsSupplied(int32_t sectorIndex, const UniverseOwner* owner) const;

    Point reserved_;
    std::array<std::array<int32_t, kMaxSectors>, kMaxSectors> jumps_;
    std::vector<std::unique_ptr<Sector>> sectors_;
    Sector* current_ = nullptr;
    UniverseObject* selected_ = nullptr;
    int32_t selectedId_ = -1;
    // Looked up by key only; its order never decides anything.
    std::unordered_map<int32_t, Entry> objects_;
};

// The universe of the running game; null while there is none. The game installs it.
Universe* GetUniverse();
void SetCurrentUniverse(Universe* universe);
