// The start-up routine and the modes of the command line, on the simulated platform.
#include <gtest/gtest.h>

#include "common/random.h"
#include "support/sim_fixture.h"

namespace corvane {
namespace {

using testing::SimFixture;
using Ending = sim::Ending;

// Fixture for start-up tests: each test runs at most three frames on default settings, and
// instance_file_written looks for black.box only in the program folder, so a record kept in the
// user's folder must be checked through user_file.
class Startup : public SimFixture {
protected:
    Startup() {
        layer->frame_limit = 3;
        put_default_settings();
    }
    bool instance_file_written() const {
        return std::filesystem::exists(program_file("black.box"));
    }
};

// Checks both ends of the season and the days around it: 1 and 25 December are in, while 26
// December, 31 December, 30 November and 1 January are out. Each case writes the default settings
// again and reruns the program on the same layer.
TEST_F(Startup, HolidaySeasonIsTheFirstTwentyFiveDaysOfDecember) {
    const struct {
        int month, day;
        bool season;
    } cases[] = {{12, 1, true},   {12, 25, true},  {12, 26, false},
                 {12, 31, false}, {11, 30, false}, {1, 1, false}};
    for (const auto& c : cases) {
        layer->date = {c.month, c.day};
        put_default_settings();
        run_program();
        EXPECT_EQ(form1->holiday_season(), c.season) << c.month << "/" << c.day;
    }
}

// Full screen the velocities are (r - 0.5) / 4; the preview draws four more after the
// drifts, (r - 0.5) / 2, in their place, for its small picture.
TEST_F(Startup, DrawsVelocitiesPositionsAndDriftsInOrder) {
    const struct {
        const char* args;
        // A divisor of 0 marks the full-screen case; 2 is the preview's own divisor.
        float preview_divisor;  // 0: no velocities of the preview's own
    } cases[] = {{"/s", 0}, {"/p 5150", 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        new_layer();
        put_default_settings();
        layer->args = c.args;
        // The clock is set so the expected generator can be seeded from the same time of day;
        // 45296.5 s is passed to it as a float.
        layer->clock_seconds = 45296.5;
        layer->frame_limit = 1;
        run_program();

        // Replays the draws in start-up order: four velocities, four floored positions, then three
        // colour drifts. With r = 0.9 a velocity is (0.9 - 0.5) / 4 = 0.1, and a position is
        // floor(r * extent).
        Random expected;
        expected.seed_from_time_of_day(45296.5f);
        auto velocity = [&](float divisor) { return (expected.next() - 0.5f) / divisor; };
        auto place = [&](int extent) {
            return std::floor(expected.next() * static_cast<float>(extent));
        };
        float VX1 = velocity(4), VY1 = velocity(4), VX2 = velocity(4), VY2 = velocity(4);
        const float X1 = place(kWidth), Y1 = place(kHeight), X2 = place(kWidth),
                    Y2 = place(kHeight);
        const float VRed = expected.next() - 0.5f, VGreen = expected.next() - 0.5f,
                    VBlue = expected.next() - 0.5f;
        // The preview draws four further values after the drifts and uses them as the velocities.
        // The same r = 0.9 then gives 0.2 instead of 0.1.
        if (c.preview_divisor != 0) {
            VX1 = velocity(c.preview_divisor);
            VY1 = velocity(c.preview_divisor);
            VX2 = velocity(c.preview_divisor);
            VY2 = velocity(c.preview_divisor);
        }

        // One frame has run: the velocities' magnitudes and the positions before the first
        // step are what the start-up drew.
        const RenderState& s = form1->state();
        EXPECT_EQ(std::fabs(s.vx1), std::fabs(VX1));
        EXPECT_EQ(std::fabs(s.vy1), std::fabs(VY1));
        EXPECT_EQ(std::fabs(s.vx2), std::fabs(VX2));
        EXPECT_EQ(std::fabs(s.vy2), std::fabs(VY2));
        EXPECT_EQ(std::fabs(s.red_drift), std::fabs(VRed));
        EXPECT_EQ(std::fabs(s.green_drift), std::fabs(VGreen));
        EXPECT_EQ(std::fabs(s.blue_drift), std::fabs(VBlue));
        // After one step a position has moved by at most its velocity. Velocities stay under 0.5 /
        // 4 = 0.125 full screen and 0.5 / 2 = 0.25 in the preview, so 0.13 and 0.26 bound the
        // offset.
        const float one_step = c.preview_divisor != 0 ? 0.26f : 0.13f;
        EXPECT_NEAR(s.x1, X1, one_step);
        EXPECT_NEAR(s.y1, Y1, one_step);
        EXPECT_NEAR(s.x2, X2, one_step);
        EXPECT_NEAR(s.y2, Y2, one_step);
        const float fastest = c.preview_divisor != 0 ? 0.25f : 0.125f;
        for (float v : {s.vx1, s.vy1, s.vx2, s.vy2}) EXPECT_LT(std::fabs(v), fastest);
    }
}

// In full-screen mode activation is switched off exactly once, the instance file gets two
// space-padded values with CRLF line ends, and nothing is copied to a host window.
TEST_F(Startup, FullScreenSwitchesActivationOffRecordsTheInstanceAndShowsTheForm) {
    layer->args = "/s";
    EXPECT_EQ(run_program(), Ending::FrameLimit);
    EXPECT_EQ(layer->activation_changes, std::vector<bool>{false});
    EXPECT_TRUE(layer->idle_priority);
    EXPECT_TRUE(layer->full_screen && layer->visible && layer->maximized);
    EXPECT_EQ(contents(program_file("black.box")), " 1234 \r\n 4242 \r\n");
    EXPECT_TRUE(layer->copies.empty()) << "nothing is drawn into another window";
}

// The "/a" mode ends before the first yield, leaves activation on and writes no instance record.
TEST_F(Startup, PasswordModeEndsAtOnceWithActivationOnAndNoInstanceFile) {
    layer->args = "/a";
    EXPECT_EQ(run_program(), Ending::Ended);
    EXPECT_EQ(layer->yields, 0);
    ASSERT_FALSE(layer->activation_changes.empty());
    EXPECT_TRUE(layer->activation_changes.back());
    EXPECT_FALSE(instance_file_written());
}

// When another instance is found, the run ends before it changes activation, sets idle priority or
// writes an instance record.
TEST_F(Startup, ASecondInstanceEndsAtOnceAndTouchesNothing) {
    layer->other_instance = true;
    EXPECT_EQ(run_program(), Ending::Ended);
    EXPECT_TRUE(layer->activation_changes.empty());
    EXPECT_FALSE(layer->idle_priority);
    EXPECT_FALSE(instance_file_written());
}

// The "/c:1234" mode with a handle: choosing Option4 and pressing OK saves a file whose first
// value differs from the default that the frame-close test below keeps.
TEST_F(Startup, DialogModeShowsThePropertiesModallyAndEndsAfterOk) {
    layer->args = "/c:1234";
    layer->at(1, sim::SelectControl{"Form2", Option4});
    layer->at(2, sim::PressButton{"Form2", OKButton});
    EXPECT_EQ(run_program(), Ending::Ended);
    EXPECT_EQ(layer->shown_forms, std::vector<std::string>{"Form2"});
    EXPECT_FALSE(layer->full_screen);
    EXPECT_FALSE(instance_file_written());
    EXPECT_TRUE(layer->activation_changes.empty()) << "the dialog leaves the activation alone";
    EXPECT_EQ(contents(program_file("fhkoyknr.iqn")), " 4195 \r\n 50 \r\n") << "Webs is saved";
}

// The "/c" mode without a handle works too; closing the dialog through its frame leaves the file
// exactly as put_default_settings wrote it.
TEST_F(Startup, DialogModeClosedThroughTheFrameSavesNothing) {
    layer->args = "/c";
    layer->at(1, sim::SelectControl{"Form2", Option4});
    layer->at(2, sim::CloseWindow{"Form2"});
    EXPECT_EQ(run_program(), Ending::Ended);
    EXPECT_EQ(contents(program_file("fhkoyknr.iqn")), " 4145 \r\n 50 \r\n");
}

// If the program folder cannot be written, the same instance record goes into the user's folder
// instead.
TEST_F(Startup, AnUnwritableProgramFolderKeepsTheInstanceRecordWithTheUser) {
    layer->program_folder_writable = false;
    EXPECT_EQ(run_program(), Ending::FrameLimit);
    EXPECT_FALSE(instance_file_written());
    EXPECT_EQ(contents(user_file("black.box")), " 1234 \r\n 4242 \r\n");
}

// Front ends without the single-instance rule (corvane, the page, corvane-wayland): however
// many run, each runs full screen, names no window in an instance file and leaves the
// system's screensaver be.
TEST_F(Startup, WithoutTheInstanceRoleRunsFullScreenAndWritesNoInstanceFile) {
    // Tries both "/s" and an empty command line. other_instance is set to true but has no effect,
    // because clearing roles.instance removes the single-instance check.
    for (const char* args : {"/s", ""}) {
        SCOPED_TRACE(args);
        new_layer();
        layer->frame_limit = 3;
        layer->args = args;
        layer->other_instance = true;  // not asked without the role
        WindowLayer roles = layer->roles();
        roles.instance = nullptr;
        EXPECT_EQ(run_program(roles), Ending::FrameLimit);
        EXPECT_TRUE(layer->full_screen && layer->visible);
        EXPECT_TRUE(layer->idle_priority);
        EXPECT_FALSE(instance_file_written());
        EXPECT_FALSE(std::filesystem::exists(user_file("black.box")));
        EXPECT_TRUE(layer->activation_changes.empty());
    }
}

// The preview fixture sets no frame limit, so only the preview's time limit can end a run. The
// host rectangle (100, 200)-(252, 312) is 152 by 112 pixels.
class Preview : public Startup {
protected:
    static constexpr std::int32_t kHost = 5150;
    Preview() {
        layer->frame_limit.reset();
        layer->args = "/p 5150";
        layer->windows[kHost] = ScreenRect{100, 200, 252, 312};
    }
};

// With 5600 ms at 10 ms per yield, the run ends after 560 yields. The form is placed over the host
// rectangle but never made visible or maximized.
TEST_F(Preview, FitsTheHiddenFormToTheHostAndEndsByTheTimeLimit) {
    layer->milliseconds_per_yield = 10;
    EXPECT_EQ(run_program(), Ending::Ended);
    EXPECT_EQ(layer->yields, 560) << "5600 ms at 10 ms a frame";
    EXPECT_TRUE(layer->activation_changes.empty()) << "the preview never touches the activation";
    EXPECT_FALSE(layer->visible);
    EXPECT_FALSE(layer->maximized);
    EXPECT_EQ(layer->preview_timer_ms, 5600);
    EXPECT_EQ(form1->state().preview_host, kHost);
    ASSERT_TRUE(layer->placed_at.has_value());
    EXPECT_EQ(layer->placed_at->left, 100);
    EXPECT_EQ(layer->placed_at->top, 200);
    EXPECT_EQ(layer->placed_at->right, 252);
    EXPECT_EQ(layer->placed_at->bottom, 312);
    EXPECT_EQ(layer->surface().width(), 152);
    EXPECT_EQ(layer->surface().height(), 112);
    EXPECT_TRUE(instance_file_written());
    for (float v : {form1->state().vx1, form1->state().vy1, form1->state().vx2, form1->state().vy2})
        EXPECT_LT(std::fabs(v), 0.25f);
}

// With 5600 ms at 100 ms per frame the run ends after 56 yields and so makes 55 copies. Each copy
// is followed by one marker pixel at (144, 108) in the host window.
TEST_F(Preview, EveryFrameCopiesTheImageToTheHostThenSetsTheMarker) {
    layer->milliseconds_per_yield = 100;
    run_program();
    // The frame whose yield fires the time limit ends there, before its copy.
    ASSERT_EQ(layer->copies.size(), static_cast<std::size_t>(layer->yields - 1));
    ASSERT_EQ(layer->pixels_set.size(), layer->copies.size());
    for (std::size_t i = 0; i < layer->copies.size(); ++i) {
        EXPECT_EQ(layer->copies[i].window, kHost);
        EXPECT_EQ(layer->copies[i].width, 152);
        EXPECT_EQ(layer->copies[i].height, 112);
        EXPECT_EQ(layer->pixels_set[i].x, 144);
        EXPECT_EQ(layer->pixels_set[i].y, 108);
        EXPECT_EQ(layer->pixels_set[i].color, 0x00CB9C1Du);
    }
}

// At 20,000 frames a second the random restart (1 in 10,000 frames) sets the preview up
// again about twice a second; the time limit still counts from the first set-up.
TEST_F(Preview, EndsOnTimeHoweverOftenTheRandomRestartSetsItUpAgain) {
    // At 0.05 ms a frame, 5600 ms takes 112000 frames. The frame limit is twice that, so a preview
    // that does not stop returns FrameLimit and fails here instead of running forever.
    constexpr double kFrameMs = 0.05;
    constexpr long kFramesInTimeLimit = 112000;  // 5600 ms
    for (const char* args : {"/p 5150", "/p", "/p 999"}) {
        new_layer();
        put_default_settings();
        layer->windows[kHost] = ScreenRect{100, 200, 252, 312};
        layer->args = args;
        layer->milliseconds_per_yield = kFrameMs;
        layer->frame_limit = 2 * kFramesInTimeLimit;  // a preview that runs on fails here
        EXPECT_EQ(run_program(), Ending::Ended) << args;
        EXPECT_GE(layer->preview_set_ups, 5) << args << ": the restart came too seldom to tell";
        // The yield count may be off by two frames either way, to allow for rounding of the
        // accumulated frame times.
        EXPECT_NEAR(static_cast<double>(layer->yields), kFramesInTimeLimit, 2) << args;
    }
}

// These handles name no known window. Each case still ends on the time limit without copying or
// touching activation, and copies is cleared first because the layer is reused between cases.
TEST_F(Preview, AHandleThatIsNoWindowStillEndsByTheTimeLimit) {
    const char* arguments[] = {"/p 999", "/p", "/p:5150", "/p x", "/p 99999999999999"};
    for (const char* args : arguments) {
        layer->args = args;
        layer->milliseconds_per_yield = 100;
        layer->copies.clear();
        EXPECT_EQ(run_program(), Ending::Ended) << args;
        EXPECT_TRUE(layer->copies.empty()) << args;
        EXPECT_TRUE(layer->activation_changes.empty()) << args;
    }
}

}  // namespace
}  // namespace corvane
