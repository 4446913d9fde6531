// A planet circling its sector's star: climate, size, quality and minerals, the colony on it,
// and the satellites (moons, orbital installations and mines) drawn round it.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "universe/UniverseObject.h"

class PlanetColony;
class UniverseOwner;

class Planet : public UniverseObject {
public:
    static constexpr int32_t kClassId = 7003;
    // Room for moons, installations and mine units; any beyond it are neither drawn nor kept.
    static constexpr int32_t kSatelliteSlots = 18;
    static constexpr int32_t kSavedSatellites = 3;
    static constexpr int32_t kGiantSize = 4;
    static constexpr int32_t kGiantAtmosphere = 5;

    enum class SatelliteKind { Moon, Installation, Mine };

    // Makes exactly 55 logged draws: the frame and three for each satellite.
    Planet();

    int32_t GetClassType() const override { return kClassId; }
    Stream& Read(Stream& stream) override;
    Stream& Write(Stream& stream) const override;
    bool IsPlanet() const override { return true; }

    void SetTemperature(int32_t temperature);
    int32_t GetTemperature() const { return temperature_; }
    // 0..5; class 5 needs a giant.
    void SetAtmosphere(int32_t atmosphere);
    int32_t GetAtmosphere() const { return atmosphere_; }
    // 1..3, or 4 for a giant; sets the diameter too.
    void SetSizeKind(int32_t kind);
    int32_t GetSizeKind() const { return sizeKind_; }
    int32_t GetDiameter() const { return diameter_; }
    void SetMoonCount(int32_t count);
    int32_t GetMoonCount() const { return moonCount_; }
    void SetQuality(int32_t quality) { quality_ = quality; }
    int32_t GetQuality() const { return quality_; }
    void SetMinerals(double minerals) { minerals_ = minerals; }
    double GetMinerals() const { return minerals_; }
    // Orbit slot + 1, 1..6: part of the name and the label.
    void SetOrbitNumber(int32_t number) { orbitNumber_ = number; }
    int32_t GetOrbitNumber() const { return orbitNumber_; }

    // A colony never changes hands (a colony taken over is a new record), so its owner is
    // kept here: sectors ask every planet's owner for every fleet, every tick.
    void SetColony(PlanetColony* colony);
    PlanetColony* GetColony() const { return colony_; }
    // The colony's owner; null when uncolonised.
    UniverseOwner* GetOwner() const { return owner_; }

    Planet* GetNext() const { return next_; }
    void SetNext(Planet* next) { next_ = next; }

    // The picture id encodes size, atmosphere and cold giants.
    void UpdatePicture();
    static int32_t PictureFor(int32_t sizeKind, int32_t atmosphere, int32_t temperature);

    // Recounts the colony's orbital installations and mine units (0 without colony).
    void CountOrbitals();
    int32_t GetInstallationCount() const { return installationCount_; }
    int32_t GetMineCount() const { return mineCount_; }
    // Moons, then installations, then mines, as many as there is room for.
    int32_t CountSatellites() const;
    SatelliteKind GetSatelliteKind(int32_t index) const;
    // Every satellite in use takes one step of its orbit (wrap at 359, as orbits do).
    void AdvanceSatellites();
    // Where satellite index stands round a planet drawn at centre.
    Point GetSatellitePosition(int32_t index, const Point& centre) const;
    int32_t GetSatelliteRadius(int32_t index) const;
    double GetSatelliteAngle(int32_t index) const;
    // Where a satellite stands on its orbit is what the screens last drew.
    void SetSatelliteAngle(int32_t index, double angle);
    double GetSatelliteSpeed(int32_t index) const;

private:
    struct Satellite {
        int32_t radius = 0;
        double angle = 0.0;
        double speed = 0.0;
    };

    void InitSatellites();
    bool IsSatelliteIndex(int32_t index) const;

    std::array<Satellite, kSatelliteSlots> satellites_{};
    int32_t moonCount_ = 0;
    int32_t installationCount_ = 0;
    int32_t mineCount_ = 0;
    int32_t temperature_ = 0;
    int32_t atmosphere_ = 0;
    int32_t diameter_ = 0;
    int32_t sizeKind_ = 1;
    int32_t quality_ = 1;
    double minerals_ = 0.0;
    PlanetColony* colony_ = nullptr;
    UniverseOwner* owner_ = nullptr;
    Planet* next_ = nullptr;
    int32_t orbitNumber_ = 1;
};

std::unique_ptr<Persistent> CreatePlanet();
