// The sign of a running battle on its sector's system view: placed where the battle's first
// fleet stood, orbiting with it, animated while it is shown.
#pragma once

#include <cstdint>

#include "foundation/Stopwatch.h"
#include "universe/UniverseObject.h"

class Combat;
class Sector;

class CombatMarker : public UniverseObject {
public:
    static constexpr int32_t kFrames = 15;
    static constexpr int32_t kFrameRate = 10;
    // Pictures of the universe picture file: the animation of the system view, the galaxy map's
    // sign.
    static constexpr int32_t kFirstFramePicture = 1000;
    static constexpr int32_t kMapPicture = 20001;
    static constexpr int32_t kNoPicture = -1;

    // Takes an object id and joins the sector's markers.
    CombatMarker(const Point& position, Sector* sector, Combat& battle);
    ~CombatMarker() override;

    bool IsCombatMarker() const override { return true; }
    Combat& GetBattle() const { return battle_; }
    Sector* GetSector() const { return sector_; }
    int32_t GetMarkerFrame() const { return frame_; }

    // The picture to draw in a mode: 1 the system view, whose frame advances when the frame
    // timer is due; 0 the galaxy map; none for other modes.
    int32_t TakePicture(int32_t mode);

private:
    Stopwatch frameTimer_;
    Combat& battle_;
    Sector* sector_ = nullptr;
    uint8_t frame_ = 0;
};
