// A planet's figures for a player: mineral richness, growth, population against its room, and
// the colony's outputs, with the player's habitability gem.
#pragma once

#include <cstdint>

#include "foundation/StringC.h"
#include "ui/Pane.h"

class StringListId;

class Planet;
class player;

class SurfacePlanetPane : public Pane {
public:
    static constexpr int32_t kClassId = 14900;
    static const StringListId kLabels;
    static const StringListId kMinerals;

    int32_t GetClassType() const override { return kClassId; }
    // The caller redraws.
    void SetPlanet(Planet* planet, player* viewer) {
        planet_ = planet;
        viewer_ = viewer;
    }

    // The value texts: minerals, growth, population, money, espionage, research, production.
    struct Figures {
        StringC minerals, growth, population, money, espionage, research, production;
        bool own = false;
        double filled = 0;  // share of the population bar, 0..1
    };
    static Figures Compute(const Planet& planet, const player& viewer);

protected:
    void Draw() override;

private:
    Planet* planet_ = nullptr;
    player* viewer_ = nullptr;
};
