#include "common/rounding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace corvane {
namespace {

TEST(RoundHalfEven, HalvesGoToTheEvenNeighbour) {
    const struct {
        double in, out;
    } cases[] = {{127.5, 128}, {128.5, 128}, {0.5, 0},    {1.5, 2}, {-0.5, 0},  {-1.5, -2},
                 {-2.5, -2},   {2.4999, 2},  {2.5001, 3}, {7, 7},   {-7.2, -7}, {-7.7, -8}};
    for (const auto& c : cases) EXPECT_EQ(round_half_even(c.in), c.out) << c.in;
}

TEST(RoundTo, NarrowsOnlyWhatFits) {
    std::int16_t small = 99;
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
    EXPECT_FALSE(round_to(2147483647.5, wide));
    EXPECT_FALSE(round_to(1e300, wide));
}

}  // namespace
}  // namespace corvane
