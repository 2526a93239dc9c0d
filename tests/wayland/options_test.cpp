// corvane-wayland's command line: corvane's options, --background, and the X11 options
// refused.
#include "frontends/wayland/options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace corvane::wayland {
namespace {

// Puts the program name first as argv would have it, so cases list only their arguments; today is
// a month-day text such as "12-24", or null for none.
ParsedCommandLine parse(std::vector<const char*> args, const char* today = nullptr) {
    args.insert(args.begin(), "corvane-wayland");
    return parse_command_line(static_cast<int>(args.size()), args.data(), today);
}

TEST(WaylandOptions, TakesCorvanesOptionsAndBackground) {
    // One option is spelt with a single dash, so both prefixes are taken, and "--max-fps 0" must
    // become the unlimited speed.
    const auto parsed = parse(
        {"--background", "--style", "webs", "-scheme", "greens", "--density", "7", "--seed", "12",
         "--frames", "300", "--max-fps", "0", "--fps", "--snowflakes", "--trees", "--auto-change"},
        "12-24");
    const auto* options = std::get_if<Options>(&parsed);
    ASSERT_NE(options, nullptr);
    EXPECT_TRUE(options->background);
    EXPECT_EQ(options->common.settings.style, DrawStyle::Webs);
    EXPECT_EQ(options->common.settings.scheme, ColorScheme::Greens);
    EXPECT_EQ(options->common.settings.density, 7);
    EXPECT_EQ(options->common.seed, 12);
    EXPECT_EQ(options->common.frames, 300);
    EXPECT_EQ(options->common.settings.speed, kUnlimitedSpeed);
    EXPECT_TRUE(options->common.show_fps);
    EXPECT_TRUE(options->common.settings.snowflakes);
    EXPECT_TRUE(options->common.settings.trees);
    EXPECT_TRUE(options->common.settings.automatic_change);
    ASSERT_TRUE(options->common.today);
    EXPECT_EQ(options->common.today->month, 12);
    EXPECT_EQ(options->common.today->day, 24);
}

TEST(WaylandOptions, NoneIsTheOverlayWithCorvanesDefaults) {
    const auto parsed = parse({});
    const auto* options = std::get_if<Options>(&parsed);
    ASSERT_NE(options, nullptr);
    EXPECT_FALSE(options->background);
    EXPECT_EQ(options->common.settings.style, Settings{}.style);
    // Without --frames no frame limit is given.
    EXPECT_FALSE(options->common.frames);
}

TEST(WaylandOptions, HelpIsShown) {
    // --help wins even after valid options, giving ShowHelp rather than Options.
    EXPECT_TRUE(std::holds_alternative<ShowHelp>(parse({"--style", "boxes", "--help"})));
}

TEST(WaylandOptions, RefusesWhatItDoesNotTake) {
    struct Case {
        std::vector<const char*> args;
        std::string message_start;
    };
    // The single-dash "-window-id" is named in its double-dash form, a bare word is refused rather
    // than read as a style, and "--style --background" takes "--background" as the style value.
    const Case cases[] = {
        {{"--root"}, "--root is an X11 option"},
        {{"-window-id", "0x40"}, "--window-id is an X11 option"},
        {{"--display", ":0"}, "--display is an X11 option"},
        {{"--geometry", "10x10"}, "--geometry is an X11 option"},
        {{"--sync"}, "--sync is an X11 option"},
        {{"--fast"}, "unknown option '--fast'"},
        {{"webs"}, "unexpected 'webs'"},
        // A value that looks like an option is the value.
        {{"--style", "--background"}, "--style: '--background' is not"},
        {{"--frames"}, "--frames needs a value"},
        {{"--density", "101"}, "--density: '101' is not"},
    };
    for (const Case& c : cases) {
        const auto parsed = parse(c.args);
        const auto* bad = std::get_if<BadCommandLine>(&parsed);
        // A case that parses ends the whole test, labelled with the message it should have given.
        ASSERT_NE(bad, nullptr) << c.message_start;
        // Only the start is compared, so what follows it, such as the allowed values, may change
        // without breaking these cases.
        EXPECT_EQ(bad->message.substr(0, c.message_start.size()), c.message_start);
    }
}

}  // namespace
}  // namespace corvane::wayland
