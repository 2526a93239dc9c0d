#include "frontends/wayland/options.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

namespace corvane::wayland {

const char* const kUsage =
    "usage: corvane-wayland [options]\n"
    "Corvane Vuzi on Wayland: a line bounces, mirrored four ways, and never fades.\n"
    "Covers every output with a surface of the layer shell (a full-screen window where the\n"
    "compositor has none), each output with its own pattern. Any key but Space and F1, a\n"
    "mouse button or a diagonal movement ends it; so do SIGTERM, SIGINT and SIGHUP.\n"
    "\n"
    "  --background          a wallpaper: on the background layer, input does not end it\n"
    "  --style NAME          lines, boxes, crosshatch or webs (lines)\n"
    "  --scheme NAME         millions, old-school, web-safe, corvane, starburst,\n"
    "                        black-and-white, holiday-traditional, holiday-contemporary,\n"
    "                        red-and-gold, the-blues, underwater or greens (millions)\n"
    "  --density N           colour change density, 0 to 100 (50)\n"
    "  --auto-change         now and then change the style or scheme by itself\n"
    "  --snowflakes          falling snowflakes, 1 to 25 December\n"
    "  --trees               evergreen trees, 1 to 25 December\n"
    "  --max-fps N           N frames per second; 0 is unlimited (1000, the classic pace;\n"
    "                        with --frames, unlimited)\n"
    "  --seed N              start as at N seconds after midnight, one millisecond later\n"
    "                        each frame: the same seed gives the same picture\n"
    "  --frames N            draw N frames, then keep showing the picture\n"
    "  --fps                 draw the frame rate in the lower left corner\n"
    "  --help                this text\n";

namespace {

// corvane's options that name an X window, display or visual.
constexpr std::array<std::string_view, 13> kOnlyX = {
    "window-id", "root",      "window", "display",  "sync", "visual", "mono",
    "install",   "noinstall", "pair",   "geometry", "fg",   "bg"};
// corvane's options that take a value.
constexpr std::array<std::string_view, 6> kWithValue = {"style",   "scheme", "density",
                                                        "max-fps", "seed",   "frames"};

std::string_view flag_name(std::string_view arg) {
    if (arg.starts_with("--")) return arg.substr(2);
    if (arg.starts_with("-")) return arg.substr(1);
    return {};
}

}  // namespace

ParsedCommandLine parse_command_line(int argc, const char* const* argv, const char* today) {
    Options options;
    std::vector<const char*> rest = {argc > 0 ? argv[0] : "corvane-wayland"};
    for (int i = 1; i < argc; ++i) {
        const std::string_view name = flag_name(argv[i]);
        if (name == "background") {
            options.background = true;
            continue;
        }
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
    auto parsed = x11::parse_command_line(static_cast<int>(rest.size()), rest.data(),
                                          {.screensaver_window = nullptr, .today = today});
    if (auto* common = std::get_if<x11::Options>(&parsed)) {
        options.common = std::move(*common);
        return options;
    }
    if (std::holds_alternative<ShowHelp>(parsed)) return ShowHelp{};
    return std::get<BadCommandLine>(parsed);
}

}  // namespace corvane::wayland
