// The snowfall and the trees on their own: where flakes start, how they fall, sway and
// wrap, that they give back the picture beneath them, and where a tree lands.
#include "render/holiday_extras.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "common/image.h"
#include "common/random.h"
#include "render/holiday_pictures.h"

namespace corvane {
namespace {

constexpr std::int16_t kAllFlakes = kSnowflakeCount - 1;
constexpr int kFormWidth = 200;
constexpr ColorRef kWhite = 0xFFFFFF;

Image filled(int width, int height, ColorRef color) {
    Image image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) image.set_pixel(x, y, color);
    return image;
}

int differing_pixels(const Image& a, const Image& b) {
    if (a.width() != b.width() || a.height() != b.height()) return -1;
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) n += a.at(x, y) != b.at(x, y);
    return n;
}

// True when `random` has drawn exactly as many numbers as `mirror`.
bool in_step(Random random, Random mirror) {
    for (int i = 0; i < 4; ++i)
        if (random.next() != mirror.next()) return false;
    return true;
}

// A form exactly one flake high puts every flake's top at 0 (−r × 0), so falls and
// wraps can be counted in whole pixels.
Image flake_high_form() {
    return Image(kFormWidth, kSnowflakeSide);
}

TEST(SnowfallSetUpTest, MakesFlakesOnceAndPlacesThemAnewAtEverySetUp) {
    Random random(3), mirror(3);
    Snowfall snow;
    snow.set_up(kAllFlakes, random, flake_high_form());
    ASSERT_EQ(snow.flakes().size(), static_cast<std::size_t>(kSnowflakeCount));
    for (const Snowflake& flake : snow.flakes()) {
        EXPECT_EQ(flake.left, mirror.next() * static_cast<float>(kFormWidth - kSnowflakeSide));
        mirror.next();
        EXPECT_EQ(flake.top, 0.0f);
        EXPECT_EQ(differing_pixels(flake.background, snowflake_picture()), 0)
            << "a store starts with the flake's picture";
    }

    // One fall over a white form fills the stores with what the flakes now cover.
    Image form = filled(kFormWidth, kSnowflakeSide, kWhite);
    snow.fall(kAllFlakes, random, form);
    std::vector<Image> stores;
    for (const Snowflake& flake : snow.flakes()) {
        stores.push_back(flake.background);
        ASSERT_NE(differing_pixels(flake.background, snowflake_picture()), 0);
    }

    constexpr int kHeight = 100;
    snow.set_up(kAllFlakes, random, Image(kFormWidth, kHeight));
    ASSERT_EQ(snow.flakes().size(), static_cast<std::size_t>(kSnowflakeCount));
    for (std::size_t i = 0; i < snow.flakes().size(); ++i) {
        const Snowflake& flake = snow.flakes()[i];
        const float r1 = mirror.next(), r2 = mirror.next();
        EXPECT_EQ(flake.left, r1 * static_cast<float>(kFormWidth - kSnowflakeSide)) << i;
        EXPECT_EQ(flake.top, -r2 * static_cast<float>(kHeight - kSnowflakeSide)) << i;
        EXPECT_EQ(differing_pixels(flake.background, stores[i]), 0) << "flake " << i << " kept";
    }
    EXPECT_TRUE(in_step(random, mirror));
}

// Each step moves every flake one pixel down and sideways by 0.5 × sin(Top / 100), with
// the new Top: about 0.005 pixel just below the top edge, 0.5 near Top = 157, and to the
// left once Top / 100 has passed π.
TEST(SnowfallTest, FallsOnePixelAndSwaysInASlowWave) {
    constexpr int kSteps = 400;
    Random random(5), mirror(5);
    Snowfall snow;
    snow.set_up(kAllFlakes, random, flake_high_form());
    for (int i = 0; i < 2 * kSnowflakeCount; ++i) mirror.next();
    Image form(kFormWidth, 2 * kSteps);

    for (int step = 1; step <= kSteps; ++step) {
        std::vector<float> lefts;
        for (const Snowflake& flake : snow.flakes()) lefts.push_back(flake.left);
        snow.fall(kAllFlakes, random, form);
        const double sway = 0.5 * std::sin(step / 100.0);
        for (std::size_t i = 0; i < lefts.size(); ++i) {
            const Snowflake& flake = snow.flakes()[i];
            ASSERT_EQ(flake.top, static_cast<float>(step)) << "flake " << i;
            ASSERT_NEAR(flake.left - lefts[i], sway, 1e-4) << "flake " << i << ", step " << step;
            if (step == 1) {
                EXPECT_NEAR(flake.left - lefts[i], 0.005, 1e-4);
            }
        }
    }
    EXPECT_TRUE(in_step(random, mirror)) << "no flake wrapped, so nothing was drawn";
}

// A flake whose top lands exactly on the form's height stays; one step later it is past
// the bottom and comes back above the top, with two fresh draws in flake order.
TEST(SnowfallTest, WrapsOnlyOnceATopHasPassedTheBottom) {
    constexpr int kHeight = 40;
    Random random(7), mirror(7);
    Snowfall snow;
    snow.set_up(kAllFlakes, random, flake_high_form());
    for (int i = 0; i < 2 * kSnowflakeCount; ++i) mirror.next();
    Image form(kFormWidth, kHeight);

    for (int step = 1; step <= kHeight; ++step) snow.fall(kAllFlakes, random, form);
    for (const Snowflake& flake : snow.flakes()) EXPECT_EQ(flake.top, static_cast<float>(kHeight));
    EXPECT_TRUE(in_step(random, mirror));

    snow.fall(kAllFlakes, random, form);
    for (std::size_t i = 0; i < snow.flakes().size(); ++i) {
        const float r1 = mirror.next(), r2 = mirror.next();
        EXPECT_EQ(snow.flakes()[i].left, r1 * static_cast<float>(kFormWidth - kSnowflakeSide)) << i;
        EXPECT_EQ(snow.flakes()[i].top, -r2 * static_cast<float>(kHeight - kSnowflakeSide)) << i;
    }
    EXPECT_TRUE(in_step(random, mirror));
}

// A picture with no plain areas and no white, so that a flake ORed into it shows.
Image pattern(int width, int height) {
    Image image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.set_pixel(
                x, y, rgb((x * 37 + y * 11) & 0x7F, (x * 5 ^ y * 13) & 0xFF, (x + 3 * y) & 0xFF));
    return image;
}

// The flake must start wholly above the form: with a top of −r × 64, r of 0.6 or more
// puts it at −38 or higher up.
std::uint64_t seed_for_a_top_draw_of_at_least(float r) {
    for (std::uint64_t seed = 1;; ++seed) {
        Random probe(seed);
        probe.next();
        if (probe.next() >= r) return seed;
    }
}

int pixel(float position) {
    return static_cast<int>(std::nearbyint(position));
}

// One flake falls over a pattern from wholly above the form to the bottom edge. After
// every step the form is the pattern with just the flake ORed in where it stands.
TEST(SnowfallTest, GivesBackThePictureBeneathAsItMovesOn) {
    constexpr int kWidth = 64;
    constexpr int kHeight = 96;
    constexpr std::int16_t kOneFlake = 0;
    Random random(seed_for_a_top_draw_of_at_least(0.6f));
    Snowfall snow;
    snow.set_up(kOneFlake, random, Image(kWidth, kHeight));
    ASSERT_LE(snow.flakes()[0].top, -kSnowflakeSide - 1.0f);

    const Image picture = pattern(kWidth, kHeight);
    Image form = picture;
    const Image& flake_picture = snowflake_picture();
    int steps = 0;
    while (snow.flakes()[0].top + 1.0f <= kHeight) {  // the next step does not wrap
        snow.fall(kOneFlake, random, form);
        ++steps;
        const Snowflake& flake = snow.flakes()[0];
        Image want = picture;
        blit(want, pixel(flake.left), pixel(flake.top), flake_picture, 0, 0, kSnowflakeSide,
             kSnowflakeSide, BlitOp::Or);
        ASSERT_EQ(differing_pixels(form, want), 0)
            << "step " << steps << ", flake at " << flake.left << ", " << flake.top;
    }
    EXPECT_GE(steps, kHeight + kSnowflakeSide) << "it crossed the whole form";
}

// The tree replaces what was there (a copy, not an OR) at the floor of its two draws.
TEST(StampTreeTest, CopiesTheTreeToTheFloorOfItsTwoDraws) {
    const struct {
        int width, height;
    } forms[] = {{160, 120}, {640, 480}, {kTreeWidth, kTreeHeight}};
    constexpr std::uint64_t kSeeds = 20;
    const Image& tree = tree_picture();
    for (const auto& size : forms) {
        for (std::uint64_t seed = 1; seed <= kSeeds; ++seed) {
            Random random(seed), mirror(seed);
            Image form = filled(size.width, size.height, kWhite);
            stamp_tree(random, form);

            const float x = std::floor(mirror.next() * static_cast<float>(size.width - kTreeWidth));
            const float y =
                std::floor(mirror.next() * static_cast<float>(size.height - kTreeHeight));
            Image want = filled(size.width, size.height, kWhite);
            blit(want, static_cast<int>(x), static_cast<int>(y), tree, 0, 0, kTreeWidth,
                 kTreeHeight, BlitOp::Copy);
            EXPECT_EQ(differing_pixels(form, want), 0)
                << size.width << "x" << size.height << ", seed " << seed << ": tree at " << x
                << ", " << y;
            EXPECT_TRUE(in_step(random, mirror));
        }
    }
}

}  // namespace
}  // namespace corvane
