// --fps: the frame rate is measured over about a second from the running count of frames.
#include "frontends/x11/frame_rate.h"

#include <gtest/gtest.h>

#include <vector>

namespace corvane::x11 {
namespace {

using Clock = FrameRate::Clock;
using std::chrono::milliseconds;

// One call to count: the time since the start in milliseconds, the running frame total at that
// time, and the figure expected then, if any.
struct Tick {
    int at_ms;
    long frames;
    double rate;  // < 0: no new figure yet
};

TEST(FrameRate, GivesAFigureOncePerSecondFromTheFramesCountedMeanwhile) {
    struct Case {
        const char* what;
        std::vector<Tick> ticks;
    };
    // Late case: 200 frames over 2000 ms give 100, and the next figure waits a full second from
    // 2000. Start-over case: the total falling from 5400 to 10 at 600 ms restarts the second
    // there, so 1010 - 10 frames by 1600 give 1000.
    const std::vector<Case> cases = {
        {"steady",
         {{0, 0, -1}, {500, 500, -1}, {1000, 1000, 1000}, {1500, 1500, -1}, {2000, 2000, 1000}}},
        {"a late call measures over its own time",
         {{0, 100, -1}, {2000, 300, 100}, {2999, 400, -1}, {3000, 400, 100}}},
        {"a start over begins anew",
         {{0, 5000, -1}, {400, 5400, -1}, {600, 10, -1}, {1599, 1000, -1}, {1600, 1010, 1000}}},
        {"no frames", {{0, 7, -1}, {1000, 7, 0}}},
    };
    for (const Case& c : cases) {
        FrameRate rate;
        // A fixed epoch makes every tick a known offset, so no real clock is read.
        const Clock::time_point start{};
        for (const Tick& tick : c.ticks) {
            const auto figure = rate.count(tick.frames, start + milliseconds(tick.at_ms));
            if (tick.rate < 0) {
                EXPECT_FALSE(figure) << c.what << " at " << tick.at_ms << " ms";
            } else {
                ASSERT_TRUE(figure) << c.what << " at " << tick.at_ms << " ms";
                EXPECT_DOUBLE_EQ(*figure, tick.rate) << c.what << " at " << tick.at_ms << " ms";
            }
        }
    }
}

TEST(FrameRateText, ReadsAsTheHacksFigure) {
    EXPECT_EQ(frame_rate_text(std::nullopt), "FPS: ...");
    EXPECT_EQ(frame_rate_text(0.0), "FPS: 0.0");
    // One decimal place, rounded half up here, and large figures are not shortened.
    EXPECT_EQ(frame_rate_text(59.96), "FPS: 60.0");
    EXPECT_EQ(frame_rate_text(123456.78), "FPS: 123456.8");
}

}  // namespace
}  // namespace corvane::x11
