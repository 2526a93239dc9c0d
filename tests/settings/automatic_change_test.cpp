#include "settings/automatic_change.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <vector>

#include "settings/form2_state.h"

namespace corvane {
namespace {

using testing::Form2ForTest;
using testing::Settings;
using testing::settings_of;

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
    Form2Control option;
};
constexpr Trial kTrials[] = {
    {0.1f, Option1}, {0.1111f, Option2}, {0.125f, Option3}, {0.1429f, Option4}, {0.1667f, Option6},
    {0.2f, Option7}, {0.25f, Option8},   {0.33f, Option9},  {0.5f, Option10},
};
constexpr bool is_style(Form2Control option) {
    return option <= Option5;
}

// Boxes and Red and Gold: neither can be chosen, so every outcome shows.
struct Dialog {
    Dialog(int check1) {
        form().select(Option2);
        form().select(Option14);
        form().set_value(Check1, check1);
    }
    Form& form() { return dialog.form(); }
    Form2ForTest dialog;
};

TEST(AutomaticChange, DoesNotFireWithOneDrawPerFrame) {
    struct Case {
        const char* what;
        int check1;
        float trigger;
    };
    const Case cases[] = {
        {"unticked", 0, kFires},
        {"grey counts as unticked", 2, kFires},
        {"a trigger exactly at the odds fails", 1, kTriggerOdds},
        {"a common frame", 1, 0.5f},
        {"the highest draw", 1, just_below(1.0f)},
    };
    for (const Case& c : cases) {
        Dialog dialog(c.check1);
        const Settings before = settings_of(dialog.form());
        ScriptedRandom random({c.trigger});
        EXPECT_FALSE(automatic_change(dialog.form(), random)) << c.what;
        EXPECT_EQ(random.used(), 1u) << c.what;
        EXPECT_EQ(settings_of(dialog.form()), before) << c.what;
    }
}

// Trial k is reached through trials whose draws sit exactly on their thresholds (and so
// fail), and succeeds with a draw just below its own.
TEST(AutomaticChange, EachTrialIsStrictAndChangesOnlyItsGroup) {
    for (std::size_t k = 0; k < std::size(kTrials); ++k) {
        std::vector<float> draws = {just_below(kTriggerOdds)};
        for (std::size_t j = 0; j < k; ++j) draws.push_back(kTrials[j].threshold);
        draws.push_back(just_below(kTrials[k].threshold));

        Dialog dialog(1);
        Settings want = settings_of(dialog.form());
        (is_style(kTrials[k].option) ? want.styles : want.schemes) = {kTrials[k].option};

        ScriptedRandom random(draws);
        EXPECT_FALSE(automatic_change(dialog.form(), random)) << "trial " << k + 1;
        EXPECT_EQ(random.used(), k + 2) << "trial " << k + 1;
        EXPECT_EQ(settings_of(dialog.form()), want) << "trial " << k + 1;
    }
}

TEST(AutomaticChange, TenthOutcomeSelectsBlackAndWhiteAndAsksToSave) {
    struct Case {
        const char* what;
        Form2Control scheme_before;
        std::vector<float> trials;
    };
    const Case cases[] = {
        {"every trial exactly at its threshold",
         Option14,
         {0.1f, 0.1111f, 0.125f, 0.1429f, 0.1667f, 0.2f, 0.25f, 0.33f, 0.5f}},
        {"every trial missing widely",
         Option14,
         {kMiss, kMiss, kMiss, kMiss, kMiss, kMiss, kMiss, kMiss, kMiss}},
        {"already Black & White: still saved",
         Option11,
         {kMiss, kMiss, kMiss, kMiss, kMiss, kMiss, kMiss, kMiss, kMiss}},
    };
    for (const Case& c : cases) {
        Dialog dialog(1);
        dialog.form().select(c.scheme_before);
        Settings want = settings_of(dialog.form());
        want.schemes = {Option11};

        std::vector<float> draws = {kFires};
        draws.insert(draws.end(), c.trials.begin(), c.trials.end());
        ScriptedRandom random(draws);
        EXPECT_TRUE(automatic_change(dialog.form(), random)) << c.what;
        EXPECT_EQ(random.used(), 10u) << c.what;
        EXPECT_EQ(settings_of(dialog.form()), want) << c.what;
    }
}

// The program's own generator: a change fires about once in 10,000 frames, a tenth of
// those save, and the dialog stays sane throughout.
TEST(AutomaticChange, WithTheProgramsGeneratorFiresRarely) {
    Random random(12345);
    Dialog dialog(1);
    constexpr int kFrames = 1'000'000;
    int changes = 0, saves = 0;
    Settings last = settings_of(dialog.form());
    for (int frame = 0; frame < kFrames; ++frame) {
        const bool save = automatic_change(dialog.form(), random);
        saves += save;
        const Settings now = settings_of(dialog.form());
        if (now != last || save) ++changes;
        last = now;
    }
    EXPECT_TRUE(is_sane(last)) << last;
    EXPECT_GT(changes, 40);
    EXPECT_LT(changes, 160);
    EXPECT_GE(saves, 1);
    EXPECT_LT(saves, 30);
}

}  // namespace
}  // namespace corvane
