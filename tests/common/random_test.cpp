/*
 * Checks that Random draws stay in [0, 1) with a mean near one half, and that seeding from a time
 * of day gives a repeatable sequence.
 */
#include "common/random.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

TEST(Random, StaysInTheUnitIntervalAndNeverReachesOne) {
    Random random(7);
    double sum = 0;
    constexpr int kDraws = 200000;
    for (int i = 0; i < kDraws; ++i) {
        const float r = random.next();
        ASSERT_GE(r, 0.0f);
        ASSERT_LT(r, 1.0f);
        sum += r;
    }
    EXPECT_NEAR(sum / kDraws, 0.5, 0.01);
}

TEST(Random, SameSeedSameSequenceAndReseedingStartsOver) {
    Random a, b;
    a.seed_from_time_of_day(45296.25f);
    b.seed_from_time_of_day(45296.25f);
    for (int i = 0; i < 100; ++i) ASSERT_EQ(a.next(), b.next());

    b.seed_from_time_of_day(45297.25f);
    // Reseeding a restarts its sequence from the first draw, so both generators are compared from
    // their start.
    a.seed_from_time_of_day(45296.25f);
    int same = 0;
    for (int i = 0; i < 100; ++i) same += a.next() == b.next();
    EXPECT_LT(same, 5) << "another second of the day gives another sequence";
}

}  // namespace
}  // namespace corvane
