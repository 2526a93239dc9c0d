#pragma once

#include <algorithm>
#include <array>
#include <concepts>
#include <cstddef>
#include <variant>

#include "common/random.h"
#include "settings/option_tables.h"
#include "settings/settings.h"

namespace corvane {

// Anything that draws uniform numbers in [0, 1) the way the program's generator does.
template <class Source>
concept RandomSource = requires(Source& source) {
    { source.next() } -> std::same_as<float>;
};

// A change fires when the frame's first draw falls below this (about once in 10,000
// frames while the automatic change is on).
inline constexpr float kAutoChangeOdds = 0.0001f;

// An outcome sets the draw style or the colour scheme, and leaves the other as it is.
using AutoChangeOutcome = std::variant<DrawStyle, ColorScheme>;

inline void choose(Settings& settings, const AutoChangeOutcome& outcome) {
    if (const auto* style = std::get_if<DrawStyle>(&outcome))
        settings.style = *style;
    else
        settings.scheme = std::get<ColorScheme>(outcome);
}

// The candidates, tried in order (the draw styles, then the colour schemes), each with
// a fresh draw that must fall strictly below its threshold. The thresholds make the ten
// outcomes (these nine and the fallback) about equally likely.
struct AutoChangeTrial {
    float threshold;
    AutoChangeOutcome outcome;
};

namespace auto_change_tables {

constexpr std::size_t kTrialCount =
    static_cast<std::size_t>(option_tables::count_kind(AutoChangeChance::Kind::Trial));

constexpr std::array<AutoChangeTrial, kTrialCount> trials() {
    std::array<AutoChangeTrial, kTrialCount> trials{};
    std::size_t n = 0;
    for (const DrawStyleRow& row : kDrawStyles) {
        if (row.auto_change.kind == AutoChangeChance::Kind::Trial)
            trials[n++] = {row.auto_change.threshold, row.style};
    }
    for (const ColorSchemeRow& row : kColorSchemes) {
        if (row.auto_change.kind == AutoChangeChance::Kind::Trial)
            trials[n++] = {row.auto_change.threshold, row.scheme};
    }
    return trials;
}

constexpr AutoChangeOutcome fallback() {
    AutoChangeOutcome outcome;
    for (const DrawStyleRow& row : kDrawStyles) {
        if (row.auto_change.kind == AutoChangeChance::Kind::Fallback)
            outcome = AutoChangeOutcome(row.style);
    }
    for (const ColorSchemeRow& row : kColorSchemes) {
        if (row.auto_change.kind == AutoChangeChance::Kind::Fallback)
            outcome = AutoChangeOutcome(row.scheme);
    }
    return outcome;
}

}  // namespace auto_change_tables

inline constexpr std::array<AutoChangeTrial, auto_change_tables::kTrialCount> kAutoChangeTrials =
    auto_change_tables::trials();
// Taken without a draw when every trial fails; the only outcome that is saved.
inline constexpr AutoChangeOutcome kAutoChangeFallback = auto_change_tables::fallback();

// The per-frame step of the automatic settings change. It draws once every frame, on or
// off, so the random sequence does not depend on the setting. Returns true when the
// caller must save the settings (the fallback outcome); the other outcomes change the
// live settings only.
template <RandomSource Source>
bool automatic_change(Settings& settings, Source& random) {
    const float trigger = random.next();
    if (!(trigger < kAutoChangeOdds && settings.automatic_change)) return false;

    for (const AutoChangeTrial& trial : kAutoChangeTrials) {
        if (random.next() < trial.threshold) {
            choose(settings, trial.outcome);
            return false;
        }
    }
    choose(settings, kAutoChangeFallback);
    return true;
}

// The render loop's generator is compiled once, in automatic_change.cpp.
extern template bool automatic_change<Random>(Settings& settings, Random& random);

}  // namespace corvane
