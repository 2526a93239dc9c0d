/*
 * Checks the rounding helpers against the standard library: round_half_even matches nearbyint, the
 * floors match std::floor, and the half-away rounding matches llround. It also checks that
 * round_to writes a narrower integer only when the rounded value fits.
 */
#include "common/rounding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

namespace corvane {
namespace {

TEST(RoundHalfEven, HalvesGoToTheEvenNeighbour) {
    const struct {
        double in, out;
    } cases[] = {{127.5, 128}, {128.5, 128}, {0.5, 0},    {1.5, 2}, {-0.5, 0},  {-1.5, -2},
                 {-2.5, -2},   {2.4999, 2},  {2.5001, 3}, {7, 7},   {-7.2, -7}, {-7.7, -8}};
    for (const auto& c : cases) EXPECT_EQ(round_half_even(c.in), c.out) << c.in;
}

// The rasterizer's floor and llround agree with the library's wherever they are used:
// halves and their neighbours, both signs, tiny fractions and magnitudes near 2^51.
TEST(RoundingWithoutLibraryCalls, AgreesWithTheLibrary) {
    std::vector<double> values = {0.0,          -0.0,          0.5,       -0.5,   1.5,
                                  -1.5,         2.5,           -2.5,      1e-300, -1e-300,
                                  4294967295.5, -4294967296.5, 1e15 + 0.5};
    // 2251799813685247 is 2^51 − 1 and 1125899906842624.5 is 2^50 plus a half, so the largest
    // magnitudes and a half near them are covered with both signs.
    for (const double limit : {2251799813685247.0, 1125899906842624.5, 4503599627.0})
        for (const double sign : {1.0, -1.0}) values.push_back(sign * limit);
    // A fixed seed keeps the generated inputs the same on every run.
    std::mt19937_64 random(12);
    std::uniform_real_distribution<double> wide(-1e14, 1e14);
    std::uniform_int_distribution<std::int64_t> whole(-(std::int64_t{1} << 40),
                                                      std::int64_t{1} << 40);
    for (int i = 0; i < 20000; ++i) {
        values.push_back(wide(random));
        // Integers up to 2^40 plus 0.5 are exact halves, the hard case for rounding.
        values.push_back(static_cast<double>(whole(random)) + 0.5);
        values.push_back(std::ldexp(wide(random), -40));
    }
    // Iterates a copy, because pushing onto values while iterating it could invalidate the loop;
    // each input gains its neighbours one step above and below.
    for (const double base : std::vector<double>(values)) {
        values.push_back(std::nextafter(base, 1e300));
        values.push_back(std::nextafter(base, -1e300));
    }
    for (const double x : values) {
        ASSERT_EQ(floor_whole(x), std::floor(x)) << x;
        ASSERT_EQ(floor_to_int64(x), static_cast<std::int64_t>(std::floor(x))) << x;
        ASSERT_EQ(round_half_away_to_int64(x), std::llround(x)) << x;
        ASSERT_EQ(round_half_even(x), std::nearbyint(x)) << x;
    }
}

TEST(RoundTo, NarrowsOnlyWhatFits) {
    std::int16_t small = 99;
    // 32766.5 lies halfway and goes to the even 32766, so round_to rounds half to even.
    EXPECT_TRUE(round_to(32766.5, small));
    EXPECT_EQ(small, 32766);
    EXPECT_FALSE(round_to(32767.5, small));  // rounds to 32768
    EXPECT_FALSE(round_to(-32769.0, small));
    EXPECT_FALSE(round_to(std::nan(""), small));
    EXPECT_FALSE(round_to(std::numeric_limits<double>::infinity(), small));
    EXPECT_EQ(small, 32766) << "a failed conversion leaves the target alone";

    std::int32_t wide = 0;
    EXPECT_TRUE(round_to(-2147483648.0, wide));
    EXPECT_EQ(wide, std::numeric_limits<std::int32_t>::min());
    // 2147483647.5 rounds to 2147483648, one past the int32 maximum.
    EXPECT_FALSE(round_to(2147483647.5, wide));
    EXPECT_FALSE(round_to(1e300, wide));
}

}  // namespace
}  // namespace corvane
