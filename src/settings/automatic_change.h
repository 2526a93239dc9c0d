#pragma once

#include <algorithm>
#include <array>
#include <concepts>
#include <cstddef>

#include "common/random.h"
#include "platform/forms.h"
#include "settings/form2_design.h"
#include "settings/form2_settings.h"
#include "settings/option_tables.h"

namespace corvane {

// Anything that draws uniform numbers in [0, 1) the way the program's generator does.
template <class Source>
concept RandomSource = requires(Source& source) {
    { source.next() } -> std::same_as<float>;
};

// A change fires when the frame's first draw falls below this (about once in 10,000
// frames while automatic change is ticked).
inline constexpr float kAutoChangeOdds = 0.0001f;

// The candidates, tried in order (the draw styles, then the colour schemes), each with
// a fresh draw that must fall strictly below its threshold. The thresholds make the ten
// outcomes (these nine and the fallback) about equally likely.
struct AutoChangeTrial {
    float threshold;
    Form2Control option;
};

namespace auto_change_tables {

constexpr std::size_t kTrialCount =
    static_cast<std::size_t>(option_tables::count_kind(AutoChangeChance::Kind::Trial));

constexpr std::array<AutoChangeTrial, kTrialCount> trials() {
    std::array<AutoChangeTrial, kTrialCount> trials{};
    std::size_t n = 0;
    const auto add = [&](const auto& row) {
        if (row.auto_change.kind == AutoChangeChance::Kind::Trial)
            trials[n++] = {row.auto_change.threshold, row.option};
    };
    std::ranges::for_each(kDrawStyles, add);
    std::ranges::for_each(kColorSchemes, add);
    return trials;
}

constexpr Form2Control fallback() {
    Form2Control option = kForm2ControlCount;
    const auto take = [&](const auto& row) {
        if (row.auto_change.kind == AutoChangeChance::Kind::Fallback) option = row.option;
    };
    std::ranges::for_each(kDrawStyles, take);
    std::ranges::for_each(kColorSchemes, take);
    return option;
}

}  // namespace auto_change_tables

inline constexpr std::array<AutoChangeTrial, auto_change_tables::kTrialCount> kAutoChangeTrials =
    auto_change_tables::trials();
// Taken without a draw when every trial fails; the only outcome that is saved.
inline constexpr Form2Control kAutoChangeFallback = auto_change_tables::fallback();

// The per-frame step of the automatic settings change. It draws once every frame,
// ticked or not, so the random sequence does not depend on the check box. Selecting an
// option touches only its own group. Returns true when the caller must save the
// settings (the fallback outcome); the other outcomes change the live settings only.
template <RandomSource Source>
bool automatic_change(Form& form2, Source& random) {
    const float trigger = random.next();
    const bool ticked = automatic_change_ticked(form2);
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
