// The sign of a running battle on its sector's system view: placed where the battle's first
// fleet stood, orbiting with it, animated while it is shown (the screens run its frame timer).
#pragma once

#include <cstdint>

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

    // Takes an object id and joins the sector's markers.
    CombatMarker(const Point& position, Sector* sector, Combat& battle);
    ~CombatMarker() override;

    bool IsCombatMarker() const override { return true; }
    Combat& GetBattle() const { return battle_; }
    Sector* GetSector() const { return sector_; }

private:
    Combat& battle_;
    Sector* sector_ = nullptr;
};
