/*
 * Checks how planets and stars turn their settings into pictures, sizes and moving satellites, and
 * how a planet survives being written and read. The random draws matter throughout: a planet uses
 * them up while it is being constructed, so tests that predict its values reseed the generator and
 * repeat the same rolls first. Refused values show up as assert reports, which the tests count,
 * whereas a bad value in a record throws instead. Satellite slots are filled from the moon count
 * and the colony, and CountOrbitals has to run after the colony changes.
 */
#include "universe/Planet.h"

#include <gtest/gtest.h>

#include "foundation/FormatException.h"
#include "foundation/MemoryStream.h"
#include "universe/Star.h"
#include "UniverseFixture.h"

namespace unitest {
namespace {

using PlanetTest = UniverseTest;

// The cases fit 5000 + 50 * kind for the picture: kind 3 gives 5150 and kind 6 gives 5300. The
// colours follow no such step and are compared as they stand.
TEST_F(PlanetTest, StarKindChoosesPictureAndColour) {
    const int32_t cases[][3] = {{0, 5000, 39968}, {3, 5150, 21233}, {6, 5300, 2498}};
    for (const auto& c : cases) {
        Star star;
        star.SetKind(c[0]);
        EXPECT_EQ(star.GetPicture(), c[1]);
        EXPECT_EQ(star.GetColor(), c[2]);
    }
    // Kind 7 is one past the last case above. It is reported once and the star is left at kind 0.
    Star star;
    star.SetKind(7);
    EXPECT_EQ(CountRecentReports(ReportType::Assert), 1);
    EXPECT_EQ(star.GetKind(), 0);
}

struct PictureCase {
    int32_t size, atmosphere, temperature, picture;
};

// The id is size * 100000 + atmosphere * 10000 + 1, so size 3 with atmosphere 2 gives 320001.
// Atmosphere 5 adds nothing for itself, and a cold giant adds 1000: 400001 becomes 401001 at -30
// but not yet at -25.
TEST_F(PlanetTest, PictureIdEncodesSizeAtmosphereAndColdGiants) {
    const PictureCase cases[] = {
        {4, 5, -30, 401001},  // cold giant
        {4, 5, -25, 400001},  // not cold enough
        {1, 2, 50, 220001},   // the smallest share the pictures of size 2
        {2, 2, 50, 220001},
        {3, 2, 50, 320001},
        {3, 0, 200, 300001},
        {2, 4, 0, 240001},
    };
    for (const PictureCase& c : cases) {
        Planet planet;
        // The size goes first because atmosphere 5 is checked against the size already set, and a
        // mismatch would raise the report that the end of this test rules out.
        planet.SetSizeKind(c.size);
        planet.SetAtmosphere(c.atmosphere);
        planet.SetTemperature(c.temperature);
        planet.UpdatePicture();
        EXPECT_EQ(planet.GetPicture(), c.picture) << c.size << " " << c.atmosphere << " " << c.temperature;
    }
    EXPECT_EQ(CountRecentReports(ReportType::Assert), 0);
}

TEST_F(PlanetTest, SizeKindSetsDiameter) {
    const int32_t cases[][2] = {{1, 30}, {2, 40}, {3, 50}, {4, 70}};
    for (const auto& c : cases) {
        Planet planet;
        planet.SetSizeKind(c[0]);
        EXPECT_EQ(planet.GetDiameter(), c[1]);
    }
}

TEST_F(PlanetTest, GiantAtmosphereNeedsAGiant) {
    Planet planet;
    planet.SetSizeKind(2);
    planet.SetAtmosphere(5);
    EXPECT_EQ(CountRecentReports(ReportType::Assert), 1);
}

// One draw for the frame and three for each of the 18 slots make 1 + 18 * 3 = 55.
TEST_F(PlanetTest, ConstructionMakesFiftyFiveDrawsInOrder) {
    SeedRandom(99);
    int32_t frame = Roll(20);
    std::vector<std::array<int32_t, 3>> draws;
    // A braced list is evaluated from left to right, so the rolls come in the order radius, angle,
    // direction. Passing them as function arguments would leave that order open.
    for (int i = 0; i < Planet::kSatelliteSlots; ++i) draws.push_back({Roll(5), Roll(3600), Roll(100)});
    SeedRandom(99);
    int32_t before = GetRollCounter();
    Planet planet;
    EXPECT_EQ(GetRollCounter() - before, 55);
    EXPECT_EQ(planet.GetFrame(), frame);
    for (int i = 0; i < Planet::kSatelliteSlots; ++i) {
        int32_t radius = draws[i][0] + 20;
        EXPECT_EQ(planet.GetSatelliteRadius(i), radius);
        // The angle is drawn in tenths of a degree, so 1234 means 123.4. A direction draw below 30
        // turns the satellite backwards, and a radius of 20 gives a speed of 25 / 20 = 1.25
        // degrees a step.
        EXPECT_DOUBLE_EQ(planet.GetSatelliteAngle(i), draws[i][1] / 10.0);
        EXPECT_DOUBLE_EQ(planet.GetSatelliteSpeed(i), (draws[i][2] < 30 ? -25.0 : 25.0) / radius);
    }
}

TEST_F(PlanetTest, SatellitesNeverRunPastTheirEighteenSlots) {
    TestOwner& owner = AddOwner();
    Planet planet;
    planet.SetMoonCount(2);
    TestColony colony(&owner);
    colony.installations = 5;
    colony.mines = 40;  // stacked minefields
    planet.SetColony(&colony);
    // Slots go to moons, then installations, then mines: 2 + 5 leaves 11 of the 18 for the 40
    // mines. The mine count itself still answers 40.
    planet.CountOrbitals();
    EXPECT_EQ(planet.GetInstallationCount(), 5);
    EXPECT_EQ(planet.GetMineCount(), 40);
    EXPECT_EQ(planet.CountSatellites(), 18);
    EXPECT_EQ(planet.GetSatelliteKind(0), Planet::SatelliteKind::Moon);
    EXPECT_EQ(planet.GetSatelliteKind(2), Planet::SatelliteKind::Installation);
    EXPECT_EQ(planet.GetSatelliteKind(17), Planet::SatelliteKind::Mine);
    planet.AdvanceSatellites();  // touches exactly the 18 slots
    // Slot 18 is one past the end, so the call is reported and gives back the centre it was
    // passed.
    Point at = planet.GetSatellitePosition(18, Point(10, 10));
    EXPECT_EQ(at, Point(10, 10));
    EXPECT_EQ(CountRecentReports(ReportType::Assert), 1);
    EXPECT_EQ(planet.GetOwner(), &owner);

    planet.SetColony(nullptr);
    planet.CountOrbitals();
    EXPECT_EQ(planet.CountSatellites(), 2);
    EXPECT_EQ(planet.GetOwner(), nullptr);
}

TEST_F(PlanetTest, SatellitesAdvanceAndWrapLikeOrbits) {
    Planet planet;
    planet.SetMoonCount(1);
    double speed = planet.GetSatelliteSpeed(0);
    double before = planet.GetSatelliteAngle(0);
    double second = planet.GetSatelliteAngle(1);
    planet.AdvanceSatellites();
    // The circle wraps at 359, not 360: 358.5 + 1.25 = 359.75 becomes 0.75, and 0.5 - 1.25 = -0.75
    // becomes 358.25.
    double expected = before + speed;
    if (expected > 359.0) expected -= 359.0;
    if (expected < 0.0) expected += 359.0;
    EXPECT_DOUBLE_EQ(planet.GetSatelliteAngle(0), expected);
    EXPECT_DOUBLE_EQ(planet.GetSatelliteAngle(1), second);  // unused slots stay
    // The rounded value of pi has to match the one the planet uses, since the position is cut to
    // whole numbers and a tiny difference could move it by one.
    double radians = expected * 3.141593 / 180.0;
    Point at = planet.GetSatellitePosition(0, Point(100, 100));
    EXPECT_EQ(at.x, static_cast<int32_t>(100 + std::cos(radians) * planet.GetSatelliteRadius(0)));
    EXPECT_EQ(at.y, static_cast<int32_t>(100 + std::sin(radians) * planet.GetSatelliteRadius(0)));
}

TEST_F(PlanetTest, RecordKeepsThreeSatellitesAndRedrawsTheRest) {
    Planet planet;
    planet.SetSizeKind(3);
    planet.SetAtmosphere(2);
    planet.SetTemperature(-25);
    planet.SetQuality(4);
    planet.SetMoonCount(2);
    planet.SetMinerals(7.0);
    planet.SetOrbitNumber(3);
    planet.UpdatePicture();
    MemoryStream stream;
    planet.Write(stream);

    int32_t before = GetRollCounter();
    Planet copy;  // its own 55 draws
    stream.Seek(0);
    copy.Read(stream);
    // The 55 draws belong to the constructor, so reading adds none. Slots past the saved three
    // therefore keep what the copy rolled for itself.
    EXPECT_EQ(GetRollCounter() - before, 55);
    EXPECT_TRUE(stream.IsEof());
    EXPECT_EQ(copy.GetSizeKind(), 3);
    EXPECT_EQ(copy.GetDiameter(), 50);
    EXPECT_EQ(copy.GetAtmosphere(), 2);
    EXPECT_EQ(copy.GetTemperature(), -25);
    EXPECT_EQ(copy.GetQuality(), 4);
    EXPECT_EQ(copy.GetMoonCount(), 2);
    EXPECT_DOUBLE_EQ(copy.GetMinerals(), 7.0);
    EXPECT_EQ(copy.GetOrbitNumber(), 3);
    EXPECT_EQ(copy.GetPicture(), planet.GetPicture());
    EXPECT_EQ(copy.GetId(), planet.GetId());
    for (int i = 0; i < Planet::kSavedSatellites; ++i) {
        EXPECT_EQ(copy.GetSatelliteRadius(i), planet.GetSatelliteRadius(i));
        EXPECT_EQ(copy.GetSatelliteAngle(i), planet.GetSatelliteAngle(i));  // raw bytes: exact
        EXPECT_EQ(copy.GetSatelliteSpeed(i), planet.GetSatelliteSpeed(i));
    }
    // Two separate rolls may agree by chance in one slot, so the test asks for at least one
    // difference and not for a difference in each slot.
    int differing = 0;
    for (int i = Planet::kSavedSatellites; i < Planet::kSatelliteSlots; ++i) {
        differing += copy.GetSatelliteAngle(i) != planet.GetSatelliteAngle(i);
    }
    EXPECT_GT(differing, 0);
}

TEST_F(PlanetTest, RecordValuesOutOfRangeAreRefused) {
    Planet planet;
    planet.SetTemperature(100);
    MemoryStream stream;
    planet.Write(stream);
    std::vector<uint8_t> bytes = stream.GetBytes();
    // The planet's own fields follow the universe-object record; find the temperature (100)
    // right after that record's end marker.
    MemoryStream head;
    planet.UniverseObject::Write(head);
    size_t at = head.GetBytes().size();
    ASSERT_EQ(bytes[at], 100);
    // The low byte comes first: 0x2C + 0x01 * 256 = 44 + 256 = 300.
    bytes[at] = 0x2C;  // 300 degrees
    bytes[at + 1] = 0x01;
    MemoryStream bad(bytes);
    Planet copy;
    EXPECT_THROW(copy.Read(bad), FormatException);
}

}  // namespace
}  // namespace unitest
