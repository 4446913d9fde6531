// Planets: their values, picture ids, satellites and record.
#include "universe/Planet.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "foundation/FormatException.h"
#include "foundation/Geometry.h"
#include "foundation/Random.h"
#include "foundation/Report.h"
#include "foundation/Stream.h"
#include "universe/PlanetColony.h"

namespace {

// Keeps a planet's climate, size and colony link, and moves the satellites drawn round it. The
// setters here clamp a value out of range, while Read refuses it with an exception. None of them
// touches the picture, so UpdatePicture has to follow a change of size, atmosphere or temperature.
// CountOrbitals takes the installation and mine counts from the colony; together with the moons
// they decide how many satellite slots AdvanceSatellites moves and which kind each slot shows.
constexpr int32_t kMinTemperature = -50;
constexpr int32_t kMaxTemperature = 225;

// Sizes 1, 2 and 3 give 30, 40 and 50; a giant gets 70 rather than the 60 the formula would yield.
int32_t DiameterOf(int32_t sizeKind) {
    return sizeKind == Planet::kGiantSize ? 70 : 10 * sizeKind + 20;
}

template <typename T>
void CheckRange(const char* field, T value, T low, T high) {
    // Written as a negated "inside" test so that a NaN read from a record, for which both
    // comparisons are false, is refused too.
    if (!(value >= low && value <= high)) throw FormatException::OutOfBounds("planet", field, value, low, high);
}

}  // namespace

Planet::Planet() {
    GetFrameTimer() = Stopwatch::FromZero(8);
    // The frame is drawn before the satellites; keep this order, since changing it would hand the
    // same logged rolls to different values.
    SetFrame(LOGGED_ROLL(20));
    InitSatellites();
    diameter_ = DiameterOf(sizeKind_);
}

void Planet::InitSatellites() {
    // All 18 slots are drawn, not just those in use, so the number of rolls does not depend on the
    // moon count.
    for (Satellite& satellite : satellites_) {
        satellite.radius = LOGGED_ROLL(5) + 20;
        satellite.angle = LOGGED_ROLL(3600) / 10.0;
        // Wider orbits turn more slowly: a radius of 20 gives 1.25 degrees a step, a radius of 25
        // gives 1.0.
        satellite.speed = 25.0 / satellite.radius;
        // A negative speed makes the satellite circle the other way; AdvanceSatellites wraps at
        // both ends for this reason.
        if (LOGGED_ROLL(100) < 30) satellite.speed = -satellite.speed;
    }
}

void Planet::SetTemperature(int32_t temperature) {
    ORV_ASSERT(temperature >= kMinTemperature && temperature <= kMaxTemperature);
    temperature_ = std::clamp(temperature, kMinTemperature, kMaxTemperature);
}

void Planet::SetAtmosphere(int32_t atmosphere) {
    ORV_ASSERT(atmosphere >= 0 && atmosphere <= kGiantAtmosphere);
    // This check reads the current size, so a giant needs SetSizeKind before its atmosphere is
    // set.
    ORV_ASSERT(atmosphere != kGiantAtmosphere || sizeKind_ == kGiantSize);
    atmosphere_ = std::clamp(atmosphere, 0, kGiantAtmosphere);
}

void Planet::SetSizeKind(int32_t kind) {
    ORV_ASSERT(kind >= 1 && kind <= kGiantSize);
    sizeKind_ = std::clamp(kind, 1, kGiantSize);
    // Derived from the clamped size, not from the argument, so the two fields agree even after a
    // bad call.
    diameter_ = DiameterOf(sizeKind_);
}

void Planet::SetMoonCount(int32_t count) {
    ORV_ASSERT(count >= 0 && count + installationCount_ + mineCount_ <= kSatelliteSlots);
    // Only the moons are clamped here; CountSatellites caps the sum with installations and mines.
    moonCount_ = std::clamp(count, 0, kSatelliteSlots);
}

void Planet::SetColony(PlanetColony* colony) {
    colony_ = colony;
    // The owner is copied once, at linking, so GetOwner needs no virtual call; clearing the colony
    // clears it as well.
    owner_ = colony ? colony->GetOwner() : nullptr;
}

int32_t Planet::PictureFor(int32_t sizeKind, int32_t atmosphere, int32_t temperature) {
    if (atmosphere == kGiantAtmosphere) {
        ORV_ASSERT(sizeKind == kGiantSize);
        // Giants ignore the atmosphere digit and use the thousands for cold: size 4 at -40 gives
        // 401001, at 0 it gives 400001.
        return sizeKind * 100000 + (temperature < -25 ? 1000 : 0) + 1;
    }
    ORV_ASSERT(sizeKind >= 1 && sizeKind <= 3);
    // The smallest planets share the pictures of size 2.
    int32_t size = sizeKind == 1 ? 2 : sizeKind;
    // Size 1 with atmosphere 3 becomes size 2 and gives 230001; the temperature plays no part
    // here.
    return size * 100000 + atmosphere * 10000 + 1;
}

void Planet::UpdatePicture() { SetPicture(PictureFor(sizeKind_, atmosphere_, temperature_)); }

void Planet::CountOrbitals() {
    installationCount_ = colony_ ? std::max(0, colony_->CountOrbitalInstallations()) : 0;
    mineCount_ = colony_ ? std::max(0, colony_->CountMineUnits()) : 0;
}

int32_t Planet::CountSatellites() const {
    // Summed in 64 bits because the colony's counts have no upper limit here and could overflow 32
    // bits before the cap applies.
    int64_t total = int64_t{moonCount_} + installationCount_ + mineCount_;
    return static_cast<int32_t>(std::min<int64_t>(total, kSatelliteSlots));
}

Planet::SatelliteKind Planet::GetSatelliteKind(int32_t index) const {
    // Slots are shared out in order: with 2 moons and 3 installations, indexes 0 and 1 are moons,
    // 2 to 4 installations, and 5 onward mines.
    if (index < moonCount_) return SatelliteKind::Moon;
    if (index < moonCount_ + installationCount_) return SatelliteKind::Installation;
    return SatelliteKind::Mine;
}

void Planet::AdvanceSatellites() {
    int32_t count = CountSatellites();
    for (int32_t i = 0; i < count; ++i) {
        Satellite& satellite = satellites_[i];
        satellite.angle += satellite.speed;
        // The wrap keeps the overshoot: 358.5 plus 1.25 is 359.75, which becomes 0.75. Going
        // backward, -0.5 becomes 358.5.
        if (satellite.angle > 359.0) satellite.angle -= 359.0;
        if (satellite.angle < 0.0) satellite.angle += 359.0;
    }
}

bool Planet::IsSatelliteIndex(int32_t index) const {
    ORV_ASSERT(index >= 0 && index < kSatelliteSlots);
    return index >= 0 && index < kSatelliteSlots;
}

Point Planet::GetSatellitePosition(int32_t index, const Point& centre) const {
    if (!IsSatelliteIndex(index)) return centre;
    const Satellite& satellite = satellites_[index];
    double radians = DegreesToRadians(satellite.angle);
    // Casting drops the fraction. At angle 0 and radius 20, a planet centred on (100, 100) has its
    // satellite at (120, 100).
    return Point(static_cast<int32_t>(centre.x + std::cos(radians) * satellite.radius),
                 static_cast<int32_t>(centre.y + std::sin(radians) * satellite.radius));
}

int32_t Planet::GetSatelliteRadius(int32_t index) const {
    return IsSatelliteIndex(index) ? satellites_[index].radius : 0;
}

double Planet::GetSatelliteAngle(int32_t index) const {
    return IsSatelliteIndex(index) ? satellites_[index].angle : 0.0;
}

void Planet::SetSatelliteAngle(int32_t index, double angle) {
    if (IsSatelliteIndex(index)) satellites_[index].angle = angle;
}

double Planet::GetSatelliteSpeed(int32_t index) const {
    return IsSatelliteIndex(index) ? satellites_[index].speed : 0.0;
}

Stream& Planet::Write(Stream& stream) const {
    UniverseObject::Write(stream);
    // Read takes the fields in exactly this order, so a change here needs the same change there.
    stream.WriteInt(temperature_).WriteInt(atmosphere_).WriteInt(moonCount_).WriteInt(diameter_);
    stream.WriteInt(sizeKind_).WriteInt(quality_);
    stream.WriteDouble(minerals_);
    stream.WriteInt(orbitNumber_);
    // Only three satellites travel with the record; the others keep their fresh draws.
    for (int32_t i = 0; i < kSavedSatellites; ++i) {
        stream.WriteInt(satellites_[i].radius);
        // Read fetches the angle as one plain raw double, so this view field has to put exactly
        // one into the record.
        stream.WriteView(ViewField::kSatelliteAngle, [&](Stream& out) { out.WriteRawDouble(satellites_[i].angle); });
        stream.WriteRawDouble(satellites_[i].speed);
    }
    WriteEndMarker(stream);
    return stream;
}

Stream& Planet::Read(Stream& stream) {
    UniverseObject::Read(stream);
    // Everything is read into locals and checked first, so a record refused by a range check
    // leaves this class's own fields as they were.
    int32_t temperature = 0, atmosphere = 0, moons = 0, diameter = 0, sizeKind = 0, quality = 0;
    int32_t orbitNumber = 0;
    double minerals = 0.0;
    stream.ReadInt(temperature).ReadInt(atmosphere).ReadInt(moons).ReadInt(diameter);
    stream.ReadInt(sizeKind).ReadInt(quality);
    stream.ReadDouble(minerals);
    stream.ReadInt(orbitNumber);
    CheckRange("temperature", temperature, kMinTemperature, kMaxTemperature);
    CheckRange("size", sizeKind, 1, kGiantSize);
    CheckRange("atmosphere", atmosphere, 0, kGiantAtmosphere);
    // The pairing is enforced one way only: atmosphere 5 demands size 4, but a giant may carry
    // another atmosphere.
    if (atmosphere == kGiantAtmosphere && sizeKind != kGiantSize) {
        throw FormatException::Refused("planet atmosphere " + std::to_string(atmosphere) + " of a gas giant, size " +
                                       std::to_string(sizeKind));
    }
    CheckRange("moons", moons, 0, kSatelliteSlots);
    CheckRange("diameter", diameter, 0, 1000);
    CheckRange("quality", quality, 0, 100);
    // A colony's money is its yield times the minerals: never below 0.
    CheckRange("minerals", minerals, 0.0, 1e6);
    CheckRange("orbit", orbitNumber, 1, 10);
    std::array<Satellite, kSavedSatellites> saved{};
    for (Satellite& satellite : saved) {
        stream.ReadInt(satellite.radius);
        stream.ReadRawDouble(satellite.angle).ReadRawDouble(satellite.speed);
        CheckRange("satellite radius", satellite.radius, 0, 1000);
        CheckRange("satellite angle", satellite.angle, -3600.0, 3600.0);
        CheckRange("satellite speed", satellite.speed, -360.0, 360.0);
    }
    ReadEndMarker(stream);
    temperature_ = temperature;
    atmosphere_ = atmosphere;
    moonCount_ = moons;
    diameter_ = diameter;
    sizeKind_ = sizeKind;
    quality_ = quality;
    minerals_ = minerals;
    orbitNumber_ = orbitNumber;
    // Replaces the first three slots; the other fifteen keep what the constructor drew.
    std::copy(saved.begin(), saved.end(), satellites_.begin());
    // The colony links itself back when its ids are resolved; the counts follow it.
    colony_ = nullptr;
    // The link to the next planet is not part of the record; the sector sets it when it appends
    // the planet.
    next_ = nullptr;
    installationCount_ = 0;
    mineCount_ = 0;
    return stream;
}

// Creating the object already makes the constructor's 55 logged draws, even if a record is read
// into it afterwards.
std::unique_ptr<Persistent> CreatePlanet() { return std::make_unique<Planet>(); }
