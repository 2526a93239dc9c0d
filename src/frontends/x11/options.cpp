/*
 * Parses corvane's command line against one table of flags: the window flags, then the settings'
 * options from the shared option list, then corvane's others and the X toolkit ones. Each flag's
 * apply writes into Options and says whether its value is acceptable. parse_command_line walks
 * argv, looks each name up, takes the next argument as the value when the flag allows one, then
 * applies the pace and the XSCREENSAVER_WINDOW and CORVANE_TODAY variables. usage lists the
 * settings' lines from the same option list the table is built from.
 */
#include "frontends/x11/options.h"

#include <functional>
#include <string_view>
#include <vector>

#include "port/option_values.h"
#include "settings/command_options.h"

namespace corvane::x11 {

std::string usage() {
    return "usage: corvane [options]\n"
           "Corvane Vuzi on X11: a line bounces, mirrored four ways, and never fades.\n"
           "Draws into --window-id ID, else $XSCREENSAVER_WINDOW, else the root window with\n"
           "--root, else a window of its own (--window). In its own window any key but Space\n"
           "and F1, a mouse button or a diagonal movement ends it.\n"
           "\n" +
           usage_line("--window-id ID", "draw into this window (decimal or 0x hex)") +
           usage_line("--root", "draw on the root window") +
           usage_line("--window", "draw in a window of its own, 1280x720 (the default)") +
           options_usage(kLinuxProgramOptions) +
           usage_line("--fps", "show the frame rate in the lower left corner") +
           usage_line("--help", "this text") + "X toolkit options, as every hack takes them:\n" +
           usage_line("--display NAME", "the X display to draw on ($DISPLAY)") +
           usage_line("--sync", "wait for the server after every request (debugging)") +
           "  --visual V, --mono, --install, --noinstall, --pair, --geometry G, --fg COLOR,\n" +
           usage_line("--bg COLOR", "taken and ignored: corvane draws on TrueColor displays only");
}

namespace {

// "0x1f" and "0X1F" are read in base 16 after the prefix, "31" in base 10, all within the bounds 1
// and 0xFFFFFFFF passed here.
bool parse_window_id(std::string_view text, std::uint32_t& id) {
    if (text.starts_with("0x") || text.starts_with("0X"))
        return parse_number(text.substr(2), id, 1u, 0xFFFFFFFFu, 16);
    return parse_number(text, id, 1u, 0xFFFFFFFFu);
}

// One row per flag: corvane's own, or one of the settings' from the one option table. A
// flag with an empty `allows` takes no value.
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

// command_option is dereferenced unchecked, so every name in kLinuxProgramOptions must be in the
// option table; the lambda keeps a reference to that option for as long as the flag exists. A
// switch gets an empty allows so the parser takes no value for it.
Flag settings_flag(std::string_view name) {
    const CommandOption& option = *command_option(name);
    const bool takes_value = option.kind == CommandOption::Kind::Value;
    return {option.name, takes_value ? option.allows : std::string{},
            [&option](std::string_view v, Options& o) { return option.apply(v, o); }};
}

std::vector<Flag> make_flags() {
    std::vector<Flag> table = {
        {"window-id", "a window id, decimal or 0x hex",
         [](std::string_view v, Options& o) {
             o.target = Target::WindowId;
             return parse_window_id(v, o.window_id);
         }},
        {"root", "",
         [](std::string_view, Options& o) {
             // Replaces only the default, so --window-id wins over --root in either order.
             if (o.target == Target::OwnWindow) o.target = Target::Root;
             return true;
         }},
        {"window", "", [](std::string_view, Options&) { return true; }},
    };
    // The settings' flags between the window's and corvane's others.
    for (const std::string_view name : kLinuxProgramOptions) table.push_back(settings_flag(name));
    const std::vector<Flag> others = {
        {"fps", "", [](std::string_view, Options& o) { return o.show_fps = true; }},
        {"help", "", [](std::string_view, Options&) { return true; }},
        {"display", "an X display name such as :0",
         [](std::string_view v, Options& o) {
             o.display_name = v;
             // An empty display name is rejected rather than left to mean $DISPLAY.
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
    };
    // The table's order is the order all_flags lists the options in error messages.
    table.insert(table.end(), others.begin(), others.end());
    return table;
}

// Built once on first use and kept for the rest of the program.
const std::vector<Flag>& flags() {
    static const std::vector<Flag> table = make_flags();
    return table;
}

// For example "--window-id, --root, --window, ..." in the table's order.
std::string all_flags() {
    std::string list;
    for (const Flag& flag : flags())
        list += (list.empty() ? "--" : ", --") + std::string(flag.name);
    return list;
}

}  // namespace

ParsedCommandLine parse_command_line(int argc, const char* const* argv,
                                     const Environment& environment) {
    Options options;
    bool window_id_given = false;
    // Starts at 1 to skip the program's name.
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        std::string_view name = arg;
        // "--root" and "-root" both become "root"; an argument with no dash is rejected at once.
        if (name.starts_with("--"))
            name.remove_prefix(2);
        else if (name.starts_with("-"))
            name.remove_prefix(1);
        else
            return BadCommandLine{"unexpected " + quoted_text(arg) + "; options: " + all_flags()};

        // A linear search; were a name in the table twice, the later row would be used.
        const Flag* flag = nullptr;
        for (const Flag& f : flags())
            if (f.name == name) flag = &f;
        if (!flag)
            return BadCommandLine{"unknown option " + quoted_text(arg) +
                                  "; options: " + all_flags()};
        // Returns at once, so arguments after --help are never checked.
        if (name == "help") return ShowHelp{};

        std::string_view value;
        // The next argument is taken as the value even when it starts with a dash, so "--display
        // --sync" names a display "--sync".
        if (!flag->allows.empty()) {
            if (i + 1 >= argc)
                return BadCommandLine{"--" + std::string(name) + " needs a value: " + flag->allows};
            value = argv[++i];
        }
        if (!flag->apply(value, options))
            return BadCommandLine{"--" + std::string(name) + ": " + quoted_text(value) +
                                  " is not " + flag->allows};
        // Remembered so that XSCREENSAVER_WINDOW does not replace a window given on the command
        // line.
        if (name == "window-id") window_id_given = true;
    }
    settle_pace(options);

    // An empty value counts as unset, the same as a null pointer.
    const auto given = [](const char* value) { return value && *value ? value : nullptr; };
    const char* screensaver_window = given(environment.screensaver_window);
    // Hosted whenever either source names a window, even when --window-id is the one taken.
    options.hosted = screensaver_window != nullptr || window_id_given;
    if (screensaver_window && !window_id_given) {
        // Read like --window-id, for example "0x1e00005"; a value that does not parse ends the
        // parse rather than being ignored.
        if (!parse_window_id(screensaver_window, options.window_id))
            return BadCommandLine{"XSCREENSAVER_WINDOW: " + quoted_text(screensaver_window) +
                                  " is not a window id, decimal or 0x hex"};
        options.target = Target::WindowId;
    }
    // For example "12-24" stands for today's date, as the message says; anything that does not
    // parse as MM-DD ends the parse with BadCommandLine.
    if (const char* today = given(environment.today)) {
        CalendarDate date;
        if (!parse_month_day(today, date))
            return BadCommandLine{"CORVANE_TODAY: " + quoted_text(today) +
                                  " is not a date MM-DD, such as 12-24"};
        options.today = date;
    }
    return options;
}

}  // namespace corvane::x11
