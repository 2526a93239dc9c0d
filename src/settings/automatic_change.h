#pragma once

#include <array>
#include <concepts>

#include "common/random.h"
#include "platform/forms.h"
#include "settings/form2_design.h"

namespace corvane {

// Anything that draws uniform numbers in [0, 1) the way the program's generator does.
template <class Source>
concept RandomSource = requires(Source& source) {
    { source.next() } -> std::same_as<float>;
};

// A change fires when the frame's first draw falls below this (about once in 10,000
// frames while automatic change is ticked).
inline constexpr float kAutoChangeOdds = 0.0001f;

// The candidates, tried in order, each with a fresh draw that must fall strictly below
// its threshold. The thresholds make the ten outcomes (these nine and the fallback)
// about equally likely.
struct AutoChangeTrial {
    float threshold;
    Form2Control option;
};
inline constexpr std::array<AutoChangeTrial, 9> kAutoChangeTrials = {{
    {0.1f, Option1},     // Lines
    {0.1111f, Option2},  // Boxes
    {0.125f, Option3},   // Crosshatch
    {0.1429f, Option4},  // Webs
    {0.1667f, Option6},  // Millions of Colors
    {0.2f, Option7},     // Old School
    {0.25f, Option8},    // Web Safe
    {0.33f, Option9},    // Corvane
    {0.5f, Option10},    // Starburst
}};
// Taken without a draw when every trial fails; the only outcome that is saved.
inline constexpr Form2Control kAutoChangeFallback = Option11;

// The per-frame step of the automatic settings change. It draws once every frame,
// ticked or not, so the random sequence does not depend on the check box. Selecting an
// option touches only its own group. Returns true when the caller must save the
// settings (the fallback outcome); the other outcomes change the live settings only.
template <RandomSource Source>
bool automatic_change(Form& form2, Source& random) {
    const float trigger = random.next();
    const bool ticked = form2.value(Check1) == 1;  // grey (2) is not ticked
    if (!(trigger < kAutoChangeOdds && ticked)) return false;

    for (const AutoChangeTrial& trial : kAutoChangeTrials) {
        if (random.next() < trial.threshold) {
            form2.select(trial.option);
            return false;
        }
    }
    form2.select(kAutoChangeFallback);
    return true;
}

// The render loop's generator is compiled once, in automatic_change.cpp.
extern template bool automatic_change<Random>(Form& form2, Random& random);

}  // namespace corvane
