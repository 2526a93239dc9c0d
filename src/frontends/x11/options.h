#pragma once

// The command line of corvane, the X11 program: where it draws and the settings it draws
// with. XScreenSaver's settings program writes these flags from corvane.xml.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "port/window_layer.h"
#include "settings/command_options.h"

namespace corvane::x11 {

enum class Target { OwnWindow, Root, WindowId };

// The settings, --seed and --frames from the one option table (--max-fps is the speed),
// and corvane's own.
struct Options : CommandOptions {
    Target target = Target::OwnWindow;
    std::uint32_t window_id = 0;  // with Target::WindowId
    bool show_fps = false;        // the frame-rate overlay in the lower left corner
    std::string display_name;     // --display; empty: $DISPLAY
    bool synchronous = false;     // -sync: every request waits for the server
    // Started by a screensaver program: it names the window to draw in (XSCREENSAVER_WINDOW
    // or --window-id), and it chooses the priority (priority.h).
    bool hosted = false;
    std::optional<CalendarDate> today;  // CORVANE_TODAY: the date taken for today
};

// The environment variables corvane reads, nullptr when unset; an empty value counts as
// unset, as a screensaver program may leave one behind.
struct Environment {
    // XSCREENSAVER_WINDOW: the daemon's window, taken unless --window-id names another.
    const char* screensaver_window = nullptr;
    // CORVANE_TODAY: "MM-DD" stands for today's date (a test hook: the holiday extras).
    const char* today = nullptr;
};

struct ShowHelp {};
struct BadCommandLine {
    std::string message;  // one line, naming the flag and what it allows
};
using ParsedCommandLine = std::variant<Options, ShowHelp, BadCommandLine>;

// Flags take one dash or two (-root, --root, -window-id ID). The X toolkit options that
// every hack accepts are taken too: --display and -sync are honoured, the others (visual,
// colour map, geometry and colours) mean nothing on the TrueColor displays corvane draws
// on and are ignored.
ParsedCommandLine parse_command_line(int argc, const char* const* argv,
                                     const Environment& environment);

// The --help text.
std::string usage();

}  // namespace corvane::x11
