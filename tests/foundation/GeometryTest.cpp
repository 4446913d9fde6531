/*
 * Checks the angle, rounding and distance helpers on points with int and with double coordinates.
 * Angles are in degrees from 0 up to but not including 360, measured from the positive x axis
 * towards positive y, which points down the screen. Extreme inputs are included because the
 * helpers must cope with the whole int range and with doubles far beyond it.
 */
#include "foundation/Geometry.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

namespace {

struct AngleCase {
    Point from;
    Point to;
    double degrees;
};

TEST(GeometryTest, AngleFollowsScreenAxes) {
    const AngleCase cases[] = {
        {{0, 0}, {0, 0}, 0.0},     // equal points
        {{5, 5}, {5, 0}, 270.0},   // straight up the screen
        {{5, 5}, {0, 5}, 180.0},   // left
        {{5, 5}, {9, 5}, 0.0},     // right
        {{5, 5}, {5, 9}, 90.0},    // down
        {{0, 0}, {10, 10}, 45.0},  // diagonals go through atan2
        {{0, 0}, {-10, -10}, 225.0},
        {{0, 0}, {10, -10}, 315.0},
    };
    for (const AngleCase& c : cases) {
        EXPECT_NEAR(GetAngle(c.from, c.to), c.degrees, 1e-4) << c.to.x << "," << c.to.y;
        // The overload for double points must agree with the one for int points.
        EXPECT_NEAR(GetAngle(DPoint(c.from), DPoint(c.to)), c.degrees, 1e-4);
    }
}

TEST(GeometryTest, AngleUsesTheGamesPi) {
    // atan2(1, 2) in the game's degrees differs from the true value in the seventh digit.
    double expected = std::atan2(1.0, 2.0) * 180.0 / 3.141593;
    // The two results are about 0.000003 degrees apart, too little for the 1e-4 tolerance above to
    // notice, so this comparison is far tighter.
    EXPECT_DOUBLE_EQ(GetAngle(Point(0, 0), Point(2, 1)), expected);
    EXPECT_NE(GetAngle(Point(0, 0), Point(2, 1)), std::atan2(1.0, 2.0) * 180.0 / M_PI);
}

TEST(GeometryTest, AngleStaysBelowFullTurn) {
    for (int y = -3; y <= 3; ++y) {
        for (int x = -3; x <= 3; ++x) {
            double a = GetAngle(Point(0, 0), Point(x, y));
            EXPECT_GE(a, 0.0);
            EXPECT_LT(a, 360.0);
        }
    }
}

TEST(GeometryTest, NormalizeAngleBringsIntoOneTurn) {
    const double cases[][2] = {{0.0, 0.0}, {360.0, 0.0}, {725.0, 5.0}, {-5.0, 355.0}, {-720.0, 0.0}, {359.5, 359.5}};
    for (const auto& c : cases) {
        double a = c[0];
        NormalizeAngle(a);
        EXPECT_DOUBLE_EQ(a, c[1]) << c[0];
    }
    // Near 1e300 neighbouring doubles lie much more than 360 apart, so taking off one turn at a
    // time would never change the value.
    double huge = 1e300;
    NormalizeAngle(huge);
    EXPECT_GE(huge, 0.0);
    EXPECT_LT(huge, 360.0);
}

TEST(GeometryTest, RoundToIntRoundsHalvesUp) {
    // Halves go up, not away from zero, so -1.5 becomes -1. This matches floor(x + 0.5): -0.7
    // gives floor(-0.2), which is -1.
    const double cases[][2] = {{2.5, 3}, {-1.5, -1}, {-0.7, -1}, {-0.2, 0}, {0.49, 0}, {7.0, 7}};
    for (const auto& c : cases) EXPECT_EQ(RoundToInt(c[0]), static_cast<int>(c[1])) << c[0];
    // Values outside the int range are clamped to its ends.
    EXPECT_EQ(RoundToInt(1e20), INT_MAX);
    EXPECT_EQ(RoundToInt(-1e20), INT_MIN);
}

TEST(GeometryTest, DistanceIsEuclidean) {
    EXPECT_DOUBLE_EQ(GetDistance(Point(1, 2), Point(4, 6)), 5.0);
    EXPECT_DOUBLE_EQ(GetDistance(DPoint(0.5, 0.5), DPoint(3.5, 4.5)), 5.0);
    // No overflow across the whole int range.
    EXPECT_GT(GetDistance(Point(INT32_MIN, 0), Point(INT32_MAX, 0)), 4e9);
}

}  // namespace
