// The one option table that corvane-sim, corvane and the page read their settings with: what
// each option takes and sets, what it refuses, the pace of a still, the pace under a request
// for less motion, the date of CORVANE_TODAY and how a message quotes what came from outside.
#include "settings/command_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace corvane {
namespace {

// Looks the option up by name and applies one value to default options. The EXPECT_NE fails the
// test on an unknown name, and the && short-circuit keeps apply from being called on a null
// option. The options come back whether or not apply succeeded, so a refusal can be compared
// against CommandOptions{}.
CommandOptions applied(std::string_view name, std::string_view value, bool& ok) {
    CommandOptions options;
    const CommandOption* option = command_option(name);
    EXPECT_NE(option, nullptr) << name;
    ok = option && option->apply(value, options);
    return options;
}

// Each case holds the whole CommandOptions expected after one option, so a stray field fails the
// comparison too. For example, "speed" with "0" and with "unlimited" both give kUnlimitedSpeed and
// set speed_given, while "trees" "off" leaves the options at their defaults.
TEST(CommandOptions, EachOptionSetsItsValue) {
    const struct {
        const char* name;
        const char* value;
        CommandOptions expected;
    } cases[] = {
        {"style", "webs", {.settings = {.style = DrawStyle::Webs}}},
        {"scheme",
         "holiday-contemporary",
         {.settings = {.scheme = ColorScheme::HolidayContemporary}}},
        {"density", "0", {.settings = {.density = 0}}},
        {"density", "100", {.settings = {.density = 100}}},
        {"auto-change", "", {.settings = {.automatic_change = true}}},
        {"snowflakes", "yes", {.settings = {.snowflakes = true}}},
        {"trees", "on", {.settings = {.trees = true}}},
        {"trees", "off", {}},
        {"speed", "unlimited", {.settings = {.speed = kUnlimitedSpeed}, .speed_given = true}},
        {"speed", "0", {.settings = {.speed = kUnlimitedSpeed}, .speed_given = true}},
        {"speed", "1000000", {.settings = {.speed = 1000000}, .speed_given = true}},
        {"max-fps", "1", {.settings = {.speed = 1}, .speed_given = true}},
        {"max-fps", "1000", {.settings = {.speed = kClassicSpeed}, .speed_given = true}},
        {"seed", "0", {.seed = 0}},
        {"seed", "2147483647", {.seed = 2147483647}},
        {"frames", "1", {.frames = 1L}},
        {"frames", "1000000000", {.frames = 1000000000L}},
    };
    // ok starts false, so a passing EXPECT_TRUE shows that apply itself reported success.
    for (const auto& c : cases) {
        bool ok = false;
        EXPECT_EQ(applied(c.name, c.value, ok), c.expected) << c.name << " " << c.value;
        EXPECT_TRUE(ok) << c.name << " " << c.value;
    }
}

// A refused value changes nothing, and the message's words say what the option allows.
TEST(CommandOptions, EachOptionRefusesWhatItDoesNotAllow) {
    // allows holds only a fragment, which must appear somewhere in the option's own allows text;
    // the message is not compared whole.
    const struct {
        const char* name;
        const char* value;
        const char* allows;
    } cases[] = {
        {"style", "ellipses", "one of lines, boxes, crosshatch, webs"},
        {"style", "", "one of lines"},
        {"scheme", "Greens", "one of millions, old-school, web-safe"},
        {"density", "101", "a whole number from 0 to 100"},
        {"density", "-1", "from 0 to 100"},
        {"density", " 5", "from 0 to 100"},
        {"auto-change", "maybe", "nothing, or one of 1, true, yes, on, 0, false, no, off"},
        {"speed", "1000001", "from 0 (unlimited) to 1000000, or unlimited"},
        {"speed", "Unlimited", "or unlimited"},
        {"max-fps", "unlimited", "a whole number from 0 (unlimited) to 1000000"},
        {"max-fps", "-1", "from 0 (unlimited) to 1000000"},
        {"seed", "2147483648", "a whole number from 0 to 2147483647"},
        {"seed", "-1", "from 0 to 2147483647"},
        {"frames", "0", "a whole number from 1 to 1000000000"},
        {"frames", "1000000001", "from 1 to 1000000000"},
        {"frames", "12abc", "from 1 to 1000000000"},
    };
    for (const auto& c : cases) {
        // ok starts true, so the EXPECT_FALSE shows apply reported the refusal. Comparing with
        // CommandOptions{} shows nothing was half written, as a leading space in " 5" or the
        // trailing letters of "12abc" might otherwise leave.
        bool ok = true;
        EXPECT_EQ(applied(c.name, c.value, ok), CommandOptions{}) << c.name << " " << c.value;
        EXPECT_FALSE(ok) << c.name << " " << c.value;
        EXPECT_NE(command_option(c.name)->allows.find(c.allows), std::string::npos)
            << c.name << ": " << command_option(c.name)->allows;
    }
}

// Switches are gathered in table order and must be exactly these three. Lookup is by exact,
// case-sensitive name: "Style" finds nothing, and every name the Linux programs list must resolve.
TEST(CommandOptions, SwitchesAreTheExtrasAndTheAutomaticChange) {
    std::vector<std::string_view> switches;
    for (const CommandOption& option : command_options())
        if (option.kind == CommandOption::Kind::Switch) switches.push_back(option.name);
    EXPECT_EQ(switches, (std::vector<std::string_view>{"auto-change", "snowflakes", "trees"}));
    EXPECT_EQ(command_option("window-id"), nullptr);
    for (const std::string_view name : kLinuxProgramOptions)
        EXPECT_NE(command_option(name), nullptr) << name;
    EXPECT_EQ(command_option("Style"), nullptr);
}

// Usage lines: the flag from the third column, the words from kUsageColumn's, a word that
// would pass the last column on a line of its own.
TEST(CommandOptions, UsageLinesWrapTheirWordsInTheirColumn) {
    // Padding of kUsageColumn spaces, which is how a wrapped line of words begins.
    const std::string column(kUsageColumn, ' ');
    // In the third case the flag and padding fill kUsageColumn, and the run of a's brings the line
    // to kUsageWidth - 2. Adding " bc" would make it kUsageWidth + 1, so "bc" moves to a new line.
    // In the fourth case the line reaches kUsageWidth - 3, and " b" brings it to kUsageWidth - 1,
    // which still fits.
    const struct {
        std::string_view flag;
        std::string does, expected;
    } cases[] = {
        {"--root", "draw on the root window", "  --root                draw on the root window\n"},
        {"--a-flag-longer-than-its-column", "x", "  --a-flag-longer-than-its-column x\n"},
        {"--n", std::string(kUsageWidth - kUsageColumn - 2, 'a') + " bc",
         "  --n                   " + std::string(kUsageWidth - kUsageColumn - 2, 'a') + "\n" +
             column + "bc\n"},
        {"--n", std::string(kUsageWidth - kUsageColumn - 3, 'a') + " b",
         "  --n                   " + std::string(kUsageWidth - kUsageColumn - 3, 'a') + " b\n"},
    };
    for (const auto& c : cases) EXPECT_EQ(usage_line(c.flag, c.does), c.expected) << c.flag;
}

// The Linux programs' options, each with its value's name and its default, in their order,
// within the usage's width.
TEST(CommandOptions, TheLinuxProgramsUsageListsEveryOptionInOrder) {
    // The usage is split at each newline, and every line must fit within kUsageWidth. A line whose
    // first kUsageColumn characters are blank continues the words and is skipped. The substr drops
    // the two-space indent and the padding: with the flag's last character at index i, the length
    // i - 1 covers indices 2 to i.
    const std::string usage = options_usage(kLinuxProgramOptions);
    std::vector<std::string> flags;
    for (std::size_t start = 0, end; (end = usage.find('\n', start)) != std::string::npos;
         start = end + 1) {
        const std::string line = usage.substr(start, end - start);
        EXPECT_LE(line.size(), kUsageWidth) << line;
        const std::string flag = line.substr(0, kUsageColumn);
        if (flag.find_first_not_of(' ') != std::string::npos)
            flags.push_back(flag.substr(2, flag.find_last_not_of(' ') - 1));
    }
    EXPECT_EQ(flags, (std::vector<std::string>{"--style NAME", "--scheme NAME", "--density N",
                                               "--auto-change", "--snowflakes", "--trees",
                                               "--max-fps N", "--seed N", "--frames N"}));
    // These fragments show the defaults, written in parentheses after each option's allowed
    // values.
    for (const char* words : {"lines, boxes, crosshatch or webs (lines)",
                              "underwater or greens (millions)", "0 to 100 (50)", "(1000,"})
        EXPECT_NE(usage.find(words), std::string::npos) << words;
}

// A still without a speed is drawn as fast as the machine allows; a speed given stays.
TEST(CommandOptions, AStillWithoutASpeedIsUnpaced) {
    // Options with no frames keep the classic speed. Frames without a given speed become unpaced.
    // A given speed stays, even when it equals kClassicSpeed.
    const struct {
        CommandOptions read;
        int speed;
    } cases[] = {
        {{}, kClassicSpeed},
        {{.frames = 500L}, kUnlimitedSpeed},
        {{.settings = {.speed = 250}, .frames = 500L, .speed_given = true}, 250},
        {{.settings = {.speed = kClassicSpeed}, .frames = 500L, .speed_given = true},
         kClassicSpeed},
        {{.settings = {.speed = 250}, .speed_given = true}, 250},
    };
    // Each case is taken by value because settle_pace changes its argument and the cases are
    // const.
    for (auto c : cases) {
        settle_pace(c.read);
        EXPECT_EQ(c.read.settings.speed, c.speed);
    }
}

// The one rule for every front end: the classic pace gives way to the slowest when the
// system asks for less motion.
TEST(ThePace, IsTheSpeedExceptClassicUnderLessMotion) {
    // Only kClassicSpeed changes under less motion, and it becomes kSlowestSpeed. Unlimited,
    // fastest and any other speed pass through unchanged.
    const struct {
        int speed;
        bool less_motion;
        int frames_per_second;
    } cases[] = {
        {kClassicSpeed, false, kClassicSpeed},    {kClassicSpeed, true, kSlowestSpeed},
        {kUnlimitedSpeed, true, kUnlimitedSpeed}, {250, true, 250},
        {kFastestSpeed, true, kFastestSpeed},     {kSlowestSpeed, false, kSlowestSpeed},
    };
    for (const auto& c : cases)
        EXPECT_EQ(pace_for(c.speed, c.less_motion), c.frames_per_second)
            << c.speed << (c.less_motion ? " with less motion" : "");
}

TEST(MonthDay, IsADayOfTheCalendar) {
    const struct {
        const char* text;
        bool ok;
        int month = 0, day = 0;
    } cases[] = {
        {"12-24", true, 12, 24},
        {"1-1", true, 1, 1},
        {"02-29", true, 2, 29},
        {"12-31", true, 12, 31},
        {"13-01", false},
        {"00-10", false},
        {"12-32", false},
        {"02-30", false},
        {"04-31", false},
        {"12-0", false},
        {"1224", false},
        {"12-24x", false},
        {" 12-24", false},
        {"12--4", false},
        {"+12-24", false},
        {"", false},
        {"12-99999999999999999999", false},
    };
    // The date starts at 7/7, so a refused text must leave both fields untouched. 02-29 is
    // accepted because no year is given, while 02-30 and 04-31 fail on month length. A day too
    // long for an integer is refused, and so are signs, spaces and trailing characters.
    for (const auto& c : cases) {
        CalendarDate date{7, 7};
        EXPECT_EQ(parse_month_day(c.text, date), c.ok) << c.text;
        EXPECT_EQ(date.month, c.ok ? c.month : 7) << c.text;
        EXPECT_EQ(date.day, c.ok ? c.day : 7) << c.text;
    }
}

// What came from outside shows on one line, escaped and cut short.
TEST(QuotedText, ShowsTextFromOutsideOnOneShortLine) {
    // Forty bytes is the longest text shown whole.
    const std::string forty(40, 'y');
    const struct {
        std::string text;
        std::string shown;
    } cases[] = {
        {"webs", "'webs'"},
        {"", "''"},
        {"it's a\\b", "'it\\'s a\\\\b'"},
        {"a\nb\tc\rd", "'a\\nb\\tc\\x0dd'"},
        {"\x7f\xff", "'\\x7f\\xff'"},
        {forty, "'" + forty + "'"},
        {forty + "z", "'" + forty + "'... (41 bytes)"},
        {forty + "\n", "'" + forty + "'... (41 bytes)"},
    };
    // The text is wrapped in single quotes. A quote or backslash gets a backslash, newline and tab
    // show as \n and \t, and other control or high bytes show as \xHH. Text longer than forty
    // bytes keeps its first forty and then gives its full length, so forty + "\n" shows as "...
    // (41 bytes)" and the newline is never printed.
    for (const auto& c : cases) EXPECT_EQ(quoted_text(c.text), c.shown) << c.text;
}

}  // namespace
}  // namespace corvane
