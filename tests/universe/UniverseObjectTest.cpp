/*
 * Checks what objects in the universe have in common: ids from a shared counter, a hit box that
 * follows the position, the orbit step and the saved record. The orbit tests replay the random
 * generator from a known seed, so the number and order of draws are part of what they pin down.
 * The record tests write to a memory stream, rewind, read into a new object and then call
 * ResolveIds, because a record holds the parent's id and only the universe can turn it into a
 * pointer. The fixture resets counter, seed and universe before each test.
 */
#include "universe/UniverseObject.h"

#include <gtest/gtest.h>

#include "foundation/FormatException.h"
#include "foundation/MemoryStream.h"
#include "UniverseFixture.h"

namespace unitest {
namespace {

using ObjectTest = UniverseTest;

TEST_F(ObjectTest, IdsComeFromTheSharedCounter) {
    SetObjectCounter(41);
    UniverseObject first;
    UniverseObject second;
    // The counter is raised before it is used: 41 gives 42 and then 43, and it ends on the last id
    // handed out.
    EXPECT_EQ(first.GetId(), 42);
    EXPECT_EQ(second.GetId(), 43);
    EXPECT_EQ(GetObjectCounter(), 43);
}

TEST_F(ObjectTest, PositionCarriesTheHitBox) {
    UniverseObject object;
    object.SetPosition(Point(100, 50));
    // The box reaches 20 to each side of the position: 100 gives 80 to 120, and 50 gives 30 to 70.
    EXPECT_EQ(object.GetBounds(), Rect(80, 30, 120, 70));
}

TEST_F(ObjectTest, SetOrbitAlwaysMakesTwoDrawsAndMovesNothing) {
    UniverseObject centre;
    centre.SetPosition(Point(220, 220));
    for (UniverseObject* target : {&centre, static_cast<UniverseObject*>(nullptr)}) {
        UniverseObject object;
        object.SetPosition(Point(5, 6));
        int32_t before = GetRollCounter();
        object.SetOrbit(30, target);
        // Two draws are needed even without a centre. Otherwise everything drawn later from the
        // same seed would shift.
        EXPECT_EQ(GetRollCounter() - before, 2);
        EXPECT_EQ(object.GetPosition(), Point(5, 6));
        EXPECT_EQ(object.GetParent(), target);
        // The speed is 50 / radius degrees a tick, here about 1.67. The sign comes from a draw, so
        // only the size is compared.
        EXPECT_DOUBLE_EQ(std::fabs(object.GetOrbitSpeed()), 50.0 / 30);
        EXPECT_GE(object.GetOrbitAngle(), 0.0);
        EXPECT_LT(object.GetOrbitAngle(), 360.0);
    }
    // Without a centre the orbit step does nothing.
    UniverseObject loose;
    loose.SetPosition(Point(5, 6));
    loose.SetOrbit(30, nullptr);
    loose.UpdateOrbit();
    EXPECT_EQ(loose.GetPosition(), Point(5, 6));
}

TEST_F(ObjectTest, OrbitDrawsFollowTheGenerator) {
    // The two draws are the angle in tenths, then the direction.
    SeedRandom(7);
    // 3600 tenths give angles from 0.0 to 359.9. The second draw turns the orbit backwards for 30
    // values out of 100.
    int32_t angle = Roll(3600);
    bool backwards = Roll(100) < 30;
    SeedRandom(7);
    UniverseObject object;
    object.SetOrbit(40, nullptr);
    EXPECT_DOUBLE_EQ(object.GetOrbitAngle(), angle / 10.0);
    EXPECT_DOUBLE_EQ(object.GetOrbitSpeed(), backwards ? -50.0 / 40 : 50.0 / 40);
}

TEST_F(ObjectTest, OrbitAngleWrapsAt359) {
    // Radius 50 gives a speed of one degree a tick, forwards or backwards by the draw.
    UniverseObject centre;
    centre.SetPosition(Point(220, 220));
    bool seenForward = false, seenBackward = false;
    // The direction depends on the draw, so seeds are tried until both have turned up. The check
    // after the loop fails if 49 seeds did not bring both.
    for (uint32_t seed = 1; seed < 50 && !(seenForward && seenBackward); ++seed) {
        SeedRandom(seed);
        UniverseObject object;
        object.SetOrbit(50, &centre);
        bool forward = object.GetOrbitSpeed() > 0;
        object.SetOrbitAngle(forward ? 359.5 : 0.5);
        object.UpdateOrbit();
        // The wrap takes off or adds 359, not 360: 359.5 + 1 - 359 = 1.5, and 0.5 - 1 + 359 =
        // 358.5.
        EXPECT_NEAR(object.GetOrbitAngle(), forward ? 1.5 : 358.5, 1e-12);
        object.SetOrbitAngle(forward ? 358.0 : 1.0);
        object.UpdateOrbit();
        EXPECT_NEAR(object.GetOrbitAngle(), forward ? 359.0 : 0.0, 1e-12);  // the bounds stay
        (forward ? seenForward : seenBackward) = true;
    }
    EXPECT_TRUE(seenForward && seenBackward);
}

TEST_F(ObjectTest, OrbitStepTruncatesTowardZeroAndCarriesTheRemainder) {
    UniverseObject centre;
    centre.SetPosition(Point(0, 0));
    UniverseObject object;
    object.SetOrbit(10, &centre);
    object.SetOrbitAngle(180.0 - object.GetOrbitSpeed());  // lands on 180 after the step
    object.UpdateOrbit();
    // The rounded value of pi matters. It lies slightly above the true one, so the cosine stops
    // just short of -1 and x is cut to -9. With a closer pi x would come out as -10.
    double radians = 180.0 * 3.141593 / 180.0;
    double x = std::cos(radians) * 10;
    double y = std::sin(radians) * 10;
    EXPECT_EQ(object.GetPosition().x, static_cast<int32_t>(x));  // -9.99... gives -9
    EXPECT_EQ(object.GetPosition().x, -9);
    EXPECT_NEAR(object.GetRemainder().x, x - static_cast<int32_t>(x), 1e-12);
    EXPECT_NEAR(object.GetRemainder().y, y - static_cast<int32_t>(y), 1e-12);
    // The box is centred on the truncated position (-9, 0), not on the exact one.
    EXPECT_EQ(object.GetBounds(), Rect(-29, -20, 11, 20));
}

TEST_F(ObjectTest, RecordRoundTripKeepsFieldsAndTheOrbitCentre) {
    BuildGalaxy(1, {});
    Planet& planet = AddPlanet(SectorAt(0), Point(300, 220));
    Star& star = SectorAt(0).GetStar();
    planet.SetName(StringC("Star 0 One"));
    planet.SetOrbit(80, &star);
    planet.UpdateOrbit();
    planet.SetPicture(220001);

    MemoryStream stream;
    // The qualified call writes the base part alone, which is all that a plain UniverseObject can
    // read back.
    planet.UniverseObject::Write(stream);
    UniverseObject copy;
    stream.Seek(0);
    copy.UniverseObject::Read(stream);
    EXPECT_EQ(copy.GetId(), planet.GetId());
    EXPECT_EQ(copy.GetName(), planet.GetName());
    EXPECT_EQ(copy.GetPosition(), planet.GetPosition());
    EXPECT_EQ(copy.GetBounds(), planet.GetBounds());
    EXPECT_EQ(copy.GetPicture(), 220001);
    EXPECT_EQ(copy.GetOrbitRadius(), 80);
    // Doubles travel as 15-digit text.
    EXPECT_NEAR(copy.GetOrbitAngle(), planet.GetOrbitAngle(), 1e-12);
    EXPECT_NEAR(copy.GetRemainder().x, planet.GetRemainder().x, 1e-14);
    // Read stores only the id of the centre. The pointer stays null until ResolveIds finds the
    // star in universe_.
    EXPECT_EQ(copy.GetParent(), nullptr);
    copy.ResolveIds(*universe_);
    EXPECT_EQ(copy.GetParent(), &star);
    // Reading does not move the counter back.
    EXPECT_GT(GetObjectCounter(), planet.GetId());
}

TEST_F(ObjectTest, NoParentIsSavedAsMinusOne) {
    UniverseObject object;
    MemoryStream stream;
    object.Write(stream);
    // Parent id sits after position, bounds, name, id, two text doubles, picture and frame.
    stream.Seek(0);
    UniverseObject copy;
    copy.Read(stream);
    // An id of -1 means no parent and is not looked up, so this must not throw, unlike the unknown
    // centre in the next test.
    copy.ResolveIds(*universe_);
    EXPECT_EQ(copy.GetParent(), nullptr);
}

TEST_F(ObjectTest, BadRecordsAreRefused) {
    UniverseObject object;
    object.SetName(StringC("x"));
    MemoryStream good;
    object.Write(good);
    const std::vector<uint8_t> bytes = good.GetBytes();

    // The end marker is the last four bytes.
    std::vector<uint8_t> badMarker = bytes;
    // One byte of the marker changes and the rest of the record stays good, so the marker check
    // alone has to refuse it.
    badMarker[badMarker.size() - 4] = 0;
    MemoryStream marker(badMarker);
    UniverseObject a;
    EXPECT_THROW(a.Read(marker), FormatException);

    // Cut short.
    MemoryStream cut(std::vector<uint8_t>(bytes.begin(), bytes.end() - 6));
    UniverseObject b;
    EXPECT_THROW(b.Read(cut), FormatException);

    // An orbit centre that is not in the universe.
    UniverseObject centre;
    object.SetOrbit(30, &centre);
    MemoryStream orphan;
    object.Write(orphan);
    orphan.Seek(0);
    UniverseObject c;
    // This read must succeed, since the record itself is well formed. That the centre was not put
    // into universe_ only comes out in ResolveIds.
    c.Read(orphan);
    EXPECT_THROW(c.ResolveIds(*universe_), FormatException);
}

}  // namespace
}  // namespace unitest
