/*
 * Checks that a course aims either at a fixed point or at an object whose position is read afresh
 * on each request, and that a course node survives being written and read. A node stores its
 * target as an id, so Read has to be followed by ResolveIds with the universe before GetTarget can
 * give the object.
 */
#include "universe/Course.h"

#include <gtest/gtest.h>

#include "foundation/FormatException.h"
#include "foundation/MemoryStream.h"
#include "universe/CourseNode.h"
#include "UniverseFixture.h"

namespace unitest {
namespace {

using CourseTest = UniverseTest;

TEST_F(CourseTest, ACourseToAnObjectFollowsIt) {
    UniverseObject target;
    target.SetPosition(Point(10, 20));
    Course course(&target);
    EXPECT_EQ(course.GetTargetPoint(), Point(10, 20));
    target.SetPosition(Point(30, 40));
    EXPECT_EQ(course.GetTargetPoint(), Point(30, 40));
    EXPECT_EQ(Course(5, 6).GetTargetPoint(), Point(5, 6));
}

TEST_F(CourseTest, EqualityNeedsTheSameTargetAndPoint) {
    UniverseObject target;
    target.SetPosition(Point(10, 20));
    EXPECT_TRUE(Course(&target).Equals(Course(&target)));
    // Both aim at (10, 20) now, but only the first would move with the object.
    EXPECT_FALSE(Course(&target).Equals(Course(10, 20)));
    EXPECT_TRUE(Course(10, 20).Equals(Course(10, 20)));
    EXPECT_FALSE(Course(10, 20).Equals(Course(10, 21)));
}

TEST_F(CourseTest, NodeRecordIsFiveIntsAndResolvesItsTarget) {
    BuildGalaxy(1, {});
    Planet& planet = AddPlanet(SectorAt(0), Point(50, 60));
    // With an object the point is stored as 0, 0; with a bare point the id is -1. Both records end
    // in the same two markers.
    const int32_t expected[][5] = {{planet.GetId(), 0, 0, 1997, 1997}, {-1, 7, 8, 1997, 1997}};
    CourseNode nodes[] = {CourseNode(Course(&planet)), CourseNode(Course(7, 8))};
    for (int i = 0; i < 2; ++i) {
        MemoryStream stream;
        nodes[i].Write(stream);
        ASSERT_EQ(stream.GetSize(), 20);
        stream.Seek(0);
        for (int32_t value : expected[i]) {
            int32_t read = 0;
            stream.ReadInt(read);
            EXPECT_EQ(read, value);
        }
        stream.Seek(0);
        CourseNode copy;
        copy.Read(stream);
        copy.ResolveIds(*universe_);
        EXPECT_EQ(copy.GetTarget(), nodes[i].GetTarget());
        EXPECT_EQ(copy.GetTargetPoint(), nodes[i].GetTargetPoint());
    }
}

TEST_F(CourseTest, ATargetThatIsGoneReadsBackAsNoTarget) {
    BuildGalaxy(1, {});
    MemoryStream stream;
    {
        // This object is not added to the universe and is destroyed before the read, so its id
        // finds nothing.
        UniverseObject gone;
        CourseNode(Course(&gone)).Write(stream);
    }
    stream.Seek(0);
    CourseNode copy;
    copy.Read(stream);
    copy.ResolveIds(*universe_);
    EXPECT_EQ(copy.GetTarget(), nullptr);
    EXPECT_EQ(copy.GetTargetPoint(), Point(0, 0));
}

TEST_F(CourseTest, BothEndMarkersAreChecked) {
    for (int marker = 3; marker <= 4; ++marker) {
        MemoryStream stream;
        CourseNode(Course(1, 2)).Write(stream);
        std::vector<uint8_t> bytes = stream.GetBytes();
        // Ints 3 and 4 are the markers. Clearing the low byte turns 1997, 0x07CD, into 0x0700,
        // which is 1792.
        bytes[marker * 4] = 0;
        MemoryStream bad(bytes);
        CourseNode copy;
        EXPECT_THROW(copy.Read(bad), FormatException) << marker;
    }
}

}  // namespace
}  // namespace unitest
