// How stars, planets, wormholes, fleets and battle markers look on the maps: the galaxy-map
// markers (mode 0, the star's modes 2 and 3) and the system view (mode 1). The model keeps only
// what they are; this draws them for the local player and steps their animation frames.
#pragma once

#include <cstdint>

class MapCanvas;
class Fleet;
class Planet;
class Star;
class UniverseOwner;
class UniverseObject;
class Wormhole;

class UniverseObjectPainter {
public:
    // Picture file kinds.
    static constexpr int kMainFile = 0;
    static constexpr int kUniverseFile = 1;
    static constexpr int kPlanetFile = 2;
    static constexpr int kInfraFile = 5;
    static constexpr int kEmpireFile = 8;
    static constexpr int kCentred = 5;
    static constexpr int kTopLeft = 0;
    static constexpr int kBottomLeft = 3;

    // Star modes: 0 and 3 the small picture, 1 the system view's, 2 the galaxy-map sector icon.
    static void DrawStar(MapCanvas& canvas, Star& star, int mode, int32_t x, int32_t y, bool highlight);
    static void DrawPlanet(MapCanvas& canvas, Planet& planet, int mode, int32_t x, int32_t y, bool label);
    static void DrawWormhole(MapCanvas& canvas, Wormhole& wormhole, int mode, int32_t x, int32_t y, bool label);
    static void DrawFleet(MapCanvas& canvas, const Fleet& fleet, int mode, int32_t x, int32_t y);
    static void DrawCombatMarker(MapCanvas& canvas, UniverseObject& marker, int mode, int32_t x, int32_t y);
    // Any of the above by its kind, the way the sector view shows it.
    static void DrawObject(MapCanvas& canvas, UniverseObject& object, int mode, int32_t x, int32_t y, bool flag);

    // The world's animations move only while the game clock runs: a held game holds still.
    static bool IsWorldMoving();
    // Frames move on only in a draw the map's clock asked for; any other repaint shows the
    // frames as they are.
    class ClockedDraw {
    public:
        ClockedDraw();
        ~ClockedDraw();
        ClockedDraw(const ClockedDraw&) = delete;
        ClockedDraw& operator=(const ClockedDraw&) = delete;
    };
    // The fleet's system-view heading 0..32 (0 without orders).
    static int32_t FleetHeading(const Fleet& fleet);
    // The marker of a planet or fleet for the local player: own, then by treaty level.
    static int32_t PlanetMarker(const Planet& planet);
    static int32_t FleetMarker(const Fleet& fleet);
    // The flag of an owner that is a player; 0 for any other.
    static int32_t FlagOf(const UniverseOwner* owner);
};
