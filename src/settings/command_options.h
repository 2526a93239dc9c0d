#pragma once

// The options of the programs that take their settings from outside: the command lines of
// corvane-sim and of the Linux programs, and the page's address. One table says each
// option's name, the values it allows and what it sets; each front end reads its own
// syntax (dashes, a query's parameters), keeps its own options (a window, a display),
// looks the rest up here and says what went wrong in its own words.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "port/window_layer.h"
#include "settings/settings.h"

namespace corvane {

struct CommandOptions {
    Settings settings{};
    std::optional<std::int32_t> seed{};  // seconds since midnight at the first frame
    std::optional<long> frames{};        // a still: draw this many, then hold the picture
    bool speed_given = false;            // settings.speed was chosen, not left as it was
    friend bool operator==(const CommandOptions&, const CommandOptions&) = default;
};

struct CommandOption {
    // A switch turns a setting on. On a command line it stands alone; in an address it may
    // also say on or off (switch_values()).
    enum class Kind { Switch, Value };
    std::string_view name;
    Kind kind;
    std::string allows;  // what a message says the option allows
    bool (*apply)(std::string_view value, CommandOptions& options);
    // The usage's words: the value's name ("N"; none for a switch) and what the option
    // does, its default in brackets. The speed has none: each program that takes it by
    // that name says in its own words which speeds it keeps.
    std::string_view value_name = {};
    std::string does = {};
};

// Every option, in the order usages and messages list them. The speed goes by two names:
// --max-fps on the Linux programs' command lines (as every hack's), speed in the address
// and on corvane-sim's, which also takes the word unlimited.
std::span<const CommandOption> command_options();

// The options the Linux programs (corvane, and any other that runs as a screensaver on a
// Linux desktop) take as flags, in the order their messages list them.
inline constexpr std::array<std::string_view, 9> kLinuxProgramOptions = {
    "style", "scheme",  "density", "auto-change", "snowflakes",
    "trees", "max-fps", "seed",    "frames"};

// The usage lines of these options, in this order, as the programs' --help lists them:
// the flag and its value's name from the third column, what it does from kUsageColumn's,
// wrapped within kUsageWidth columns.
std::string options_usage(std::span<const std::string_view> names);
// A usage line of a program's own option, in the same columns.
std::string usage_line(std::string_view flag, std::string_view does);
inline constexpr std::size_t kUsageColumn = 24;
inline constexpr std::size_t kUsageWidth = 80;

// The option of that name; nullptr for any other.
const CommandOption* command_option(std::string_view name);

// The values a switch takes in an address.
std::string_view switch_values();

// Once every option is read: a still for which no speed was given is drawn as fast as the
// machine allows.
void settle_pace(CommandOptions& options);

// "MM-DD", a day that the calendar has (29 February included), as CORVANE_TODAY gives it.
bool parse_month_day(std::string_view text, CalendarDate& date);

// Text from outside (an argument, a parameter, a variable) as a message shows it on one
// line: in quotes, with line breaks, other control characters, quotes, backslashes and
// bytes beyond ASCII escaped, and cut after its first kQuotedLength bytes.
std::string quoted_text(std::string_view text);
inline constexpr std::size_t kQuotedLength = 40;

}  // namespace corvane
