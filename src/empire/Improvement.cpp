// Improvements: construction, damage and the record.
#include "empire/Improvement.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "empire/Pcontrol.h"
#include "empire/ResearchMan.h"
#include "rules/T_Improvement.h"
#include "rules/Tech.h"
#include "empire/player.h"
#include "foundation/FormatException.h"
#include "foundation/Report.h"
#include "foundation/Stream.h"
#include "universe/Planet.h"
#include "universe/Universe.h"

Improvement::Improvement(player& owner, Planet& planet, int32_t tech)
    : owner_(&owner), planet_(&planet), planetId_(planet.GetId()) {
    SetTech(tech);
}

Improvement::Improvement(player& owner, Stream& stream) : owner_(&owner) { Improvement::Read(stream); }

const Tech* Improvement::GetTech() const { return ResearchMan::FindTech(tech_); }

void Improvement::SetTech(int32_t tech) {
    const Tech* found = ResearchMan::FindTech(tech);
    ORV_ASSERT(found != nullptr);
    if (!found) return;
    tech_ = tech;
    needed_ = NeededPointsOf(*found);
    UpdateComplete();
}

double Improvement::NeededPointsOf(const Tech& tech) { return static_cast<double>(tech.GetStructure()); }

void Improvement::TakeNeededPoints(double needed) {
    UpdateComplete();
    if (needed == needed_) return;
    // A finished improvement's yields are in its colony's already: it stays finished, or its
    // yields would be added a second time when it was built again. One under construction stays
    // so, its points kept below the new need: it is finished at the next construction turn,
    // which adds its yields, when they reach it.
    const bool complete = complete_;
    needed_ = needed;
    if (complete) {
        built_ = needed_;
    } else {
        built_ = std::min(built_, needed_);
        while (built_ > 0.0 && GetProgressPercent() >= 100.0) built_ = std::nextafter(built_, 0.0);
    }
    UpdateComplete();
}

double Improvement::GetProgressPercent() const {
    ORV_ASSERT(built_ >= 0.0 && built_ <= needed_);
    // Nothing to build is as good as built.
    if (!(needed_ > 0.0)) return 100.0;
    return std::clamp(built_ / needed_ * 100.0, 0.0, 100.0);
}

void Improvement::ApplyToColony() {
    Pcontrol* colony = planet_ ? dynamic_cast<Pcontrol*>(planet_->GetColony()) : nullptr;
    ORV_ASSERT(colony != nullptr);
    if (colony) colony->ApplyImprovement(tech_);
}

double Improvement::AddConstruction(double points) {
    ORV_ASSERT(built_ >= 0.0 && built_ <= needed_);
    if (IsComplete()) return points;
    const Tech* tech = GetTech();
    const double rate = tech && owner_ ? tech->GetBuildPoints(*owner_->GetRace()) : 0.0;
    double left = 0.0;
    // Build points are a rate: the data refuses 0, and an improvement that still has none is
    // built at once, using no production.
    ORV_ASSERT(rate > 0.0);
    if (!(rate > 0.0)) {
        left = points;
    } else {
        const double gain = needed_ / rate * points;
        const double missing = needed_ - built_;
        if (gain < missing) {
            built_ += gain;
            UpdateComplete();
            return 0.0;
        }
        if (gain > missing) {
            const double used = missing * (rate / needed_);
            ORV_ASSERT(used < points);
            left = points - used;
        }
    }
    built_ = needed_;
    UpdateComplete();
    ApplyToColony();
    if (owner_) owner_->OnImprovementFinished(tech_, planetId_);
    return left;
}

double Improvement::TakeDamage(double damage) {
    ORV_ASSERT(built_ >= 0.0 && built_ <= needed_);
    const bool wasComplete = IsComplete();
    double left = 0.0;
    if (damage > built_) {
        left = damage - built_;
        built_ = 0.0;
    } else {
        built_ -= damage;
    }
    UpdateComplete();
    if (wasComplete && !IsComplete()) ApplyToColony();
    if (!(built_ > 0.0) && owner_) owner_->OnImprovementDestroyed(tech_, planetId_);
    return left;
}

Stream& Improvement::Read(Stream& stream) {
    stream.ReadDouble(built_);
    stream.ReadDouble(needed_);
    stream.ReadInt(tech_);
    stream.ReadInt(planetId_);
    const Tech* tech = GetTech();
    if (!tech || tech->GetClassType() != T_Improvement::kClassId) {
        throw FormatException::Refused("improvement of technology " + std::to_string(tech_) +
                                       ", which is no improvement of the technology file");
    }
    // The record's own points say whether it was complete; they must make sense together.
    if (!(needed_ >= 0.0 && std::isfinite(needed_))) {
        throw FormatException::OutOfBounds("improvement", "needed points", needed_, 0.0, Stream::kMaxFinite);
    }
    if (!(built_ >= 0.0 && built_ <= needed_)) {
        throw FormatException::OutOfBounds("improvement", "built points", built_, 0.0, needed_);
    }
    TakeNeededPoints(NeededPointsOf(*tech));
    ReadEndMarker(stream);
    return stream;
}

Stream& Improvement::Write(Stream& stream) const {
    stream.WriteDouble(built_);
    stream.WriteDouble(needed_);
    stream.WriteInt(tech_);
    stream.WriteInt(planet_ ? planet_->GetId() : planetId_);
    WriteEndMarker(stream);
    return stream;
}

void Improvement::ResolveIds(Universe& universe) {
    planet_ = universe.FindPlanet(planetId_);
    if (!planet_) {
        throw FormatException::Refused("improvement of technology " + std::to_string(tech_) + " planet " +
                                       std::to_string(planetId_) + ", which is no planet");
    }
}
