// The sanitizer build stops at every kind of undefined behaviour the model can reach, the
// conversion of a double too large for an integer among them (gcc's "undefined" alone leaves it
// out): a value read from a file that overflows such a conversion must be found by the tests and
// the fuzz targets, not pass as some number.
#include <gtest/gtest.h>

#include <cstdint>

#if defined(__SANITIZE_ADDRESS__)
#define ORV_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ORV_SANITIZED 1
#endif
#endif

namespace {

[[maybe_unused]] int32_t Convert(double value) {
    volatile double kept = value;  // not folded away at compile time
    return static_cast<int32_t>(kept);
}

TEST(SanitizerTest, ADoubleTooLargeForAnIntegerStopsTheProgram) {
#ifndef ORV_SANITIZED
    GTEST_SKIP() << "not a sanitizer build";
#else
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EQ(Convert(2147483647.0), 2147483647);
    EXPECT_EQ(Convert(-2147483648.0), -2147483647 - 1);
    EXPECT_DEATH(Convert(2147483648.0), "outside the range of representable values");
    EXPECT_DEATH(Convert(-1e300), "outside the range of representable values");
#endif
}

}  // namespace
