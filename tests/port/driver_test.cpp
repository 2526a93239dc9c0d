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

class ScriptedPort final : public DriverPort, public EventWait {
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

// Draws a pixel each frame; a key ends it. A mouse button opens a window of the program, a
// click closes it: while it shows, a step draws nothing and says Wait.
class CountingProgram final : public Program {
public:
    explicit CountingProgram(Image& picture) : picture_(picture) {}
    int rate = 1000;
    bool window_shows = false;  // at the start, as for the properties dialog alone
    long steps = 0;
    long waits = 0;                 // steps that said Wait
    std::vector<std::string> seen;  // events, each with the steps before it
    std::vector<bool> asked_less_motion;
    bool has_ended = false;

    Next start() override { return window_shows ? Next::Wait : Next::GoOn; }
    Next step() override {
        ++steps;
        if (window_shows) {
            ++waits;
            return Next::Wait;
        }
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
    void mouse_down() override {
        note("down");
        window_shows = true;
    }
    void mouse_move(float, float) override { note("move"); }
    void click() override {
        note("click");
        window_shows = false;
    }
    void activated() override { note("activated"); }
    void preview_time_limit() override { note("limit"); }
    void closed() override { note("closed"); }
    void forget_mouse_position() override { note("forget"); }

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
    EXPECT_EQ(driver.run(port), Driver::Outcome::Stopped);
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
    EXPECT_EQ(driver.run(port), Driver::Outcome::Ended);
    ASSERT_EQ(program.seen.size(), 3u);
    EXPECT_EQ(program.seen[0].substr(0, 5), "move ");
    EXPECT_EQ(program.seen[1].substr(0, 6), "click ");
    EXPECT_EQ(program.seen[2].substr(0, 4), "key ");
}

// The first step sets the loop up (the settings load there, or the first run's screen
// shows while they do): what came before it waits for its end, as every later event waits
// for a step's end; so also when that step draws no frame.
TEST_F(DriverTest, EventsBeforeTheFirstStepComeAfterIt) {
    for (const bool window_first : {false, true}) {
        SCOPED_TRACE(window_first);
        ScriptedPort scripted;
        CountingProgram counting(picture);
        counting.window_shows = window_first;
        scripted.script.emplace(0, event::MouseMove{1, 2});
        scripted.script.emplace(5 * kMs, event::Stop{});
        Driver driver(scripted, picture, counting);
        EXPECT_EQ(driver.run(scripted), Driver::Outcome::Stopped);
        ASSERT_FALSE(counting.seen.empty());
        EXPECT_EQ(counting.seen[0], "move after 1");
    }
}

// While a window of the program shows, no frame runs and nothing is paced: the driver
// waits for events without a deadline, delivers them and steps again. Frames come back on
// a fresh schedule, with nothing made up for the time the window showed.
TEST_F(DriverTest, AWindowOfTheProgramHoldsTheFramesUntilEventsCloseIt) {
    const struct {
        bool window_at_start;  // else a mouse button opens it at 10 ms
        long fewest_frames, most_frames;
    } cases[] = {{true, 9, 11}, {false, 18, 23}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window_at_start);
        ScriptedPort scripted;
        CountingProgram counting(picture);
        counting.window_shows = c.window_at_start;
        if (!c.window_at_start) scripted.script.emplace(10 * kMs, event::MouseDown{});
        scripted.script.emplace(30 * kMs, event::MouseMove{1, 2});
        scripted.script.emplace(50 * kMs, event::Click{});
        scripted.script.emplace(60 * kMs, event::Stop{});
        Driver driver(scripted, picture, counting);
        EXPECT_EQ(driver.run(scripted), Driver::Outcome::Stopped);
        // The window's steps: the one that opened it or the first, and one per event.
        EXPECT_GE(counting.waits, 1);
        EXPECT_LE(counting.waits, 3);
        const long frames = counting.steps - counting.waits;
        EXPECT_EQ(driver.frames(), frames);
        // 1,000 frames a second for the 10 ms after the window and, without it at the
        // start, the 10 ms before.
        EXPECT_GE(frames, c.fewest_frames);
        EXPECT_LE(frames, c.most_frames);
        ASSERT_GE(counting.seen.size(), 2u);
        const std::string& move = counting.seen[counting.seen.size() - 2];
        EXPECT_EQ(move.substr(0, 5), "move ") << "delivered while the window shows";
    }
}

TEST_F(DriverTest, PresentsAtMostOncePerRefreshAndNotWhileTheDisplayReads) {
    program.rate = 0;  // unlimited: only the clock's readings move time on
    port.script.emplace(200 * kMs, event::Stop{});
    port.at_wait = [](Nanoseconds) {};
    Driver driver(port, picture, program);
    EXPECT_EQ(driver.run(port), Driver::Outcome::Stopped);
    ASSERT_GE(port.presents.size(), 2u);
    for (std::size_t i = 1; i < port.presents.size(); ++i)
        EXPECT_GE(port.presents[i] - port.presents[i - 1], port.refresh);

    ScriptedPort busy;
    busy.ready = false;
    busy.script.emplace(50 * kMs, event::Stop{});
    Driver held(busy, picture, program);
    EXPECT_EQ(held.run(busy), Driver::Outcome::Stopped);
    EXPECT_TRUE(busy.presents.empty());
}

TEST_F(DriverTest, ANewSizeStartsTheFramesOverOnce) {
    port.script.emplace(3 * kMs, event::Resized{64, 48});  // the same size: nothing
    port.script.emplace(4 * kMs, event::Resized{32, 16});
    port.script.emplace(6 * kMs, event::Stop{});
    Driver driver(port, picture, program, 1000000);
    EXPECT_EQ(driver.run(port), Driver::Outcome::Stopped);
    ASSERT_EQ(program.seen.size(), 1u);
    EXPECT_EQ(program.seen[0].substr(0, 13), "reshape 32x16");
    EXPECT_EQ(picture.width(), 32);
}

TEST_F(DriverTest, AStillReturnsOnceOnTheScreenAndIsHeld) {
    program.rate = 0;
    port.ready = false;  // the display has not taken the last present yet
    port.at_wait = [this](Nanoseconds) { port.ready = true; };
    Driver driver(port, picture, program, 250);
    EXPECT_EQ(driver.run(port), Driver::Outcome::Still);
    EXPECT_EQ(program.steps, 250);
    EXPECT_EQ(driver.frames(), 250);
    EXPECT_EQ(port.presents.size(), 1u);
    // Held: nothing more is drawn, until a stop.
    port.script.emplace(port.time + 500 * kMs, event::Stop{});
    EXPECT_EQ(driver.run(port), Driver::Outcome::Stopped);
    EXPECT_EQ(program.steps, 250);
}

TEST_F(DriverTest, RestsWhileNobodyCanSeeAndAsksThePaceWithTheMotionWish) {
    port.visible = false;
    port.less = true;
    port.script.emplace(50 * kMs, event::Activated{});
    port.script.emplace(60 * kMs, event::Stop{});
    port.at_wait = [this](Nanoseconds now) { port.visible = now >= 50 * kMs; };
    Driver driver(port, picture, program);
    EXPECT_EQ(driver.run(port), Driver::Outcome::Stopped);
    ASSERT_FALSE(program.seen.empty());
    EXPECT_EQ(program.seen[0], "activated after 0") << "frames ran while nobody could see";
    EXPECT_GE(program.steps, 9);
    ASSERT_FALSE(program.asked_less_motion.empty());
    EXPECT_TRUE(program.asked_less_motion.back());
}

}  // namespace
}  // namespace corvane
