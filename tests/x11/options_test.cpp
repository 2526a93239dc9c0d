// corvane's command line: where it draws, the settings it passes on, and what it refuses.
#include "frontends/x11/options.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

namespace corvane::x11 {
namespace {

// Puts the program name in front as argv[0] and hands over the values of XSCREENSAVER_WINDOW and
// CORVANE_TODAY, null meaning unset.
ParsedCommandLine parse(std::vector<const char*> args, const char* screensaver_window = nullptr,
                        const char* today = nullptr) {
    args.insert(args.begin(), "corvane");
    return parse_command_line(static_cast<int>(args.size()), args.data(),
                              {screensaver_window, today});
}

// Fails the current test when the line does not parse to Options, yet still returns default
// Options then, so the caller's checks run and report too.
Options options_of(std::vector<const char*> args, const char* screensaver_window = nullptr,
                   const char* today = nullptr) {
    const ParsedCommandLine parsed = parse(std::move(args), screensaver_window, today);
    EXPECT_TRUE(std::holds_alternative<Options>(parsed));
    return std::holds_alternative<Options>(parsed) ? std::get<Options>(parsed) : Options{};
}

TEST(CorvaneCommandLine, DefaultsDrawLinesInMillionsOfColorsInAWindowOfItsOwn) {
    const Options o = options_of({});
    EXPECT_EQ(o.target, Target::OwnWindow);
    EXPECT_EQ(o.settings.style, DrawStyle::Lines);
    EXPECT_EQ(o.settings.scheme, ColorScheme::MillionsOfColors);
    EXPECT_EQ(o.settings.density, 50);
    EXPECT_FALSE(o.settings.automatic_change || o.settings.snowflakes || o.settings.trees);
    // Neither a seed nor a frame count is set unless given.
    EXPECT_FALSE(o.seed || o.frames);
    EXPECT_EQ(o.settings.speed, kClassicSpeed);
}

// The screensaver runs at the classic pace unless told otherwise; a still as fast as it can.
TEST(CorvaneCommandLine, ThePaceIsClassicUnlessGivenOrAStill) {
    // Without --frames the pace is 1000; a still made with --frames runs unlimited (0) unless
    // --max-fps names a pace, and --max-fps 0 means unlimited outright.
    const struct {
        std::vector<const char*> args;
        int fps;
    } cases[] = {
        {{}, 1000},
        {{"--frames", "500"}, 0},
        {{"--frames", "500", "--max-fps", "100"}, 100},
        {{"--max-fps", "0"}, 0},
        {{"-max-fps", "10000"}, 10000},
    };
    // speed carries the pace in frames per second, 0 standing for no limit.
    for (const auto& c : cases) EXPECT_EQ(options_of(c.args).settings.speed, c.fps);
}

struct TargetCase {
    std::vector<const char*> args;
    const char* screensaver_window;
    Target target;
    std::uint32_t window_id;
};

// --window-id wins wherever it stands and over XSCREENSAVER_WINDOW; a nonempty XSCREENSAVER_WINDOW
// beats --root; --root beats --window in either order. Ids are read as decimal or as hex after 0x
// or 0X.
TEST(CorvaneCommandLine, TheWindowIdComesFirstThenTheDaemonsWindowThenRootThenItsOwn) {
    const std::vector<TargetCase> cases = {
        {{"--window-id", "0x2a"}, "77", Target::WindowId, 42},
        {{"-window-id", "42", "--root"}, nullptr, Target::WindowId, 42},
        {{"--root", "--window-id", "0X2A"}, nullptr, Target::WindowId, 42},
        {{"--root"}, "0x400007", Target::WindowId, 0x400007},
        {{}, "4194311", Target::WindowId, 4194311},
        {{"--root"}, nullptr, Target::Root, 0},
        {{"-root", "--window"}, nullptr, Target::Root, 0},
        {{"--window"}, nullptr, Target::OwnWindow, 0},
        // An empty XSCREENSAVER_WINDOW names no window.
        {{"--window"}, "", Target::OwnWindow, 0},
        {{}, "", Target::OwnWindow, 0},
        {{"--root"}, "", Target::Root, 0},
    };
    for (const TargetCase& c : cases) {
        const Options o = options_of(c.args, c.screensaver_window);
        EXPECT_EQ(o.target, c.target) << c.args.size() << " arguments";
        // Without a window id, window_id stays 0.
        EXPECT_EQ(o.window_id, c.window_id);
    }
}

TEST(CorvaneCommandLine, EveryFlagSetsItsValueWithOneDashOrTwo) {
    // Single- and double-dash forms are mixed, and density 0 and seed 2147483647 are edge values
    // that must be accepted.
    const Options o = options_of({"--style", "webs", "-scheme", "the-blues", "--density", "0",
                                  "-auto-change", "--snowflakes", "--trees", "--max-fps", "120",
                                  "--seed", "2147483647", "-frames", "1"});
    EXPECT_EQ(o.settings.style, DrawStyle::Webs);
    EXPECT_EQ(o.settings.scheme, ColorScheme::TheBlues);
    EXPECT_EQ(o.settings.density, 0);
    EXPECT_TRUE(o.settings.automatic_change && o.settings.snowflakes && o.settings.trees);
    EXPECT_EQ(o.settings.speed, 120);
    EXPECT_EQ(o.seed, 2147483647);
    EXPECT_EQ(o.frames, 1);
}

// The X toolkit options every hack takes, in both forms; those with a value take the next
// argument, so the flag after them is still read.
TEST(CorvaneCommandLine, TakesTheToolkitOptionsOfEveryHack) {
    const std::vector<std::vector<const char*>> cases = {
        {"--visual", "TrueColor"},
        {"-visual", "default"},
        {"--mono"},
        {"-mono"},
        {"--install"},
        {"-install"},
        {"--noinstall"},
        {"-noinstall"},
        {"--pair"},
        {"-pair"},
        {"--geometry", "640x480+10+10"},
        {"-geometry", "=800x600"},
        {"--fg", "white"},
        {"-fg", "#ff0000"},
        {"--bg", "black"},
        {"-bg", "blue"},
        {"--sync"},
        {"-sync"},
        {"--display", ":1"},
        {"-display", "host:0.1"},
    };
    // --style boxes follows each option: if a valued option left its value unread, or a bare one
    // took the next argument, parsing fails or the style stays at lines.
    for (std::vector<const char*> args : cases) {
        const std::string first = args.front();
        args.push_back("--style");
        args.push_back("boxes");
        const ParsedCommandLine parsed = parse(args);
        // On failure the parser's own message is shown.
        ASSERT_TRUE(std::holds_alternative<Options>(parsed))
            << first << ": " << std::get<BadCommandLine>(parsed).message;
        EXPECT_EQ(std::get<Options>(parsed).settings.style, DrawStyle::Boxes) << first;
    }
}

TEST(CorvaneCommandLine, DisplaySyncAndFpsAreHonoured) {
    const Options plain = options_of({});
    // By default the display name is empty, and neither sync nor the frame-rate display is on.
    EXPECT_TRUE(plain.display_name.empty());
    EXPECT_FALSE(plain.synchronous || plain.show_fps);
    EXPECT_EQ(options_of({"--display", "other:3.0"}).display_name, "other:3.0");
    EXPECT_EQ(options_of({"-display", ":7"}).display_name, ":7");
    // Values are cut only where a message shows them.
    const std::string long_name = std::string(100, 'h') + ":0";
    // 102 bytes, beyond the 40 a message shows whole, yet the option keeps every byte.
    EXPECT_EQ(options_of({"--display", long_name.c_str()}).display_name, long_name);
    EXPECT_TRUE(options_of({"-sync"}).synchronous);
    EXPECT_TRUE(options_of({"--fps"}).show_fps);
    EXPECT_TRUE(options_of({"-fps"}).show_fps);
}

// A screensaver program that starts the hack names its window, in XSCREENSAVER_WINDOW or
// with --window-id (a settings program's preview), and chooses the hack's priority.
TEST(CorvaneCommandLine, IsHostedExactlyWhenAScreensaverProgramNamesItsWindow) {
    // Own window, root or an empty XSCREENSAVER_WINDOW is not hosted; a window id from either
    // source is.
    EXPECT_FALSE(options_of({}).hosted);
    EXPECT_FALSE(options_of({"--root"}).hosted);
    EXPECT_FALSE(options_of({"--window"}).hosted);
    EXPECT_FALSE(options_of({}, "").hosted);
    EXPECT_TRUE(options_of({"--window-id", "0x2a"}).hosted);
    EXPECT_TRUE(options_of({"--root"}, "4194311").hosted);
    EXPECT_TRUE(options_of({"--window-id", "0x2a"}, "4194311").hosted);
}

TEST(CorvaneCommandLine, HelpIsAskedForAnywhere) {
    // --help is found even after another flag, and in its single-dash form.
    EXPECT_TRUE(std::holds_alternative<ShowHelp>(parse({"--root", "--help"})));
    EXPECT_TRUE(std::holds_alternative<ShowHelp>(parse({"-help"})));
}

// today is CORVANE_TODAY's value, left null in the cases about flags.
struct BadCase {
    std::vector<const char*> args;
    const char* screensaver_window;
    const char* named;   // the message names this
    const char* allows;  // and says what is allowed
    const char* today = nullptr;
};

// However long the value in it, a message is a short line.
constexpr std::size_t kLongestMessage = 400;

TEST(CorvaneCommandLine, ABadFlagGetsOneLineNamingItAndWhatItAllows) {
    const std::string very_long(100000, 'x');
    // 100000 sevens after 0x: the message must report 100002 bytes, the prefix counted.
    const std::string long_window_id = "0x" + std::string(100000, '7');
    const std::string forty(40, 'y');
    const std::string forty_one = forty + "z";
    // Up to 40 bytes the value is quoted whole; at 41 the first 40 are kept, followed by ... and
    // the full size.
    const std::string forty_whole = "'" + forty + "' is not";
    const std::string forty_one_cut = "'" + forty + "'... (41 bytes) is not";
    // Window id 0 in any spelling, more than 32 bits, or letters without 0x are refused. In the
    // escaping case CR becomes \x0d, LF \n, bytes 0x7f and 0xff their hex, and the quote \'. Dates
    // are checked against month lengths, so 02-30 and 04-31 fail; spaces, signs and missing or
    // doubled dashes are refused too.
    const std::vector<BadCase> cases = {
        {{"--style", "ellipses"}, nullptr, "--style", "lines, boxes, crosshatch, webs"},
        {{"--style", ""}, nullptr, "--style", "lines, boxes, crosshatch, webs"},
        {{"--scheme", "rainbow"}, nullptr, "--scheme", "millions, old-school"},
        {{"--scheme"}, nullptr, "--scheme", "greens"},
        {{"--density", "101"}, nullptr, "--density", "0 to 100"},
        {{"--density", "-1"}, nullptr, "--density", "0 to 100"},
        {{"--density", "5x"}, nullptr, "--density", "0 to 100"},
        {{"--max-fps", "-3"}, nullptr, "--max-fps", "0 (unlimited)"},
        {{"--seed", "2147483648"}, nullptr, "--seed", "0 to 2147483647"},
        {{"--frames", "0"}, nullptr, "--frames", "1 to 1000000000"},
        {{"--window-id", "0x"}, nullptr, "--window-id", "decimal or 0x hex"},
        {{"--window-id", "0"}, nullptr, "--window-id", "decimal or 0x hex"},
        {{"--window-id", "0x0"}, nullptr, "--window-id", "decimal or 0x hex"},
        {{"--window-id", "0X00000000"}, nullptr, "--window-id", "decimal or 0x hex"},
        {{"--root"}, "0x0", "XSCREENSAVER_WINDOW", "decimal or 0x hex"},
        {{"--window-id", "0x1FFFFFFFF"}, nullptr, "--window-id", "decimal or 0x hex"},
        {{"--window-id", "12ab"}, nullptr, "--window-id", "decimal or 0x hex"},
        {{"--display"}, nullptr, "--display", "display name"},
        {{"--display", ""}, nullptr, "--display", "display name"},
        {{"--geometry"}, nullptr, "--geometry", "geometry"},
        {{"-fg"}, nullptr, "--fg", "colour"},
        {{"--visual"}, nullptr, "--visual", "visual"},
        {{"--colour", "red"}, nullptr, "--colour", "--style"},
        {{"root"}, nullptr, "root", "--root"},
        {{"--root"}, "nonsense", "XSCREENSAVER_WINDOW", "decimal or 0x hex"},
        // What comes from outside is quoted, on one line and cut short.
        {{"--root"}, "42\nis a window", "XSCREENSAVER_WINDOW", "'42\\nis a window'"},
        {{}, long_window_id.c_str(), "XSCREENSAVER_WINDOW", "(100002 bytes)"},
        {{"--style", very_long.c_str()}, nullptr, "--style", "(100000 bytes)"},
        // Up to 40 bytes a value is shown whole; a longer one is cut, and says so.
        {{"--style", forty.c_str()}, nullptr, "--style", forty_whole.c_str()},
        {{"--style", forty_one.c_str()}, nullptr, "--style", forty_one_cut.c_str()},
        {{"--scheme", "web-safe\r\n\x7f\xff'"},
         nullptr,
         "--scheme",
         "'web-safe\\x0d\\n\\x7f\\xff\\''"},
        {{very_long.c_str()}, nullptr, "unexpected 'xxx", "(100000 bytes); options: --window-id"},
        {{"--a\nb"}, nullptr, "unknown option '--a\\nb'", "--style"},
        // CORVANE_TODAY is a day of the calendar.
        {{}, nullptr, "CORVANE_TODAY", "MM-DD", "13-01"},
        {{}, nullptr, "CORVANE_TODAY", "MM-DD", "00-10"},
        {{}, nullptr, "CORVANE_TODAY", "MM-DD", "12-32"},
        {{}, nullptr, "CORVANE_TODAY", "MM-DD", "02-30"},
        {{}, nullptr, "CORVANE_TODAY", "MM-DD", "04-31"},
        {{}, nullptr, "CORVANE_TODAY", "MM-DD", "12-0"},
        {{}, nullptr, "CORVANE_TODAY", "MM-DD", "1224"},
        {{}, nullptr, "CORVANE_TODAY", "MM-DD", "12-24x"},
        {{}, nullptr, "CORVANE_TODAY", "MM-DD", " 12-24"},
        {{}, nullptr, "CORVANE_TODAY", "MM-DD", "12--4"},
        {{}, nullptr, "CORVANE_TODAY", "MM-DD", "+12-24"},
        {{}, nullptr, "CORVANE_TODAY", "'12-99999999999999999999'", "12-99999999999999999999"},
    };
    // Each message must name the culprit and what is allowed, hold no raw newline, and stay within
    // kLongestMessage bytes.
    for (const BadCase& c : cases) {
        const ParsedCommandLine parsed = parse(c.args, c.screensaver_window, c.today);
        ASSERT_TRUE(std::holds_alternative<BadCommandLine>(parsed)) << c.named;
        const std::string& message = std::get<BadCommandLine>(parsed).message;
        EXPECT_NE(message.find(c.named), std::string::npos) << message;
        EXPECT_NE(message.find(c.allows), std::string::npos) << message;
        EXPECT_EQ(message.find('\n'), std::string::npos) << message;
        // On failure only the first 400 bytes are printed, so an overlong message cannot flood the
        // log.
        EXPECT_LE(message.size(), kLongestMessage) << message.substr(0, kLongestMessage);
    }
}

// CORVANE_TODAY stands for today's date; empty or unset, the clock's date is taken.
TEST(CorvaneEnvironment, TodayIsTheDateCorvaneTodaySays) {
    // 1-1 shows that one-digit months and days are accepted, and 02-29 that February takes its
    // leap day with no year given.
    const struct {
        const char* today;
        std::optional<CalendarDate> date;
    } cases[] = {
        {nullptr, std::nullopt},         {"", std::nullopt},
        {"12-24", CalendarDate{12, 24}}, {"06-15", CalendarDate{6, 15}},
        {"1-1", CalendarDate{1, 1}},     {"02-29", CalendarDate{2, 29}},
        {"12-31", CalendarDate{12, 31}},
    };
    for (const auto& c : cases) {
        const Options o = options_of({}, nullptr, c.today);
        // ASSERT stops a case whose presence differs before o.today is read through.
        ASSERT_EQ(o.today.has_value(), c.date.has_value()) << c.today;
        if (c.date) {
            EXPECT_EQ(o.today->month, c.date->month) << c.today;
            EXPECT_EQ(o.today->day, c.date->day) << c.today;
        }
    }
}

// The flags reach the program as settings, exactly those the flags name and nothing
// else. (That the extras act only in the holiday season is the program's rule for given
// settings: tests/host/live_settings_test.cpp.)
TEST(CorvaneSettings, AreExactlyTheFlagsSettings) {
    // Settings are compared as a whole, so any field set beyond those the flags name, trees among
    // them, fails the test.
    const Options o = options_of({"--style", "crosshatch", "--scheme", "underwater", "--density",
                                  "73", "--auto-change", "--snowflakes"});
    // In order: style, scheme, auto change and snowflakes on, trees off, density 73.
    EXPECT_EQ(o.settings,
              (Settings{DrawStyle::Crosshatch, ColorScheme::Underwater, true, true, false, 73}));
}

}  // namespace
}  // namespace corvane::x11
