// The pace of the frames on a simulated clock.
#include "port/frame_pacer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace corvane {
namespace {

using Nanoseconds = FramePacer::Nanoseconds;
constexpr Nanoseconds kMillisecond = 1'000'000;
constexpr Nanoseconds kSecond = 1000 * kMillisecond;

// A driver that wakes up every `tick` (a timer that fires no more often than that) and
// runs every frame due at each wake-up. The frames run in each wake-up, in order. A pacer
// that never says no (as at an unlimited rate) ends each batch at kMostInABatch frames.
constexpr int kMostInABatch = 10'000;
std::vector<int> batches(FramePacer& pacer, Nanoseconds tick, Nanoseconds span) {
    std::vector<int> frames;
    for (Nanoseconds now = 0; now < span; now += tick) {
        int batch = 0;
        while (batch < kMostInABatch && pacer.take_frame(now)) ++batch;
        frames.push_back(batch);
    }
    return frames;
}

int sum(const std::vector<int>& v) {
    int total = 0;
    for (int n : v) total += n;
    return total;
}

TEST(FramePacer, KeepsTheAverageRateWhateverTheTimer) {
    const struct {
        int rate;
        Nanoseconds tick;
        int largest_batch;
    } cases[] = {
        {1000, kMillisecond / 10, 1},  // a fine timer: one frame a wake-up at most
        {1000, kMillisecond, 1},       // the timer ticks at the frame rate
        {1000, 15'625'000, 16},        // Windows' default timer: about 16 frames a tick
        {100, 15'625'000, 2},          // the slowest pace
        {10000, 15'625'000, 157},      // the fastest pace
        {3000, kMillisecond / 7, 1},   // a period that is no whole number of nanoseconds
        {1, 15'625'000, 1},            // the slowest rate there is: a period of a second
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.rate << " fps, tick " << c.tick << " ns");
        FramePacer pacer(c.rate);
        const std::vector<int> frames = batches(pacer, c.tick, 2 * kSecond);
        EXPECT_NEAR(sum(frames), 2 * c.rate, 1 + c.largest_batch);
        EXPECT_LE(*std::max_element(frames.begin(), frames.end()), c.largest_batch);
    }
}

TEST(FramePacer, ThePeriodsFractionsAddUpExactly) {
    FramePacer pacer(3);
    ASSERT_TRUE(pacer.take_frame(0));
    EXPECT_EQ(pacer.due_at(), 333'333'333);
    ASSERT_TRUE(pacer.take_frame(pacer.due_at()));
    ASSERT_TRUE(pacer.take_frame(pacer.due_at()));
    EXPECT_EQ(pacer.due_at(), kSecond) << "three periods are one second to the nanosecond";
    EXPECT_FALSE(pacer.take_frame(kSecond - 1));
}

TEST(FramePacer, NoFrameBeforeItIsDue) {
    FramePacer pacer(1000);
    ASSERT_TRUE(pacer.take_frame(5 * kMillisecond));
    EXPECT_EQ(pacer.due_at(), 6 * kMillisecond);
    EXPECT_FALSE(pacer.take_frame(6 * kMillisecond - 1));
    EXPECT_TRUE(pacer.take_frame(6 * kMillisecond));
    EXPECT_FALSE(pacer.take_frame(6 * kMillisecond));
}

// After a stall (the machine busy, or the program resting while nobody could see it) the
// frames missed are not run in one burst.
TEST(FramePacer, ALongStallIsNotMadeUpFor) {
    FramePacer pacer(1000);
    batches(pacer, kMillisecond, kSecond);
    const Nanoseconds after_stall = 5 * kSecond;
    int burst = 0;
    while (pacer.take_frame(after_stall)) ++burst;
    EXPECT_EQ(burst, 1);
    EXPECT_EQ(pacer.due_at(), after_stall + kMillisecond);

    // Just under the limit, the frames due are all run.
    FramePacer late(1000);
    ASSERT_TRUE(late.take_frame(0));
    burst = 0;
    while (late.take_frame(FramePacer::kLongestBatch)) ++burst;
    EXPECT_EQ(burst, 100);
}

TEST(FramePacer, UnlimitedRunsEveryFrameAtOnce) {
    FramePacer pacer(FramePacer::kUnlimited);
    for (int i = 0; i < 1000; ++i) ASSERT_TRUE(pacer.take_frame(0));
}

TEST(FramePacer, ANewRateStartsItsScheduleAtTheNextFrame) {
    FramePacer pacer(100);
    ASSERT_TRUE(pacer.take_frame(0));
    EXPECT_FALSE(pacer.take_frame(kMillisecond));
    pacer.set_rate(1000);
    EXPECT_TRUE(pacer.take_frame(kMillisecond));
    EXPECT_EQ(pacer.due_at(), 2 * kMillisecond);
}

}  // namespace
}  // namespace corvane
