// The details of the object selected on the universe screen: a planet with its installations and
// economy, a fleet's speed, condition, range and ships, a star's planets (a battle's marker shows
// its system's), or where a wormhole leads. It reads the model on every draw and redraws ten times a second to animate.
#pragma once

#include <cstdint>

#include "foundation/CommandListener.h"
#include "foundation/Periodical.h"
#include "foundation/Stopwatch.h"
#include "ui/Pane.h"

class MapCanvas;
class Fleet;
class Planet;
class Star;
class UniverseObject;
class Wormhole;
class player;

class UObjectPane : public Pane, public Periodical, public CommandListener {
public:
    static constexpr int32_t kClassId = 19650;

    UObjectPane();
    int32_t GetClassType() const override { return kClassId; }

    // Whose view and which object; the animation starts again at frame 0.
    void SetObject(player* viewer, UniverseObject* object);
    // The object shown, looked up by id (null once it is gone).
    UniverseObject* GetObject() const;
    int32_t GetFrame() const { return frame_; }

    // Everything the pane shows, through a canvas (the game's port or a recorder).
    void DrawPanel(MapCanvas& canvas);

    void Tick() override;
    int32_t MsUntilDue() const override;
    void OnCommand(int32_t message, void* data) override;

protected:
    void Draw() override;

private:
    void DrawPlanetPicture(MapCanvas& canvas, const Planet& planet);
    void DrawPlanetText(MapCanvas& canvas, const Planet& planet);
    void DrawFleet(MapCanvas& canvas, const Fleet& fleet);
    void DrawStar(MapCanvas& canvas, const Star& star);
    void DrawWormhole(MapCanvas& canvas, Wormhole& wormhole);

    player* viewer_ = nullptr;
    int32_t objectId_ = -1;
    int32_t frame_ = 0;
    Stopwatch clock_{10};
};
