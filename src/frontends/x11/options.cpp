#include "frontends/x11/options.h"

#include <array>
#include <charconv>
#include <functional>
#include <string_view>

#include "port/option_values.h"
#include "settings/option_tables.h"
#include "settings/settings.h"

namespace corvane::x11 {

const char* const kUsage =
    "usage: corvane [options]\n"
    "Corvane Vuzi on X11: a line bounces, mirrored four ways, and never fades.\n"
    "Draws into --window-id ID, else $XSCREENSAVER_WINDOW, else the root window with --root,\n"
    "else a window of its own (--window). In its own window any key but Space and F1, a\n"
    "mouse button or a diagonal movement ends it.\n"
    "\n"
    "  --window-id ID        draw into this window (decimal or 0x hex)\n"
    "  --root                draw on the root window\n"
    "  --window              draw in a window of its own, 1280x720 (the default)\n"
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
    "  --fps                 show the frame rate in the lower left corner\n"
    "  --help                this text\n"
    "X toolkit options, as every hack takes them:\n"
    "  --display NAME        the X display to draw on ($DISPLAY)\n"
    "  --sync                wait for the server after every request (debugging)\n"
    "  --visual V, --mono, --install, --noinstall, --pair, --geometry G, --fg COLOR,\n"
    "  --bg COLOR            taken and ignored: corvane draws on TrueColor displays only\n";

namespace {

constexpr long kMostFrames = 1000000000L;
constexpr int kMostFramesPerSecond = 1000000;

// "MM-DD", a day that the calendar has (29 February included).
bool parse_date(std::string_view text, CalendarDate& date) {
    constexpr std::array<int, 12> kDaysIn = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const std::size_t dash = text.find('-');
    if (dash == std::string_view::npos) return false;
    CalendarDate parsed;
    if (!parse_number(text.substr(0, dash), parsed.month, 1, 12)) return false;
    if (!parse_number(text.substr(dash + 1), parsed.day, 1, kDaysIn[parsed.month - 1]))
        return false;
    date = parsed;
    return true;
}

bool parse_window_id(std::string_view text, std::uint32_t& id) {
    if (text.starts_with("0x") || text.starts_with("0X"))
        return parse_number(text.substr(2), id, 1u, 0xFFFFFFFFu, 16);
    return parse_number(text, id, 1u, 0xFFFFFFFFu);
}

// One row per flag. A flag with an empty `allows` takes no value.
struct Flag {
    std::string_view name;
    std::string allows;
    std::function<bool(std::string_view value, Options& options)> apply;
};

// The X toolkit options that mean nothing here: a visual, a colour map, stereo pairs,
// a geometry and colours are for displays corvane does not draw on.
bool ignored(std::string_view, Options&) {
    return true;
}

const std::array<Flag, 24>& flags() {
    static const std::array<Flag, 24> table = {{
        {"window-id", "a window id, decimal or 0x hex",
         [](std::string_view v, Options& o) {
             o.target = Target::WindowId;
             return parse_window_id(v, o.window_id);
         }},
        {"root", "",
         [](std::string_view, Options& o) {
             if (o.target == Target::OwnWindow) o.target = Target::Root;
             return true;
         }},
        {"window", "", [](std::string_view, Options&) { return true; }},
        {"style", list_of(kDrawStyles),
         [](std::string_view v, Options& o) { return style_named(v, o.settings.style); }},
        {"scheme", list_of(kColorSchemes),
         [](std::string_view v, Options& o) { return scheme_named(v, o.settings.scheme); }},
        {"density", "a whole number from 0 to 100",
         [](std::string_view v, Options& o) {
             return parse_number(v, o.settings.density, 0, 100);
         }},
        {"auto-change", "",
         [](std::string_view, Options& o) { return o.settings.automatic_change = true; }},
        {"snowflakes", "",
         [](std::string_view, Options& o) { return o.settings.snowflakes = true; }},
        {"trees", "", [](std::string_view, Options& o) { return o.settings.trees = true; }},
        {"max-fps", "a whole number from 0 (unlimited) to 1000000",
         [](std::string_view v, Options& o) {
             int fps = 0;
             if (!parse_number(v, fps, 0, kMostFramesPerSecond)) return false;
             o.max_fps = fps;
             return true;
         }},
        {"seed", "a whole number from 0 to 2147483647",
         [](std::string_view v, Options& o) {
             std::int32_t seed = 0;
             if (!parse_number(v, seed, 0, 2147483647)) return false;
             o.seed = seed;
             return true;
         }},
        {"frames", "a whole number from 1 to 1000000000",
         [](std::string_view v, Options& o) {
             long frames = 0;
             if (!parse_number(v, frames, 1L, kMostFrames)) return false;
             o.frames = frames;
             return true;
         }},
        {"fps", "", [](std::string_view, Options& o) { return o.show_fps = true; }},
        {"help", "", [](std::string_view, Options&) { return true; }},
        {"display", "an X display name such as :0",
         [](std::string_view v, Options& o) {
             o.display_name = v;
             return !v.empty();
         }},
        {"sync", "", [](std::string_view, Options& o) { return o.synchronous = true; }},
        {"visual", "a visual: a class name, default or an id", ignored},
        {"mono", "", ignored},
        {"install", "", ignored},
        {"noinstall", "", ignored},
        {"pair", "", ignored},
        {"geometry", "a geometry such as 640x480+0+0", ignored},
        {"fg", "a colour", ignored},
        {"bg", "a colour", ignored},
    }};
    return table;
}

std::string all_flags() {
    std::string list;
    for (const Flag& flag : flags())
        list += (list.empty() ? "--" : ", --") + std::string(flag.name);
    return list;
}

}  // namespace

std::string quoted(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string line = "'";
    for (const char c : text.substr(0, kQuotedLength)) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\\' || c == '\'') {
            line += '\\';
            line += c;
        } else if (c == '\n') {
            line += "\\n";
        } else if (c == '\t') {
            line += "\\t";
        } else if (byte < 0x20 || byte >= 0x7f) {
            line += "\\x";
            line += kHex[byte >> 4];
            line += kHex[byte & 0xf];
        } else {
            line += c;
        }
    }
    line += "'";
    if (text.size() > kQuotedLength) line += "... (" + std::to_string(text.size()) + " bytes)";
    return line;
}

int frames_per_second(const Options& options) {
    if (options.max_fps) return *options.max_fps;
    return options.frames ? kUnlimitedSpeed : kClassicSpeed;
}

ParsedCommandLine parse_command_line(int argc, const char* const* argv,
                                     const Environment& environment) {
    Options options;
    bool window_id_given = false;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        std::string_view name = arg;
        if (name.starts_with("--"))
            name.remove_prefix(2);
        else if (name.starts_with("-"))
            name.remove_prefix(1);
        else
            return BadCommandLine{"unexpected " + quoted(arg) + "; options: " + all_flags()};

        const Flag* flag = nullptr;
        for (const Flag& f : flags())
            if (f.name == name) flag = &f;
        if (!flag)
            return BadCommandLine{"unknown option " + quoted(arg) + "; options: " + all_flags()};
        if (name == "help") return ShowHelp{};

        std::string_view value;
        if (!flag->allows.empty()) {
            if (i + 1 >= argc)
                return BadCommandLine{"--" + std::string(name) + " needs a value: " + flag->allows};
            value = argv[++i];
        }
        if (!flag->apply(value, options))
            return BadCommandLine{"--" + std::string(name) + ": " + quoted(value) + " is not " +
                                  flag->allows};
        if (name == "window-id") window_id_given = true;
    }

    const auto given = [](const char* value) { return value && *value ? value : nullptr; };
    const char* screensaver_window = given(environment.screensaver_window);
    options.hosted = screensaver_window != nullptr || window_id_given;
    if (screensaver_window && !window_id_given) {
        if (!parse_window_id(screensaver_window, options.window_id))
            return BadCommandLine{"XSCREENSAVER_WINDOW: " + quoted(screensaver_window) +
                                  " is not a window id, decimal or 0x hex"};
        options.target = Target::WindowId;
    }
    if (const char* today = given(environment.today)) {
        CalendarDate date;
        if (!parse_date(today, date))
            return BadCommandLine{"CORVANE_TODAY: " + quoted(today) +
                                  " is not a date MM-DD, such as 12-24"};
        options.today = date;
    }
    return options;
}

}  // namespace corvane::x11
