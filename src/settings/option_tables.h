#pragma once

// The draw styles and colour schemes, one row each: the dialog's option button (whose
// caption the design table holds), the code the settings file packs it into, its name in
// the options (settings/command_options.h), and how the automatic change treats it.
// Everything that knows a style or a scheme reads it here.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "settings/form2_design.h"
#include "settings/settings.h"

namespace corvane {

// How the automatic change treats an option. Trials are tried in table order, draw styles
// first, each with a fresh draw that must fall strictly below its threshold; the fallback
// is taken without a draw once every trial has failed.
struct AutoChangeChance {
    enum class Kind { Never, Trial, Fallback };
    Kind kind = Kind::Never;
    float threshold = 0;  // trials only
};
inline constexpr AutoChangeChance kNeverChosen = {};
inline constexpr AutoChangeChance kChosenWhenAllTrialsFail = {AutoChangeChance::Kind::Fallback};
constexpr AutoChangeChance tried_below(float threshold) {
    return {AutoChangeChance::Kind::Trial, threshold};
}

struct DrawStyleRow {
    DrawStyle style;
    Form2Control option;                 // in the "Draw Style" frame
    std::int32_t file_code;              // kNotStored: the file keeps no trace of it
    std::string_view command_line_name;  // --style of corvane-sim and corvane; empty: none
    AutoChangeChance auto_change;
};
inline constexpr std::int32_t kNotStored = 0;

// In the order the options are read: the first selected style is the one drawn.
inline constexpr std::array<DrawStyleRow, 5> kDrawStyles = {{
    {DrawStyle::Lines, Option1, 21, "lines", tried_below(0.1f)},
    {DrawStyle::Boxes, Option2, 29, "boxes", tried_below(0.1111f)},
    {DrawStyle::Crosshatch, Option3, 56, "crosshatch", tried_below(0.125f)},
    {DrawStyle::Webs, Option4, 71, "webs", tried_below(0.1429f)},
    // Hidden in the dialog; never drawn, stored or chosen.
    {DrawStyle::Ellipses, Option5, kNotStored, "", kNeverChosen},
}};

struct ColorSchemeRow {
    ColorScheme scheme;
    Form2Control option;  // in the "Colors" frame
    // XORed into the settings file's first number. A scheme code XOR any style code
    // changes only its low seven bits; the reader takes, from the last row up, the first
    // scheme whose threshold the number passes.
    std::int32_t file_code;
    std::int32_t file_threshold;
    std::string_view command_line_name;  // --scheme of corvane-sim and corvane
    AutoChangeChance auto_change;
};

// In the order of the option buttons' designer names.
inline constexpr std::array<ColorSchemeRow, 12> kColorSchemes = {{
    {ColorScheme::MillionsOfColors, Option6, 0x1024, 0x0916, "millions", tried_below(0.1667f)},
    {ColorScheme::OldSchool, Option7, 0x2537, 0x2356, "old-school", tried_below(0.2f)},
    {ColorScheme::WebSafe, Option8, 0x2816, 0x2613, "web-safe", tried_below(0.25f)},
    {ColorScheme::Corvane, Option9, 0x3553, 0x3072, "corvane", tried_below(0.33f)},
    {ColorScheme::Starburst, Option10, 0x4046, 0x3811, "starburst", tried_below(0.5f)},
    {ColorScheme::BlackAndWhite, Option11, 0x5132, 0x4F04, "black-and-white",
     kChosenWhenAllTrialsFail},
    // Hidden in the dialog: only a settings file selects them.
    {ColorScheme::HolidayTraditional, Option12, 0x5461, 0x5381, "holiday-traditional",
     kNeverChosen},
    {ColorScheme::HolidayContemporary, Option13, 0x5889, 0x5779, "holiday-contemporary",
     kNeverChosen},
    {ColorScheme::RedAndGold, Option14, 0x6046, 0x5997, "red-and-gold", kNeverChosen},
    {ColorScheme::TheBlues, Option15, 0x7132, 0x6F04, "the-blues", kNeverChosen},
    {ColorScheme::Underwater, Option16, 0x7461, 0x7381, "underwater", kNeverChosen},
    {ColorScheme::Greens, Option17, 0x7889, 0x7779, "greens", kNeverChosen},
}};

// What the row's option button says, as the dialog's design writes it.
template <class Row>
std::string_view caption_of(const Row& row) {
    return kForm2Design.controls[row.option].caption;
}

constexpr const DrawStyleRow& row_of(DrawStyle style) {
    return kDrawStyles[static_cast<std::size_t>(style)];
}
constexpr const ColorSchemeRow& row_of(ColorScheme scheme) {
    return kColorSchemes[static_cast<std::size_t>(scheme)];
}

namespace option_tables {

template <class Rows, class Id>
constexpr bool rows_follow_their_ids(const Rows& rows, Id Rows::value_type::*id) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (static_cast<std::size_t>(rows[i].*id) != i) return false;
    }
    return true;
}

template <class Rows>
constexpr bool command_line_names_are_unique(const Rows& rows) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
        for (std::size_t j = i + 1; j < rows.size(); ++j) {
            if (!rows[i].command_line_name.empty() &&
                rows[i].command_line_name == rows[j].command_line_name)
                return false;
        }
    }
    return true;
}

constexpr auto count_kind(AutoChangeChance::Kind kind) {
    const auto is = [kind](const auto& row) { return row.auto_change.kind == kind; };
    return std::ranges::count_if(kDrawStyles, is) + std::ranges::count_if(kColorSchemes, is);
}

template <class Rows, class Id>
constexpr bool row_named(std::string_view name, const Rows& rows, Id Rows::value_type::*id,
                         Id& value) {
    for (const auto& row : rows) {
        if (!row.command_line_name.empty() && row.command_line_name == name) {
            value = row.*id;
            return true;
        }
    }
    return false;
}

}  // namespace option_tables

// A style or a scheme by its command-line name; false, and nothing changed, for any other.
constexpr bool style_named(std::string_view name, DrawStyle& style) {
    return option_tables::row_named(name, kDrawStyles, &DrawStyleRow::style, style);
}
constexpr bool scheme_named(std::string_view name, ColorScheme& scheme) {
    return option_tables::row_named(name, kColorSchemes, &ColorSchemeRow::scheme, scheme);
}

// row_of() looks a row up by its id.
static_assert(option_tables::rows_follow_their_ids(kDrawStyles, &DrawStyleRow::style));
static_assert(option_tables::rows_follow_their_ids(kColorSchemes, &ColorSchemeRow::scheme));
static_assert(option_tables::command_line_names_are_unique(kDrawStyles));
static_assert(option_tables::command_line_names_are_unique(kColorSchemes));
// The automatic change ends in exactly one outcome when every trial fails.
static_assert(option_tables::count_kind(AutoChangeChance::Kind::Fallback) == 1);

}  // namespace corvane
