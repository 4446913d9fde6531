// Makes a new galaxy from the game seed and the sector count: star positions, kinds and names,
// planets, the tree of wormholes, and each player's home planet. Every machine of a network game
// builds the same galaxy, so the order and kind of every draw here is fixed.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "foundation/Point.h"

class StringListId;

class Planet;
class Sector;
class Star;
class StringC;
class Universe;
class UniverseOwner;

class UniverseCreator {
public:
    static constexpr int32_t kMaxSectors = 100;
    // Star positions are drawn on the 450 x 450 map and kept within 20..430.
    static constexpr int32_t kMapSize = 450;
    static constexpr int32_t kMinPosition = 20;
    static constexpr int32_t kMaxPosition = 430;
    // No two stars' 30 x 30 boxes overlap.
    static constexpr int32_t kStarBoxHalf = 15;
    static const StringListId kStarNameList;
    static constexpr int32_t kStarNameCount = 102;
    static constexpr int32_t kMaxPlanets = 6;
    // By orbit slot; slot 1 lies inside slot 0 and the radii are used as they stand.
    static constexpr std::array<int32_t, kMaxPlanets> kOrbitRadius{40, 38, 96, 124, 162, 190};
    // Wormholes stand this far from the star, toward the system they lead to.
    static constexpr int32_t kWormholeDistance = 200;

    // One unordered pair of sectors and the distance of their map positions, truncated.
    struct SectorPair {
        int32_t first = 0;
        int32_t second = 0;
        int32_t distance = -1;
    };

    using Positions = std::array<Point, kMaxSectors>;

    // The whole galaxy: sectors with star, planets and wormholes, the current sector, and a
    // jump grid to be worked out anew.
    static void Create(Universe& universe, int32_t seed, int32_t sectorCount);
    // Gives player i a home planet in sector i, with its home colony and starting fleets.
    static void AssignHomePlanets(Universe& universe, const std::vector<UniverseOwner*>& players);

    // Position i lies within 20..430 on both axes and its box overlaps no earlier one.
    static bool IsFreeStarPosition(const Positions& positions, int32_t i);
    // Shorter pairs first; equal distances by first, then second index, the same on every machine.
    static int CompareSectorPairs(const SectorPair& a, const SectorPair& b);

    static void CreateSector(Sector& sector, const Point& mapPosition, const StringC& starName, int32_t kind,
                             int32_t index);
    // notGiant: the last planet of a sector whose other planets are all giants may not be one.
    static void CreatePlanet(Planet& planet, int32_t radius, Star& star, int32_t slot, bool notGiant);
    // A spanning tree of the shortest links; returns the selected pairs in sorted order.
    static std::vector<SectorPair> BuildWormholeNetwork(Universe& universe);
    static void PlaceWormholes(Universe& universe);
    // Size 3, quality 5, two moons, the race's atmosphere, the given temperature, minerals 5.
    static void SetUpHomePlanet(const UniverseOwner& owner, Planet& planet, int32_t temperature);
};
