// A colony building made from an improvement technology: production raises its built points,
// and while it is complete its yields belong to the colony and its cost to the owner's upkeep.
#pragma once

#include <cstdint>

#include "foundation/Persistent.h"

class Planet;
class Tech;
class Universe;
class player;

class Improvement : public Persistent {
public:
    // Started: nothing built, the technology's structure needed.
    Improvement(player& owner, Planet& planet, int32_t tech);
    // An improvement read from its colony's record.
    Improvement(player& owner, Stream& stream);
    Improvement(const Improvement&) = delete;
    Improvement& operator=(const Improvement&) = delete;

    // A technology the file does not hold or that is no improvement, or built points outside
    // 0..needed (as the record holds them), throws FormatException. The needed points are then
    // today's data's (TakeNeededPoints).
    Stream& Read(Stream& stream) override;
    Stream& Write(Stream& stream) const override;
    // After loading: the planet from its saved id (FormatException when it names no planet).
    void ResolveIds(Universe& universe);

    int32_t GetTechNumber() const { return tech_; }
    const Tech* GetTech() const;
    // Needed points follow the technology's structure.
    void SetTech(int32_t tech);
    // The points an improvement of the technology needs, in play and at a load alike.
    static double NeededPointsOf(const Tech& tech);
    // Takes other needed points (a load's, from the data of the day) and keeps what was built
    // within them: a finished improvement stays finished, one under construction stays under
    // construction, its points cut to just below the need (none left when the need is 0, and
    // it is finished).
    void TakeNeededPoints(double needed);
    Planet* GetPlanet() const { return planet_; }
    double GetBuiltPoints() const { return built_; }
    double GetNeededPoints() const { return needed_; }
    // built / needed x 100.
    double GetProgressPercent() const;
    bool IsComplete() const { return complete_; }

    // Production points in, the production points not needed out. Completion applies the
    // effects to the colony and tells the owner.
    double AddConstruction(double points);
    // Damage in, the damage it did not absorb out. Falling below complete removes the effects;
    // reaching 0 tells the owner. The record stays, to be built again.
    double TakeDamage(double damage);

private:
    void ApplyToColony();
    // Colonies ask every record whether it is complete whenever they choose what to build; the
    // answer changes only with the built or needed points, so each change of those refreshes it.
    void UpdateComplete() { complete_ = GetProgressPercent() >= 100.0; }

    double built_ = 0.0;
    double needed_ = 0.0;
    bool complete_ = true;
    int32_t tech_ = -1;
    player* owner_ = nullptr;
    Planet* planet_ = nullptr;
    int32_t planetId_ = -1;
};
