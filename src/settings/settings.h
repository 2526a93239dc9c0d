#pragma once

// The program's settings as one value. The screensaver form owns the live copy: the
// properties dialog shows it and writes each of the user's changes into it at once, the
// settings file's codec reads and writes it, and the render code reads it.

#include "settings/option_tables.h"

namespace corvane {

struct Settings {
    DrawStyle style = DrawStyle::Lines;
    ColorScheme scheme = ColorScheme::MillionsOfColors;
    bool automatic_change = false;
    bool snowflakes = false;
    bool trees = false;
    int density = 50;  // "Color change density", 0..100
    friend bool operator==(const Settings&, const Settings&) = default;
};

}  // namespace corvane
