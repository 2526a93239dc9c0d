/*
 * Holds the command-line option table and the tools built on it. Each row gives an option's name,
 * its kind, the values it accepts, a parser that writes into CommandOptions, and its usage text.
 * Lookup, the usage listing and the pacing rule all read this one table, which is built once, on
 * first use. Helpers for month-day dates and for quoting text in messages sit alongside.
 */
#include "settings/command_options.h"

#include <algorithm>
#include <array>
#include <vector>

#include "port/option_values.h"
#include "settings/option_tables.h"

namespace corvane {

namespace {

constexpr int kLeastDensity = 0;
constexpr int kMostDensity = 100;
constexpr std::int32_t kMostSeed = 2147483647;
constexpr long kMostFrames = 1000000000L;
constexpr int kMostFramesPerSecond = 1000000;

constexpr std::string_view kSwitchValues = "nothing, or one of 1, true, yes, on, 0, false, no, off";

bool parse_switch(std::string_view value, bool& on) {
    // An empty value counts as on, so a bare --snowflakes turns it on; "return on = true" sets the
    // flag and reports success at once.
    for (std::string_view yes : {"", "1", "true", "yes", "on"})
        if (value == yes) return on = true;
    for (std::string_view no : {"0", "false", "no", "off"})
        if (value == no) {
            on = false;
            return true;
        }
    // Any other value fails and leaves the flag as it was.
    return false;
}

// Frames per second, 0 for as fast as the machine allows.
bool parse_speed(std::string_view value, CommandOptions& options) {
    int speed = 0;
    if (!parse_number(value, speed, 0, kMostFramesPerSecond)) return false;
    // A speed of 0 becomes kUnlimitedSpeed; speed_given records an explicit pace so settle_pace
    // leaves it alone.
    options.settings.speed = speed == 0 ? kUnlimitedSpeed : speed;
    options.speed_given = true;
    return true;
}

// "a, b or c": the rows' names, as a usage lists them.
template <class Rows>
std::string names_of(const Rows& rows) {
    // Rows without a command-line name are left out; three names give "a, b or c", two give "a or
    // b", one gives just the name.
    std::vector<std::string_view> names;
    for (const auto& row : rows)
        if (!row.command_line_name.empty()) names.push_back(row.command_line_name);
    std::string list;
    for (std::size_t i = 0; i < names.size(); ++i)
        list += std::string(i == 0                  ? ""
                            : i + 1 == names.size() ? " or "
                                                    : ", ") +
                std::string(names[i]);
    return list;
}

const std::array<CommandOption, 10>& table() {
    using K = CommandOption::Kind;
    // A default-constructed Settings supplies the defaults shown in parentheses in the usage text.
    static const Settings defaults;
    // Built on the first call only; command_options and command_option both return these rows in
    // this order.
    static const std::array<CommandOption, 10> rows = {{
        {"style", K::Value, list_of(kDrawStyles),
         [](std::string_view v, CommandOptions& o) { return style_named(v, o.settings.style); },
         "NAME",
         names_of(kDrawStyles) + " (" + std::string(row_of(defaults.style).command_line_name) +
             ")"},
        {"scheme", K::Value, list_of(kColorSchemes),
         [](std::string_view v, CommandOptions& o) { return scheme_named(v, o.settings.scheme); },
         "NAME",
         names_of(kColorSchemes) + " (" + std::string(row_of(defaults.scheme).command_line_name) +
             ")"},
        {"density", K::Value,
         "a whole number from " + std::to_string(kLeastDensity) + " to " +
             std::to_string(kMostDensity),
         [](std::string_view v, CommandOptions& o) {
             return parse_number(v, o.settings.density, kLeastDensity, kMostDensity);
         },
         "N",
         "colour change density, " + std::to_string(kLeastDensity) + " to " +
             std::to_string(kMostDensity) + " (" + std::to_string(defaults.density) + ")"},
        {"auto-change",
         K::Switch,
         std::string(kSwitchValues),
         [](std::string_view v, CommandOptions& o) {
             return parse_switch(v, o.settings.automatic_change);
         },
         {},
         "now and then change the style or scheme by itself"},
        {"snowflakes",
         K::Switch,
         std::string(kSwitchValues),
         [](std::string_view v, CommandOptions& o) {
             return parse_switch(v, o.settings.snowflakes);
         },
         {},
         "falling snowflakes, 1 to 25 December"},
        {"trees",
         K::Switch,
         std::string(kSwitchValues),
         [](std::string_view v, CommandOptions& o) { return parse_switch(v, o.settings.trees); },
         {},
         "evergreen trees, 1 to 25 December"},
        {"speed", K::Value,
         "a whole number of frames per second from 0 (unlimited) to " +
             std::to_string(kMostFramesPerSecond) + ", or unlimited",
         [](std::string_view v, CommandOptions& o) {
             // "unlimited" reads as 0. This row has no value name and no description, so
             // options_usage leaves it out and --max-fps, which shares the parser, describes the
             // pace.
             return parse_speed(v == "unlimited" ? "0" : v, o);
         }},
        {"max-fps", K::Value,
         "a whole number from 0 (unlimited) to " + std::to_string(kMostFramesPerSecond),
         parse_speed, "N",
         "N frames per second; 0 is unlimited (" + std::to_string(defaults.speed) +
             ", the classic pace; with --frames, unlimited)"},
        {"seed", K::Value, "a whole number from 0 to " + std::to_string(kMostSeed),
         [](std::string_view v, CommandOptions& o) {
             std::int32_t seed = 0;
             // Seeds outside 0 to 2147483647 fail and leave the seed unset.
             if (!parse_number(v, seed, 0, kMostSeed)) return false;
             o.seed = seed;
             return true;
         },
         "N",
         "start as at N seconds after midnight, one millisecond later each frame: the same "
         "seed gives the same picture"},
        {"frames", K::Value, "a whole number from 1 to " + std::to_string(kMostFrames),
         [](std::string_view v, CommandOptions& o) {
             long frames = 0;
             // At least one frame; 0 or a negative count is rejected.
             if (!parse_number(v, frames, 1L, kMostFrames)) return false;
             o.frames = frames;
             return true;
         },
         "N", "draw N frames, then keep showing the picture"},
    }};
    return rows;
}

}  // namespace

std::span<const CommandOption> command_options() {
    return table();
}

const CommandOption* command_option(std::string_view name) {
    // The first row with that exact name wins; an unknown name gives nullptr.
    for (const CommandOption& option : table())
        if (option.name == name) return &option;
    return nullptr;
}

std::string usage_line(std::string_view flag, std::string_view does) {
    // The words, wrapped: a line ends before the word that would pass the last column.
    std::vector<std::string> lines(1);
    for (std::size_t start = 0; start < does.size();) {
        // The last word has no space after it, so the word ends at the end of the text.
        const std::size_t space = std::min(does.find(' ', start), does.size());
        const std::string_view word = does.substr(start, space - start);
        // A word fits when the column, the line so far, one space and the word stay within
        // kUsageWidth; the first word of a line always goes in, even when it is too long.
        if (!lines.back().empty() &&
            kUsageColumn + lines.back().size() + 1 + word.size() > kUsageWidth)
            lines.emplace_back();
        if (!lines.back().empty()) lines.back() += ' ';
        lines.back() += word;
        start = space + 1;
    }
    std::string text;
    std::string lead(2, ' ');
    lead += flag;
    for (const std::string& line : lines) {
        // The first line pads "  --flag" to kUsageColumn but always keeps at least one space after
        // the flag, so a flag past the column pushes its text right; later lines pad an empty lead
        // to the column.
        lead.resize(std::max(lead.size() + 1, kUsageColumn), ' ');
        text += lead + line + "\n";
        lead.clear();
    }
    return text;
}

std::string options_usage(std::span<const std::string_view> names) {
    std::string usage;
    for (const std::string_view name : names) {
        const CommandOption* option = command_option(name);
        // Unknown names and options without a description are skipped.
        if (!option || option->does.empty()) continue;
        const std::string flag = "--" + std::string(name) +
                                 (option->value_name.empty() ? "" : " ") +
                                 std::string(option->value_name);
        usage += usage_line(flag, option->does);
    }
    return usage;
}

std::string_view switch_values() {
    return kSwitchValues;
}

void settle_pace(CommandOptions& options) {
    // Must run after all options are parsed: with --frames and no explicit pace, frames run as
    // fast as the machine allows.
    if (options.frames && !options.speed_given) options.settings.speed = kUnlimitedSpeed;
}

bool parse_month_day(std::string_view text, CalendarDate& date) {
    // February has 29 days because no year is given, so 2-29 is accepted.
    constexpr std::array<int, 12> kDaysIn = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const std::size_t dash = text.find('-');
    if (dash == std::string_view::npos) return false;
    CalendarDate parsed;
    // The month is checked first, so the index into kDaysIn is always 0 to 11.
    if (!parse_number(text.substr(0, dash), parsed.month, 1, 12)) return false;
    if (!parse_number(text.substr(dash + 1), parsed.day, 1, kDaysIn[parsed.month - 1]))
        return false;
    // The date changes only when both parts parse.
    date = parsed;
    return true;
}

std::string quoted_text(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string line = "'";
    // Only the first kQuotedLength bytes are shown.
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
    // A cut text ends with its full length in bytes, so the reader knows how much was left out.
    if (text.size() > kQuotedLength) line += "... (" + std::to_string(text.size()) + " bytes)";
    return line;
}

}  // namespace corvane
