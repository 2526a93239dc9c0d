#include "settings/automatic_change.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <variant>
#include <vector>

#include "settings/settings_print.h"

namespace corvane {
namespace {

using testing::is_sane;

// Hands out the given draws in order and counts how many were taken.
class ScriptedRandom {
public:
    explicit ScriptedRandom(std::vector<float> draws) : draws_(std::move(draws)) {}
    float next() {
        if (used_ == draws_.size()) {
            ADD_FAILURE() << "more than the " << draws_.size() << " scripted draws taken";
            return 0.99f;
        }
        return draws_[used_++];
    }
    std::size_t used() const { return used_; }

private:
    std::vector<float> draws_;
    std::size_t used_ = 0;
};

constexpr float kFires = 0.0f;
constexpr float kTriggerOdds = 0.0001f;
constexpr float kMiss = 0.99f;

float just_below(float x) {
    return std::nextafter(x, 0.0f);
}

// The trials in the order they are tried, with the strict threshold of each.
struct Trial {
    float threshold;
    AutoChangeOutcome outcome;
};
const Trial kTrials[] = {
    {0.1f, DrawStyle::Lines},
    {0.1111f, DrawStyle::Boxes},
    {0.125f, DrawStyle::Crosshatch},
    {0.1429f, DrawStyle::Webs},
    {0.1667f, ColorScheme::MillionsOfColors},
    {0.2f, ColorScheme::OldSchool},
    {0.25f, ColorScheme::WebSafe},
    {0.33f, ColorScheme::Corvane},
    {0.5f, ColorScheme::Starburst},
};

// Boxes and Red and Gold, as the original dialog held them; Red and Gold is never chosen,
// so every scheme outcome shows.
Settings settings_with(bool automatic_change) {
    return {.style = DrawStyle::Boxes,
            .scheme = ColorScheme::RedAndGold,
            .automatic_change = automatic_change};
}

TEST(AutomaticChange, DoesNotFireWithOneDrawPerFrame) {
    struct Case {
        const char* what;
        bool automatic_change;
        float trigger;
    };
    // A grey check box reads as off (dialog_binding_test.cpp).
    const Case cases[] = {
        {"off", false, kFires},
        {"a trigger exactly at the odds fails", true, kTriggerOdds},
        {"a common frame", true, 0.5f},
        {"the highest draw", true, just_below(1.0f)},
    };
    for (const Case& c : cases) {
        Settings settings = settings_with(c.automatic_change);
        const Settings before = settings;
        ScriptedRandom random({c.trigger});
        EXPECT_FALSE(automatic_change(settings, random)) << c.what;
        EXPECT_EQ(random.used(), 1u) << c.what;
        EXPECT_EQ(settings, before) << c.what;
    }
}

// Trial k is reached through trials whose draws sit exactly on their thresholds (and so
// fail), and succeeds with a draw just below its own.
TEST(AutomaticChange, EachTrialIsStrictAndChangesOnlyItsGroup) {
    for (std::size_t k = 0; k < std::size(kTrials); ++k) {
        std::vector<float> draws = {just_below(kTriggerOdds)};
        for (std::size_t j = 0; j < k; ++j) draws.push_back(kTrials[j].threshold);
        draws.push_back(just_below(kTrials[k].threshold));

        Settings settings = settings_with(true);
        Settings want = settings;
        if (const auto* style = std::get_if<DrawStyle>(&kTrials[k].outcome))
            want.style = *style;
        else
            want.scheme = std::get<ColorScheme>(kTrials[k].outcome);

        ScriptedRandom random(draws);
        EXPECT_FALSE(automatic_change(settings, random)) << "trial " << k + 1;
        EXPECT_EQ(random.used(), k + 2) << "trial " << k + 1;
        EXPECT_EQ(settings, want) << "trial " << k + 1;
    }
}

// The program's tables give the same trials, in the same order.
TEST(AutomaticChange, TrialsComeFromTheOptionTables) {
    ASSERT_EQ(kAutoChangeTrials.size(), std::size(kTrials));
    for (std::size_t k = 0; k < std::size(kTrials); ++k) {
        EXPECT_EQ(kAutoChangeTrials[k].threshold, kTrials[k].threshold) << "trial " << k + 1;
        EXPECT_EQ(kAutoChangeTrials[k].outcome, kTrials[k].outcome) << "trial " << k + 1;
    }
    EXPECT_EQ(kAutoChangeFallback, AutoChangeOutcome{ColorScheme::BlackAndWhite});
}

TEST(AutomaticChange, TenthOutcomeSelectsBlackAndWhiteAndAsksToSave) {
    struct Case {
        const char* what;
        ColorScheme scheme_before;
        std::vector<float> trials;
    };
    const Case cases[] = {
        {"every trial exactly at its threshold",
         ColorScheme::RedAndGold,
         {0.1f, 0.1111f, 0.125f, 0.1429f, 0.1667f, 0.2f, 0.25f, 0.33f, 0.5f}},
        {"every trial missing widely",
         ColorScheme::RedAndGold,
         {kMiss, kMiss, kMiss, kMiss, kMiss, kMiss, kMiss, kMiss, kMiss}},
        {"already Black & White: still saved",
         ColorScheme::BlackAndWhite,
         {kMiss, kMiss, kMiss, kMiss, kMiss, kMiss, kMiss, kMiss, kMiss}},
    };
    for (const Case& c : cases) {
        Settings settings = settings_with(true);
        settings.scheme = c.scheme_before;
        Settings want = settings;
        want.scheme = ColorScheme::BlackAndWhite;

        std::vector<float> draws = {kFires};
        draws.insert(draws.end(), c.trials.begin(), c.trials.end());
        ScriptedRandom random(draws);
        EXPECT_TRUE(automatic_change(settings, random)) << c.what;
        EXPECT_EQ(random.used(), 10u) << c.what;
        EXPECT_EQ(settings, want) << c.what;
    }
}

// The program's own generator: a change fires about once in 10,000 frames, a tenth of
// those save, and the settings stay sane throughout.
TEST(AutomaticChange, WithTheProgramsGeneratorFiresRarely) {
    Random random(12345);
    Settings settings = settings_with(true);
    constexpr int kFrames = 1'000'000;
    int changes = 0, saves = 0;
    Settings last = settings;
    for (int frame = 0; frame < kFrames; ++frame) {
        const bool save = automatic_change(settings, random);
        saves += save;
        if (settings != last || save) ++changes;
        last = settings;
    }
    EXPECT_TRUE(is_sane(last)) << last;
    EXPECT_TRUE(last.automatic_change);
    EXPECT_GT(changes, 40);
    EXPECT_LT(changes, 160);
    EXPECT_GE(saves, 1);
    EXPECT_LT(saves, 30);
}

}  // namespace
}  // namespace corvane
