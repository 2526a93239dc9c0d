/*
 * Tests apply_color_scheme, which takes a scheme, the frame-start colour and a RenderState. Some
 * schemes overwrite the stored colour and keep the drifts; others flip the signs of the drifts and
 * keep the colour. Each parameterized case loads the state, applies its schemes in order and
 * compares all six fields exactly. Two sweeps bound Web Safe and Starburst over the whole channel
 * range. A last test runs drift_color after each overwrite scheme to show that the colour ends
 * where it would have with no scheme.
 */
#include "render/color_schemes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "render/motion.h"
#include "settings/option_tables.h"

namespace corvane {
namespace {

// One triple serves both for colours and for the three drifts.
struct Rgb {
    float r = 0, g = 0, b = 0;
};

struct SchemeCase {
    std::string name;
    std::vector<ColorScheme> applied;  // in this order, each over what the last stored
    Rgb color;   // the frame-start colour, also the current colour when the stage runs
    Rgb drifts;  // red_drift, green_drift, blue_drift
    Rgb want_color;
    Rgb want_drifts;
    // Makes gtest print a failing parameter by its name alone.
    friend void PrintTo(const SchemeCase& c, std::ostream* os) { *os << c.name; }
};

// The drifts have mixed signs and different sizes, so any change to one of them, including a sign
// flip, fails the drawn cases.
constexpr Rgb kDrifts = {0.1f, -0.2f, 0.3f};

// Overwrite schemes: the colour changes, the drifts do not.
SchemeCase drawn(std::string name, std::vector<ColorScheme> applied, Rgb color, Rgb want) {
    return {std::move(name), std::move(applied), color, kDrifts, want, kDrifts};
}

// Steering schemes: the drifts' signs change, the colour does not.
SchemeCase steered(std::string name, ColorScheme scheme, Rgb color, Rgb drifts, Rgb want) {
    return {std::move(name), {scheme}, color, drifts, color, want};
}

class ColorSchemeTest : public ::testing::TestWithParam<SchemeCase> {};

TEST_P(ColorSchemeTest, ShapesTheColourOrSteersTheDrift) {
    const SchemeCase& c = GetParam();
    RenderState state;
    state.red = c.color.r;
    state.green = c.color.g;
    state.blue = c.color.b;
    state.red_drift = c.drifts.r;
    state.green_drift = c.drifts.g;
    state.blue_drift = c.drifts.b;
    // Every scheme gets the same frame start c.color, not the colour the scheme before it stored.
    // Black and White, by contrast, reads the stored green: after Corvane turns green 100 into 45,
    // it gives 45 in all three channels.
    for (const ColorScheme scheme : c.applied)
        apply_color_scheme(scheme, {c.color.r, c.color.g, c.color.b}, state);

    // These are exact float comparisons, so every wanted value, Starburst's fractions included,
    // must be what single-precision arithmetic produces bit for bit.
    EXPECT_EQ(state.red, c.want_color.r);
    EXPECT_EQ(state.green, c.want_color.g);
    EXPECT_EQ(state.blue, c.want_color.b);
    EXPECT_EQ(state.red_drift, c.want_drifts.r);
    EXPECT_EQ(state.green_drift, c.want_drifts.g);
    EXPECT_EQ(state.blue_drift, c.want_drifts.b);
}

// An empty list and Millions of Colors both keep the colour exactly, down to the 12.5 fraction.
INSTANTIATE_TEST_SUITE_P(
    NoScheme, ColorSchemeTest,
    ::testing::Values(drawn("NoneApplied", {}, {12.5f, 99, 254}, {12.5f, 99, 254}),
                      drawn("MillionsOfColors", {ColorScheme::MillionsOfColors}, {12.5f, 99, 254},
                            {12.5f, 99, 254})),
    [](const auto& info) { return info.param.name; });

// Web Safe rounds each channel to a multiple of 51 with halves going up: 25.4 is under half a
// level and gives 0, 25.5 gives 51, and 127.5 (2.5 levels) gives 153. In the Old School cases, a
// channel at 96 or below becomes 0 and one above 96 becomes 128, or 255 once some channel of the
// colour reaches 193. The Corvane cases hold red 40 and blue 200 and vary only green.
INSTANTIATE_TEST_SUITE_P(
    Overwrite, ColorSchemeTest,
    ::testing::Values(
        drawn("WebSafeHalvesGoUp", {ColorScheme::WebSafe}, {25.4f, 25.5f, 127.5f}, {0, 51, 153}),
        drawn("WebSafeEnds", {ColorScheme::WebSafe}, {255, 0, 76.5f}, {255, 0, 102}),
        drawn("OldSchoolDim", {ColorScheme::OldSchool}, {97, 96, 0}, {128, 0, 0}),
        drawn("OldSchoolBrightBlue", {ColorScheme::OldSchool}, {50, 50, 193}, {0, 0, 255}),
        drawn("OldSchoolThresholdIsStrict", {ColorScheme::OldSchool}, {96, 96, 96}, {0, 0, 0}),
        drawn("OldSchoolBrightWhite", {ColorScheme::OldSchool}, {193, 193, 193}, {255, 255, 255}),
        drawn("OldSchoolBrightRed", {ColorScheme::OldSchool}, {193, 97, 0}, {255, 255, 0}),
        drawn("OldSchoolBrightGreen", {ColorScheme::OldSchool}, {0, 193, 97}, {0, 255, 255}),
        drawn("OldSchoolBrightOnlyAt193", {ColorScheme::OldSchool}, {192, 192, 192},
              {128, 128, 128}),
        drawn("CorvaneBlack", {ColorScheme::Corvane}, {40, 0, 200}, {0, 0, 0}),
        drawn("CorvaneRed", {ColorScheme::Corvane}, {40, 85, 200}, {255, 0, 0}),
        drawn("CorvaneOrange", {ColorScheme::Corvane}, {40, 100, 200}, {255, 45, 0}),
        drawn("CorvaneYellow", {ColorScheme::Corvane}, {40, 170, 200}, {255, 255, 0}),
        drawn("CorvanePaleYellow", {ColorScheme::Corvane}, {40, 200, 200}, {255, 255, 90}),
        drawn("CorvaneWhite", {ColorScheme::Corvane}, {40, 255, 200}, {255, 255, 255}),
        drawn("BlackAndWhite", {ColorScheme::BlackAndWhite}, {10, 100.25f, 200},
              {100.25f, 100.25f, 100.25f}),
        drawn("StarburstAtGreen0", {ColorScheme::Starburst}, {77, 0, 33},
              {128, 21.133184f, 12.519227f}),
        drawn("StarburstAtGreen50", {ColorScheme::Starburst}, {77, 50, 33},
              {234.86682f, 128, 21.133184f}),
        // The angle is a single-precision value, the waves are worked out in double.
        drawn("StarburstAtGreen10", {ColorScheme::Starburst}, {77, 10, 33},
              {153.231003f, 36.8957748f, 4.32135057f}),
        drawn("HolidayContemporaryGreen", {ColorScheme::HolidayContemporary}, {30, 255, 40},
              {0, 255, 0}),
        drawn("HolidayContemporaryRed", {ColorScheme::HolidayContemporary}, {30, 0, 40},
              {255, 0, 0}),
        drawn("HolidayTraditional", {ColorScheme::HolidayTraditional}, {200, 100, 17},
              {200, 150, 75})),
    [](const auto& info) { return info.param.name; });

// The InFamily and Equals cases expect the drifts back untouched, so a tie between channels counts
// as no ordering and flips nothing.
INSTANTIATE_TEST_SUITE_P(Steering, ColorSchemeTest,
                         ::testing::Values(
                             // Line 1 makes VGreen negative, line 2 positive again.
                             steered("RedAndGoldBothLines", ColorScheme::RedAndGold, {10, 20, 30},
                                     {-0.1f, 0.2f, 0.3f}, {0.1f, 0.2f, -0.3f}),
                             steered("RedAndGoldRedBelowGreen", ColorScheme::RedAndGold,
                                     {10, 20, 5}, {-0.1f, 0.2f, 0.3f}, {0.1f, -0.2f, 0.3f}),
                             steered("RedAndGoldDoubleBlueAboveGreen", ColorScheme::RedAndGold,
                                     {30, 20, 15}, {-0.1f, -0.2f, 0.3f}, {-0.1f, 0.2f, -0.3f}),
                             steered("RedAndGoldEqualsDoNotPass", ColorScheme::RedAndGold,
                                     {20, 20, 10}, {-0.1f, 0.2f, 0.3f}, {-0.1f, 0.2f, 0.3f}),
                             // Both lines set VGreen; the second decides.
                             steered("TheBluesBothLines", ColorScheme::TheBlues, {30, 20, 10},
                                     {0.1f, 0.2f, -0.3f}, {-0.1f, 0.2f, 0.3f}),
                             steered("TheBluesBlueBelowGreen", ColorScheme::TheBlues, {5, 20, 10},
                                     {0.1f, 0.2f, -0.3f}, {0.1f, -0.2f, 0.3f}),
                             steered("TheBluesInFamily", ColorScheme::TheBlues, {10, 20, 30},
                                     {0.1f, 0.2f, -0.3f}, {0.1f, 0.2f, -0.3f}),
                             steered("TheBluesEqualsDoNotPass", ColorScheme::TheBlues, {20, 20, 20},
                                     {0.1f, 0.2f, -0.3f}, {0.1f, 0.2f, -0.3f}),
                             // Both lines set VBlue; the second decides.
                             steered("UnderwaterBothLines", ColorScheme::Underwater, {30, 10, 20},
                                     {0.1f, -0.2f, -0.3f}, {-0.1f, 0.2f, -0.3f}),
                             steered("UnderwaterBlueBelowRed", ColorScheme::Underwater,
                                     {30, 40, 20}, {0.1f, -0.2f, -0.3f}, {-0.1f, -0.2f, 0.3f}),
                             steered("UnderwaterInFamily", ColorScheme::Underwater, {10, 30, 20},
                                     {0.1f, -0.2f, -0.3f}, {0.1f, -0.2f, -0.3f}),
                             // Both lines set red_drift; the second decides.
                             steered("GreensBothLines", ColorScheme::Greens, {20, 10, 30},
                                     {0.1f, -0.2f, 0.3f}, {-0.1f, 0.2f, -0.3f}),
                             steered("GreensRedBelowBlue", ColorScheme::Greens, {20, 30, 25},
                                     {-0.1f, -0.2f, 0.3f}, {0.1f, -0.2f, -0.3f}),
                             steered("GreensInFamily", ColorScheme::Greens, {20, 30, 10},
                                     {-0.1f, -0.2f, 0.3f}, {-0.1f, -0.2f, 0.3f})),
                         [](const auto& info) { return info.param.name; });

// The settings hold one scheme at a time; applied one after another with the same frame
// start, each rule sees what the earlier ones stored, and reads the frame start where it
// should.
INSTANTIATE_TEST_SUITE_P(
    OneAfterAnother, ColorSchemeTest,
    ::testing::Values(
        // Old School judges brightness on the frame-start blue 190, not on Web Safe's 204.
        drawn("WebSafeThenOldSchool", {ColorScheme::WebSafe, ColorScheme::OldSchool}, {50, 50, 190},
              {0, 0, 128}),
        // Corvane starts from the frame-start green 100, not Web Safe's 102.
        drawn("WebSafeThenCorvane", {ColorScheme::WebSafe, ColorScheme::Corvane}, {0, 100, 0},
              {255, 45, 0}),
        drawn("CorvaneThenBlackAndWhite", {ColorScheme::Corvane, ColorScheme::BlackAndWhite},
              {0, 100, 0}, {45, 45, 45}),
        drawn("ContemporaryThenTraditional",
              {ColorScheme::HolidayContemporary, ColorScheme::HolidayTraditional}, {200, 100, 50},
              {155, 127.5f, 63.75f}),
        // The Blues steers by the Starburst colour that is drawn, not the stored black.
        SchemeCase{"StarburstThenTheBlues",
                   {ColorScheme::Starburst, ColorScheme::TheBlues},
                   {0, 0, 0},
                   {0.1f, -0.2f, -0.3f},
                   {128, 21.133184f, 12.519227f},
                   {-0.1f, 0.2f, 0.3f}}),
    [](const auto& info) { return info.param.name; });

// Sweeps red from 0 to 255 in steps of 0.125, which a float holds exactly, so the loop ends on 255
// itself. Each result must be a multiple of 51 no more than 25.5 away, which is the nearest of the
// six levels 0 to 255.
TEST(WebSafeTest, EveryChannelTakesTheNearestOfSixLevels) {
    constexpr float kLevel = 51;
    for (float c = 0; c <= 255; c += 0.125f) {
        RenderState state;
        state.red = c;
        apply_color_scheme(ColorScheme::WebSafe, {c, 0, 0}, state);
        SCOPED_TRACE(c);
        EXPECT_EQ(std::fmod(state.red, kLevel), 0);
        EXPECT_LE(std::fabs(state.red - c), kLevel / 2);
    }
}

// Only green is set, since the cases above give the same Starburst result for green 0 whatever red
// and blue are. All 2041 greens must leave every channel within 1 to 255.
TEST(StarburstTest, ChannelsStayWithin1And255) {
    for (float g = 0; g <= 255; g += 0.125f) {
        RenderState state;
        state.green = g;
        apply_color_scheme(ColorScheme::Starburst, {0, g, 0}, state);
        SCOPED_TRACE(g);
        for (const float c : {state.red, state.green, state.blue}) {
            EXPECT_GE(c, 1);
            EXPECT_LE(c, 255);
        }
    }
}

// The overwrite is for the frame's drawing only: once the colour has drifted, the stored
// colour is the frame-start colour moved by one drift step, whatever the scheme drew.
TEST(OverwriteSchemeTest, LeavesNoTraceAfterTheDrift) {
    // Fractional channels, drifts of both signs and a real colour rate make any leftover of an
    // overwrite show up in the drifted colour.
    RenderState before;
    before.red = 100.3f;
    before.green = 200.7f;
    before.blue = 30.2f;
    before.red_drift = 0.4f;
    before.green_drift = -0.3f;
    before.blue_drift = 0.2f;
    before.color_rate = color_rate(50);
    const FrameStartColor start = {before.red, before.green, before.blue};

    // The expected state is the same drift with no scheme applied.
    RenderState want = before;
    drift_color(want, start);

    // Only the overwrite schemes are listed; the steering ones flip drift signs and would change
    // where the drift moves the colour.
    for (const ColorScheme scheme :
         {ColorScheme::MillionsOfColors, ColorScheme::OldSchool, ColorScheme::WebSafe,
          ColorScheme::Corvane, ColorScheme::Starburst, ColorScheme::BlackAndWhite,
          ColorScheme::HolidayTraditional, ColorScheme::HolidayContemporary}) {
        // Labels each pass with the scheme's caption.
        SCOPED_TRACE(caption_of(row_of(scheme)));
        RenderState state = before;
        apply_color_scheme(scheme, start, state);
        // drift_color must move from the frame start, not from the colour the scheme drew, for
        // this state to match want exactly.
        drift_color(state, start);
        EXPECT_EQ(state.red, want.red);
        EXPECT_EQ(state.green, want.green);
        EXPECT_EQ(state.blue, want.blue);
        EXPECT_EQ(state.red_drift, want.red_drift);
        EXPECT_EQ(state.green_drift, want.green_drift);
        EXPECT_EQ(state.blue_drift, want.blue_drift);
    }
}

}  // namespace
}  // namespace corvane
