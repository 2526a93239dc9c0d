#pragma once

// Settings chosen on a command line rather than in the dialog, as corvane-sim and corvane
// take them. They become the text that the dialog's OK would save, so that the program
// reads them by its own rules.

#include <string>
#include <string_view>

#include "settings/option_tables.h"

namespace corvane {

struct ChosenSettings {
    DrawStyle style = DrawStyle::Lines;
    ColorScheme scheme = ColorScheme::MillionsOfColors;
    int density = 50;
    bool automatic_change = false;
    bool snowflakes = false;
    bool trees = false;
};

// A style or a scheme by its command-line name; false, and nothing changed, for any other.
bool style_named(std::string_view name, DrawStyle& style);
bool scheme_named(std::string_view name, ColorScheme& scheme);

// The settings file that the dialog would save for these choices.
std::string settings_file_text(const ChosenSettings& chosen, bool holiday_season);

}  // namespace corvane
