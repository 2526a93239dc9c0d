/*
 * Checks the per-frame motion helpers: color_rate across the density scale, move_endpoints turning
 * each endpoint coordinate at its own edge, and drift_color stepping each colour channel from a
 * frame-start colour. The parameterised tests walk tables of member pointers, so one case runs
 * against every coordinate or channel while the rest act as controls. Every check compares floats
 * exactly, so each expected value must be what the arithmetic yields bit for bit.
 */
#include "render/motion.h"

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>

namespace corvane {
namespace {

// The three points rise about a hundredfold per fifty steps of density: 0.0055866, then 0.5587855,
// then 55.891186.
TEST(ColorRateTest, SpansTheDensityScale) {
    EXPECT_EQ(color_rate(0), static_cast<float>(1.0 / 179.0));
    EXPECT_NEAR(color_rate(0), 0.0055866, 1e-7);
    EXPECT_EQ(color_rate(50), 0.5587855f);
    EXPECT_EQ(color_rate(100), 55.891186f);
}

struct BounceCase {
    std::string name;
    float position, velocity;
    float want_position, want_velocity;
    friend void PrintTo(const BounceCase& c, std::ostream* os) { *os << c.name; }
};

// Side length of the axis under test; the other axis gets four times this.
constexpr float kLimit = 640;

// A coordinate with its velocity and the size of the area along it.
struct Axis {
    // Member pointers, so one loop can read and write any endpoint coordinate through
    // state.*position.
    float RenderState::*position;
    float RenderState::*velocity;
    bool horizontal;
};

constexpr std::array<Axis, 4> kAxes = {{
    {&RenderState::x1, &RenderState::vx1, true},
    {&RenderState::x2, &RenderState::vx2, true},
    {&RenderState::y1, &RenderState::vy1, false},
    {&RenderState::y2, &RenderState::vy2, false},
}};

class BounceTest : public ::testing::TestWithParam<BounceCase> {};

// Each coordinate in turn, bounded by its own side of the area (the other side is much
// larger, so using the wrong one shows), while the others move freely.
TEST_P(BounceTest, ForcesTheVelocityBackIntoTheArea) {
    constexpr float kOtherSide = 4 * kLimit;
    constexpr float kInside = 100;
    // A power of two, so 100 + 0.125 is exact and the equality checks below cannot fail by
    // rounding.
    constexpr float kStep = 0.125f;
    const BounceCase& c = GetParam();
    for (const Axis& axis : kAxes) {
        RenderState state;
        for (const Axis& other : kAxes) {
            state.*other.position = kInside;
            state.*other.velocity = kStep;
        }
        state.*axis.position = c.position;
        state.*axis.velocity = c.velocity;
        // Only the tested axis gets kLimit as its side; using the wrong side would mean a limit of
        // 2560 and no turn at all.
        if (axis.horizontal) {
            move_endpoints(state, kLimit, kOtherSide);
        } else {
            move_endpoints(state, kOtherSide, kLimit);
        }
        for (const Axis& other : kAxes) {
            if (&other == &axis) continue;
            EXPECT_EQ(state.*other.position, kInside + kStep);
            EXPECT_EQ(state.*other.velocity, kStep);
        }
        EXPECT_EQ(state.*axis.position, c.want_position);
        EXPECT_EQ(state.*axis.velocity, c.want_velocity);
    }
}

// Edges are inclusive: 639.5 + 0.5 lands on 640 and keeps its velocity. Only passing an edge turns
// the velocity, and then its sign is set to point inward rather than flipped, so BelowHeadingIn
// keeps +0.125 at -4.875.
INSTANTIATE_TEST_SUITE_P(Edges, BounceTest,
                         ::testing::Values(
                             // The position is never clamped; only the velocity turns.
                             BounceCase{"PastTheFarEdge", 639.9f, 0.2f, 639.9f + 0.2f, -0.2f},
                             BounceCase{"PastTheNearEdge", 0.1f, -0.2f, 0.1f - 0.2f, 0.2f},
                             BounceCase{"OnTheFarEdge", 639.5f, 0.5f, kLimit, 0.5f},
                             BounceCase{"OnTheNearEdge", 0.5f, -0.5f, 0, -0.5f},
                             BounceCase{"InsideMovingFreely", 320, -0.125f, 319.875f, -0.125f},
                             // Far outside, already heading back: walks in without oscillating.
                             BounceCase{"BelowHeadingIn", -5, 0.125f, -4.875f, 0.125f},
                             BounceCase{"AboveHeadingIn", 650, -0.125f, 649.875f, -0.125f},
                             BounceCase{"BelowHeadingOut", -1, -0.125f, -1.125f, 0.125f},
                             BounceCase{"AboveHeadingOut", 650, 0.125f, 650.125f, -0.125f},
                             BounceCase{"StillInside", 100, 0, 100, 0},
                             BounceCase{"StillOnTheEdge", kLimit, 0, kLimit, 0}),
                         [](const auto& info) { return info.param.name; });

TEST(OvershootTest, ComesBackTheNextFrame) {
    RenderState state;
    state.x1 = 639.9f;
    state.vx1 = 0.2f;
    move_endpoints(state, kLimit, kLimit);
    EXPECT_GT(state.x1, kLimit);
    EXPECT_EQ(state.vx1, -0.2f);
    // Frame one took x1 to 640.1 and turned vx1. Frame two steps back by 0.2, and the test expects
    // exactly 639.9.
    move_endpoints(state, kLimit, kLimit);
    EXPECT_EQ(state.x1, 639.9f);
    EXPECT_EQ(state.vx1, -0.2f);
}

struct DriftCase {
    std::string name;
    float start, drift, rate;
    float want_channel, want_drift;
    friend void PrintTo(const DriftCase& c, std::ostream* os) { *os << c.name; }
};

// A channel in turn with its drift.
struct Channel {
    // One member pointer each into the live value, its drift and the frame-start colour, so a case
    // runs against red, green and blue alike.
    float RenderState::*value;
    float RenderState::*drift;
    float FrameStartColor::*start;
};

constexpr std::array<Channel, 3> kChannels = {{
    {&RenderState::red, &RenderState::red_drift, &FrameStartColor::red},
    {&RenderState::green, &RenderState::green_drift, &FrameStartColor::green},
    {&RenderState::blue, &RenderState::blue_drift, &FrameStartColor::blue},
}};

class DriftTest : public ::testing::TestWithParam<DriftCase> {};

// Each channel in turn drifts from the frame-start colour, not from what a colour scheme
// left in it for drawing; the other channels keep still.
TEST_P(DriftTest, DriftsFromTheFrameStartAndReflects) {
    // Written into the live values, so a result built on them instead of the start colour would
    // show.
    constexpr float kOverwritten = 128;
    constexpr float kStill = 60;
    const DriftCase& c = GetParam();
    for (const Channel& channel : kChannels) {
        RenderState state;
        FrameStartColor start;
        for (const Channel& other : kChannels) {
            state.*other.value = kOverwritten;
            start.*other.start = kStill;
        }
        state.color_rate = c.rate;
        state.*channel.drift = c.drift;
        start.*channel.start = c.start;
        // The tested channel becomes start + drift × rate; for example, Rises gives 100 + 0.25 ×
        // 0.5 = 100.125.
        drift_color(state, start);
        for (const Channel& other : kChannels) {
            if (&other == &channel) continue;
            // A channel left without a drift must come out at its start of 60, with no trace of
            // the 128.
            EXPECT_EQ(state.*other.value, kStill);
            EXPECT_EQ(state.*other.drift, 0);
        }
        EXPECT_EQ(state.*channel.value, c.want_channel);
        EXPECT_EQ(state.*channel.drift, c.want_drift);
    }
}

// Landing exactly on 255 or 0 keeps the drift's sign. FastRatePastTheTop reaches 250 + 27.945593 =
// 277.945593 before it is held at 255.
INSTANTIATE_TEST_SUITE_P(
    Channels, DriftTest,
    ::testing::Values(DriftCase{"Rises", 100, 0.25f, 0.5f, 100.125f, 0.25f},
                      DriftCase{"Falls", 100, -0.5f, 0.25f, 99.875f, -0.5f},
                      // Clamped, unlike the endpoints, and the drift turns.
                      DriftCase{"PastTheTop", 254.9f, 0.3f, 1, 255, -0.3f},
                      DriftCase{"PastTheBottom", 0.2f, -0.3f, 1, 0, 0.3f},
                      DriftCase{"OnTheTop", 254.5f, 0.5f, 1, 255, 0.5f},
                      DriftCase{"OnTheBottom", 0.5f, -0.5f, 1, 0, -0.5f},
                      DriftCase{"FastRateFromTheBottom", 0, 0.5f, 55.891186f, 27.945593f, 0.5f},
                      DriftCase{"FastRatePastTheTop", 250, 0.5f, 55.891186f, 255, -0.5f}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace corvane
