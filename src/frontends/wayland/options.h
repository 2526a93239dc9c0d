#pragma once

// The command line of corvane-wayland: corvane's options (style, scheme, density, the
// extras, --max-fps, --seed, --frames, --fps), read by corvane's own parser, and
// --background. The options that only an X program has (a window to draw into, a display,
// the X toolkit's) are refused.

#include <string>
#include <variant>

#include "frontends/x11/options.h"

namespace corvane::wayland {

struct Options {
    x11::Options common;  // the settings, the seed, the frames, the pace, --fps
    // A wallpaper: the background layer, no keyboard, and input does not end it.
    bool background = false;
};

using x11::BadCommandLine;
using x11::ShowHelp;
using ParsedCommandLine = std::variant<Options, ShowHelp, BadCommandLine>;

// `today` is CORVANE_TODAY ("MM-DD", a test hook for the holiday extras), or nullptr.
ParsedCommandLine parse_command_line(int argc, const char* const* argv, const char* today);

// The --help text.
std::string usage();

}  // namespace corvane::wayland
