/*
 * Builds the --help text and reads the command line. --background is taken here, and the options
 * that only an X window or display needs are refused at the first one met. Everything else goes on
 * in order to corvane's X11 parser, whose settings become Options::common. Flags are accepted with
 * one dash or two.
 */
#include "frontends/wayland/options.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

#include "settings/command_options.h"

namespace corvane::wayland {

std::string usage() {
    return "usage: corvane-wayland [options]\n"
           "Corvane Vuzi on Wayland: a line bounces, mirrored four ways, and never fades.\n"
           "Covers every output with a surface of the layer shell (a full-screen window\n"
           "where the compositor has none), each output with its own pattern. Any key but\n"
           "Space and F1, a mouse button or a diagonal movement ends it; so do SIGTERM,\n"
           "SIGINT and SIGHUP.\n"
           "\n" +
           usage_line("--background",
                      "a wallpaper: on the background layer, input does not end it") +
           options_usage(kLinuxProgramOptions) +
           usage_line("--fps", "draw the frame rate in the lower left corner") +
           usage_line("--help", "this text");
}

namespace {

// corvane's options that name an X window, display or visual.
constexpr std::array<std::string_view, 13> kOnlyX = {
    "window-id", "root",      "window", "display",  "sync", "visual", "mono",
    "install",   "noinstall", "pair",   "geometry", "fg",   "bg"};
// corvane's options that take a value.
constexpr std::array<std::string_view, 6> kWithValue = {"style",   "scheme", "density",
                                                        "max-fps", "seed",   "frames"};

// Strips one or two leading dashes, so "-seed" and "--seed" both give "seed"; an argument without
// a dash gives an empty name, which matches no list and is passed on unchanged.
std::string_view flag_name(std::string_view arg) {
    if (arg.starts_with("--")) return arg.substr(2);
    if (arg.starts_with("-")) return arg.substr(1);
    return {};
}

}  // namespace

ParsedCommandLine parse_command_line(int argc, const char* const* argv, const char* today) {
    Options options;
    // The X11 parser expects a program name first; a fixed name is used when argc is 0.
    std::vector<const char*> rest = {argc > 0 ? argv[0] : "corvane-wayland"};
    for (int i = 1; i < argc; ++i) {
        const std::string_view name = flag_name(argv[i]);
        // Consumed here, so the X11 parser never sees it.
        if (name == "background") {
            options.background = true;
            continue;
        }
        // The message always shows two dashes, even when the flag was given with one, as in -root.
        if (std::find(kOnlyX.begin(), kOnlyX.end(), name) != kOnlyX.end())
            return BadCommandLine{"--" + std::string(name) +
                                  " is an X11 option; corvane-wayland covers every output"};
        rest.push_back(argv[i]);
        // A value is passed on with its flag, so that a value such as "--root" is read as
        // the value it is.
        if (i + 1 < argc &&
            std::find(kWithValue.begin(), kWithValue.end(), name) != kWithValue.end())
            rest.push_back(argv[++i]);
    }
    // Parsed with no screensaver window and the given today.
    auto parsed = x11::parse_command_line(static_cast<int>(rest.size()), rest.data(),
                                          {.screensaver_window = nullptr, .today = today});
    if (auto* common = std::get_if<x11::Options>(&parsed)) {
        options.common = std::move(*common);
        return options;
    }
    // Help and a parse error are passed through as the matching alternative of this variant.
    if (std::holds_alternative<ShowHelp>(parsed)) return ShowHelp{};
    return std::get<BadCommandLine>(parsed);
}

}  // namespace corvane::wayland
