// The driver over a scripted port: a clock that moves only when the driver waits (and a
// microsecond at each reading), events at set times, and a record of the presents.
#include "port/driver.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace corvane {
namespace {

using Nanoseconds = DriverPort::Nanoseconds;
constexpr Nanoseconds kMs = 1'000'000;

class ScriptedPort final : public DriverPort {
public:
    Nanoseconds time = 0;
    Nanoseconds refresh = 16 * kMs;
    bool visible = true;
    bool less = false;
    bool ready = true;
    int waits = 0;
    std::vector<Nanoseconds> presents;
    std::multimap<Nanoseconds, Event> script;
    std::function<void(Nanoseconds)> at_wait;  // told the time each wait ends at

    Nanoseconds now() override { return time += 1000; }
    Nanoseconds processor_time() override { return time; }
    void wait_for_events(Nanoseconds until) override {
        ++waits;
        // Until the next scripted event, or `until`; nothing scripted and no limit: the
        // test has run out of script.
        Nanoseconds next = script.empty() ? until : std::min(until, script.begin()->first);
        ASSERT_NE(next, kForever) << "the driver waits for ever";
        time = std::max(time, next);
        if (at_wait) at_wait(time);
    }
    void poll_events(EventQueue& queue) override {
        while (!script.empty() && script.begin()->first <= time) {
            queue.push_back(script.begin()->second);
            script.erase(script.begin());
        }
    }
    bool ready_to_present() override { return ready; }
    void present(const Image&, std::span<const PixelRect> areas) override {
        EXPECT_FALSE(areas.empty());
        presents.push_back(time);
    }
    Nanoseconds refresh_period() override { return refresh; }
    bool anyone_can_see() override { return visible; }
    bool less_motion() override { return less; }
};

// Draws a pixel each frame; a key ends it.
class CountingProgram final : public Program {
public:
    explicit CountingProgram(Image& picture) : picture_(picture) {}
    int rate = 1000;
    long steps = 0;
    std::vector<std::string> seen;  // events, each with the steps before it
    std::vector<bool> asked_less_motion;
    bool has_ended = false;

    Next start() override { return Next::GoOn; }
    Next step() override {
        ++steps;
        picture_.set_pixel(static_cast<int>(steps % picture_.width()), 0, 0xFFFFFF);
        return Next::GoOn;
    }
    void reshape(int width, int height) override {
        picture_.resize(width, height);
        note("reshape " + std::to_string(width) + "x" + std::to_string(height));
    }
    int frames_per_second(bool less_motion) const override {
        const_cast<CountingProgram*>(this)->asked_less_motion.push_back(less_motion);
        return rate;
    }
    bool ended() const override { return has_ended; }
    void key_down(Key) override {
        note("key");
        has_ended = true;
    }
    void mouse_down() override { note("down"); }
    void mouse_move(float, float) override { note("move"); }
    void click() override { note("click"); }
    void activated() override { note("activated"); }
    void preview_time_limit() override { note("limit"); }
    void closed() override { note("closed"); }

private:
    void note(const std::string& what) { seen.push_back(what + " after " + std::to_string(steps)); }
    Image& picture_;
};

class DriverTest : public ::testing::Test {
protected:
    Image picture{64, 48};
    ScriptedPort port;
    CountingProgram program{picture};
};

TEST_F(DriverTest, PacedFramesFollowTheClockWithFewWakeUps) {
    port.script.emplace(100 * kMs, event::Stop{});
    Driver driver(port, picture, program);
    EXPECT_EQ(driver.run(), Driver::Outcome::Stopped);
    // 1,000 frames a second for 0.1 s, less those due in the last sleep (the stop cuts it
    // short), give or take the frame at either end.
    EXPECT_GE(program.steps, 95);
    EXPECT_LE(program.steps, 101);
    // Due frames run in batches rather than one wake-up each.
    EXPECT_LT(port.waits, 60);
}

TEST_F(DriverTest, EventsComeBetweenStepsInOrderAndNoneAfterTheEnd) {
    port.script.emplace(5 * kMs, event::MouseMove{1, 2});
    port.script.emplace(5 * kMs, event::Click{});
    port.script.emplace(5 * kMs, event::KeyDown{Key::Other});
    port.script.emplace(5 * kMs, event::MouseDown{});
    port.script.emplace(9 * kMs, event::Stop{});
    Driver driver(port, picture, program);
    EXPECT_EQ(driver.run(), Driver::Outcome::Ended);
    ASSERT_EQ(program.seen.size(), 3u);
    EXPECT_EQ(program.seen[0].substr(0, 5), "move ");
    EXPECT_EQ(program.seen[1].substr(0, 6), "click ");
    EXPECT_EQ(program.seen[2].substr(0, 4), "key ");
}

TEST_F(DriverTest, PresentsAtMostOncePerRefreshAndNotWhileTheDisplayReads) {
    program.rate = 0;  // unlimited: only the clock's readings move time on
    port.script.emplace(200 * kMs, event::Stop{});
    port.at_wait = [](Nanoseconds) {};
    Driver driver(port, picture, program);
    EXPECT_EQ(driver.run(), Driver::Outcome::Stopped);
    ASSERT_GE(port.presents.size(), 2u);
    for (std::size_t i = 1; i < port.presents.size(); ++i)
        EXPECT_GE(port.presents[i] - port.presents[i - 1], port.refresh);

    ScriptedPort busy;
    busy.ready = false;
    busy.script.emplace(50 * kMs, event::Stop{});
    Driver held(busy, picture, program);
    EXPECT_EQ(held.run(), Driver::Outcome::Stopped);
    EXPECT_TRUE(busy.presents.empty());
}

TEST_F(DriverTest, ANewSizeStartsTheFramesOverOnce) {
    port.script.emplace(3 * kMs, event::Resized{64, 48});  // the same size: nothing
    port.script.emplace(4 * kMs, event::Resized{32, 16});
    port.script.emplace(6 * kMs, event::Stop{});
    Driver driver(port, picture, program, 1000000);
    EXPECT_EQ(driver.run(), Driver::Outcome::Stopped);
    ASSERT_EQ(program.seen.size(), 1u);
    EXPECT_EQ(program.seen[0].substr(0, 13), "reshape 32x16");
    EXPECT_EQ(picture.width(), 32);
}

TEST_F(DriverTest, AStillReturnsOnceOnTheScreenAndIsHeld) {
    program.rate = 0;
    port.ready = false;  // the display has not taken the last present yet
    port.at_wait = [this](Nanoseconds) { port.ready = true; };
    Driver driver(port, picture, program, 250);
    EXPECT_EQ(driver.run(), Driver::Outcome::Still);
    EXPECT_EQ(program.steps, 250);
    EXPECT_EQ(driver.frames(), 250);
    EXPECT_EQ(port.presents.size(), 1u);
    // Held: nothing more is drawn, until a stop.
    port.script.emplace(port.time + 500 * kMs, event::Stop{});
    EXPECT_EQ(driver.run(), Driver::Outcome::Stopped);
    EXPECT_EQ(program.steps, 250);
}

TEST_F(DriverTest, RestsWhileNobodyCanSeeAndAsksThePaceWithTheMotionWish) {
    port.visible = false;
    port.less = true;
    port.script.emplace(50 * kMs, event::Activated{});
    port.script.emplace(60 * kMs, event::Stop{});
    port.at_wait = [this](Nanoseconds now) { port.visible = now >= 50 * kMs; };
    Driver driver(port, picture, program);
    EXPECT_EQ(driver.run(), Driver::Outcome::Stopped);
    ASSERT_FALSE(program.seen.empty());
    EXPECT_EQ(program.seen[0], "activated after 0") << "frames ran while nobody could see";
    EXPECT_GE(program.steps, 9);
    ASSERT_FALSE(program.asked_less_motion.empty());
    EXPECT_TRUE(program.asked_less_motion.back());
}

}  // namespace
}  // namespace corvane
