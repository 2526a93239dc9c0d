#pragma once

// What corvane's command line and environment must give whatever the input: a refusal is
// one short printable line; accepted options are sane and, written back as a command
// line, read as the same options again.

#include <cstddef>
#include <cstdlib>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "frontends/x11/options.h"
#include "settings/option_tables.h"

namespace corvane::fuzz {

using x11::ParsedCommandLine;

// The longest refusal: the fixed words, the list of every flag and one quoted value of
// at most four bytes of text for each byte it shows.
inline constexpr std::size_t kLongestRefusal = 512;

inline ParsedCommandLine parse(const std::vector<std::string>& args,
                               const x11::Environment& environment) {
    std::vector<const char*> argv = {"corvane"};
    for (const std::string& arg : args) argv.push_back(arg.c_str());
    return x11::parse_command_line(static_cast<int>(argv.size()), argv.data(), environment);
}

inline void check_refusal(const std::string& message) {
    if (message.empty() || message.size() > kLongestRefusal) std::abort();
    for (const char c : message)
        if (c < 0x20 || c > 0x7e) std::abort();
}

inline bool is_day(const CalendarDate& date) {
    constexpr int kDaysIn[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return date.month >= 1 && date.month <= 12 && date.day >= 1 &&
           date.day <= kDaysIn[date.month - 1];
}

// Everything the command line chooses (not what the environment says).
inline bool same_choices(const x11::Options& a, const x11::Options& b) {
    return a.target == b.target && a.window_id == b.window_id && a.settings == b.settings &&
           a.seed == b.seed && a.frames == b.frames && a.show_fps == b.show_fps &&
           a.display_name == b.display_name && a.synchronous == b.synchronous;
}

// The options as a command line of long flags.
inline std::vector<std::string> command_line_of(const x11::Options& o) {
    std::vector<std::string> args;
    switch (o.target) {
        case x11::Target::OwnWindow:
            args = {"--window"};
            break;
        case x11::Target::Root:
            args = {"--root"};
            break;
        case x11::Target::WindowId:
            args = {"--window-id", std::to_string(o.window_id)};
            break;
    }
    const std::string_view style = row_of(o.settings.style).command_line_name;
    const std::string_view scheme = row_of(o.settings.scheme).command_line_name;
    if (style.empty() || scheme.empty()) std::abort();  // a choice no flag can make
    args.insert(args.end(), {"--style", std::string(style), "--scheme", std::string(scheme),
                             "--density", std::to_string(o.settings.density)});
    if (o.settings.automatic_change) args.emplace_back("--auto-change");
    if (o.settings.snowflakes) args.emplace_back("--snowflakes");
    if (o.settings.trees) args.emplace_back("--trees");
    // Always: a still without a speed is unpaced, so the speed is written as it came out.
    args.insert(args.end(), {"--max-fps", std::to_string(o.settings.speed)});
    if (o.seed) args.insert(args.end(), {"--seed", std::to_string(*o.seed)});
    if (o.frames) args.insert(args.end(), {"--frames", std::to_string(*o.frames)});
    if (o.show_fps) args.emplace_back("--fps");
    if (!o.display_name.empty()) args.insert(args.end(), {"--display", o.display_name});
    if (o.synchronous) args.emplace_back("--sync");
    return args;
}

inline void check_options(const x11::Options& o) {
    if (o.settings.density < 0 || o.settings.density > 100) std::abort();
    if ((o.target == x11::Target::WindowId) != (o.window_id != 0)) std::abort();
    if (o.seed && *o.seed < 0) std::abort();
    if (o.frames && *o.frames < 1) std::abort();
    if (o.settings.speed < 0) std::abort();
    if (o.today && !is_day(*o.today)) std::abort();
    const ParsedCommandLine again = parse(command_line_of(o), {});
    const auto* options = std::get_if<x11::Options>(&again);
    if (!options || !same_choices(*options, o)) std::abort();
}

inline void check(const ParsedCommandLine& parsed) {
    if (const auto* refusal = std::get_if<x11::BadCommandLine>(&parsed))
        check_refusal(refusal->message);
    if (const auto* options = std::get_if<x11::Options>(&parsed)) check_options(*options);
}

}  // namespace corvane::fuzz
