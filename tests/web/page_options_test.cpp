// The page's options from its address: the X11 program's names and values, the pace, and a
// message that names a bad parameter.
#include "frontends/web/page_options.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "frontends/web/page_texts.h"

namespace corvane::web {
namespace {

// A BadParameter here records a failure and gives default options, so the caller's checks still
// run and report against the query.
CommandOptions options_of(const std::string& query) {
    const ParsedQuery parsed = parse_query(query);
    EXPECT_TRUE(std::holds_alternative<CommandOptions>(parsed)) << query;
    return std::holds_alternative<CommandOptions>(parsed) ? std::get<CommandOptions>(parsed)
                                                          : CommandOptions{};
}

TEST(PageOptions, NoQueryDrawsLinesInMillionsOfColorsAtTheClassicPace) {
    // An empty query, a lone "?" and empty pairs between ampersands all give the defaults, and the
    // default speed paces at kClassicSpeed without reduced motion.
    for (const char* query : {"", "?", "?&&"}) {
        const CommandOptions o = options_of(query);
        EXPECT_EQ(o, CommandOptions{}) << query;
        EXPECT_EQ(pace_for(o.settings.speed, false), kClassicSpeed);
    }
}

TEST(PageOptions, TakeTheX11ProgramsNamesAndValues) {
    // A row names only what it changes: settings left out mean Settings{}, and a seed or frames
    // left out means none given.
    const struct {
        const char* query;
        Settings settings = {};
        std::optional<std::int32_t> seed = {};
        std::optional<long> frames = {};
    } cases[] = {
        {"?style=webs&scheme=starburst",
         {.style = DrawStyle::Webs, .scheme = ColorScheme::Starburst}},
        {"style=boxes&scheme=black-and-white&density=0",
         {.style = DrawStyle::Boxes, .scheme = ColorScheme::BlackAndWhite, .density = 0}},
        {"?scheme=holiday-contemporary&density=100",
         {.scheme = ColorScheme::HolidayContemporary, .density = 100}},
        {"?auto-change&snowflakes&trees",
         {.automatic_change = true, .snowflakes = true, .trees = true}},
        {"?auto-change=1&snowflakes=true&trees=on",
         {.automatic_change = true, .snowflakes = true, .trees = true}},
        {"?auto-change=0&snowflakes=false&trees=off", {}},
        // A still without a speed is unpaced.
        {"?seed=2147483647&frames=1000000000", {.speed = kUnlimitedSpeed}, 2147483647, 1000000000L},
        {"?seed=0&frames=1", {.speed = kUnlimitedSpeed}, 0, 1L},
        {"?frames=1&speed=1000", {}, {}, 1L},
        {"?speed=unlimited", {.speed = kUnlimitedSpeed}},
        {"?speed=0", {.speed = kUnlimitedSpeed}},
        {"?speed=60", {.speed = 60}},
        {"?speed=1000000", {.speed = 1000000}},
        // Percent-encoded names and values, as a form writes them: hex digits in either
        // case, an escape at the very end of a name or value.
        {"?%73tyle=cross%68atch", {.style = DrawStyle::Crosshatch}},
        {"?style=b%6fxes", {.style = DrawStyle::Boxes}},
        {"?style=b%6Fxes", {.style = DrawStyle::Boxes}},
        {"?style=web%73&density=1%30", {.style = DrawStyle::Webs, .density = 10}},
        {"?snowflake%73", {.snowflakes = true}},
    };
    // The leading "?" is optional, a flag with no value is on, 1, true and on mean on, and 0,
    // false and off mean off, as the rows show.
    for (const auto& c : cases) {
        const CommandOptions o = options_of(c.query);
        // Settings are compared whole, so a row also fails when parsing disturbs a setting it does
        // not name.
        EXPECT_EQ(o.settings, c.settings) << c.query;
        // A seed or frames without speed makes the speed unlimited, while "frames=1&speed=1000"
        // keeps the default speed, so a speed given outright outranks the unpaced still.
        EXPECT_EQ(o.seed, c.seed) << c.query;
        EXPECT_EQ(o.frames, c.frames) << c.query;
    }
}

// The classic pace, given or not, gives way to the slowest when the browser asks for less
// motion; any other speed stays.
TEST(PageOptions, ThePaceIsSpeedElseUnpacedForAStillElseSlowestForLessMotion) {
    const struct {
        const char* query;
        bool reduced_motion;
        // With frames=500 and no speed the pace is unlimited even with less motion;
        // "speed=1000&frames=500" keeps the classic pace, as speed=1000 is that pace given
        // outright, and gives way to kSlowestSpeed only when less motion is asked.
        int fps;
    } cases[] = {
        {"", false, kClassicSpeed},
        {"", true, kSlowestSpeed},
        {"?frames=500", false, kUnlimitedSpeed},
        {"?frames=500", true, kUnlimitedSpeed},
        {"?speed=250", true, 250},
        {"?speed=250&frames=500", false, 250},
        {"?speed=unlimited", true, kUnlimitedSpeed},
        {"?speed=1000", true, kSlowestSpeed},
        {"?speed=1000&frames=500", false, kClassicSpeed},
    };
    // Each query goes through parse_query first, so the pace is tested on parsed speeds, not on
    // numbers typed in.
    for (const auto& c : cases)
        EXPECT_EQ(pace_for(options_of(c.query).settings.speed, c.reduced_motion), c.fps)
            << c.query << (c.reduced_motion ? " with less motion" : "");
}

// Every bad parameter is named in its message, with what it allows.
TEST(PageOptions, ABadParameterIsNamedWithWhatItAllows) {
    // The bounds shown: seed stops at 2147483647, frames starts at 1, speed runs from 0 to
    // 1000000, density from 0 to 100, and max-fps, taken on the command line, is unknown here.
    const struct {
        const char* query;
        // The name BadParameter.name must hold, which for an unknown or repeated parameter is the
        // name as written, case kept, so "Seed" is not "seed".
        const char* name;
        // A piece to find anywhere in the message; most read "<name>: '<value>' is not ...", then
        // what the name allows.
        const char* says;
    } cases[] = {
        {"?style=ellipses", "style",
         "style: 'ellipses' is not one of lines, boxes, crosshatch, webs"},
        {"?style=", "style", "style: '' is not one of"},
        {"?scheme=purple", "scheme", "scheme: 'purple' is not one of millions, old-school"},
        {"?density=101", "density", "density: '101' is not a whole number from 0 to 100"},
        {"?density=-1", "density", "density: '-1'"},
        {"?density=5x", "density", "density: '5x'"},
        {"?auto-change=maybe", "auto-change", "auto-change: 'maybe' is not nothing, or one of"},
        {"?trees=2", "trees", "trees: '2'"},
        {"?speed=fast", "speed", "speed: 'fast' is not a whole number of frames per second"},
        {"?speed=1000001", "speed", "speed: '1000001'"},
        {"?speed=-1", "speed",
         "speed: '-1' is not a whole number of frames per second from 0 (unlimited) to 1000000, "
         "or unlimited"},
        {"?seed=2147483648", "seed", "seed: '2147483648' is not a whole number from 0 to"},
        {"?frames=0", "frames", "frames: '0' is not a whole number from 1 to 1000000000"},
        {"?max-fps=60", "max-fps", "unknown parameter 'max-fps'; the page takes style, scheme"},
        {"?colour=red", "colour", "unknown parameter 'colour'"},
        {"?style=webs&style=lines", "style", "the parameter 'style' is given twice"},
        // Control characters and quotes show escaped, on one line.
        {"?style=a%0Ab'", "style", "style: 'a\\nb\\'' is not"},
        // A '%' without two hex digits after it stays as it is.
        {"?style=webs%2", "style", "style: 'webs%2' is not"},
        {"?style=%g6webs", "style", "style: '%g6webs' is not"},
        {"?scheme=starburst&seed=12&Seed=3", "Seed", "unknown parameter 'Seed'"},
    };
    for (const auto& c : cases) {
        const ParsedQuery parsed = parse_query(c.query);
        // A query that parses ends the whole test at once.
        ASSERT_TRUE(std::holds_alternative<BadParameter>(parsed)) << c.query;
        const BadParameter& bad = std::get<BadParameter>(parsed);
        EXPECT_EQ(bad.name, c.name) << c.query;
        // find, not equality, lets messages carry more text after the part pinned here.
        EXPECT_NE(bad.message.find(c.says), std::string::npos) << c.query << ": " << bad.message;
    }
}

// A message quotes a bad value whole up to 40 characters, and only its start beyond, with
// its length.
TEST(PageOptions, ALongBadValueIsShortenedInItsMessage) {
    const struct {
        // Value lengths either side of the 40-character cutoff, and one far beyond it.
        std::size_t length;
        const char* after;
    } cases[] = {{39, "' is not"},
                 {40, "' is not"},
                 {41, "'... (41 bytes) is not"},
                 {500, "'... (500 bytes) is not"}};
    for (const auto& c : cases) {
        const ParsedQuery parsed = parse_query("?style=" + std::string(c.length, 'x'));
        ASSERT_TRUE(std::holds_alternative<BadParameter>(parsed)) << c.length;
        const std::string& message = std::get<BadParameter>(parsed).message;
        // The quoted part is min(length, 40) characters: 39 shows whole, 500 shows 40 then "'...
        // (500 bytes)".
        const std::string shown = std::string(c.length < 40 ? c.length : 40, 'x');
        EXPECT_NE(message.find("'" + shown + c.after), std::string::npos)
            << c.length << ": " << message;
        // Even a 500-byte value keeps the message under 200 characters, so the quote cannot grow
        // with the input.
        EXPECT_LT(message.size(), 200u) << c.length;
    }
}

// The panel offers what the properties dialog shows, with its captions and speeds.
TEST(PageTexts, TheChoicesAndCaptionsOfTheDialogAndTheInformationScreen) {
    // The texts are searched as exact JSON, with no space after colons or commas, so a change of
    // spacing breaks these; the captions keep their own spacing, such as the trailing space after
    // "Black & White" and the two spaces before "for".
    const std::string json = page_texts_json();
    for (const char* text :
         {"\"caption\":\"Corvane Vuzi properties\"", "\"style_frame\":\"Draw Style\"",
          "\"scheme_frame\":\"Colors\"", "{\"name\":\"webs\",\"caption\":\"Webs\"}",
          "{\"name\":\"black-and-white\",\"caption\":\"Black & White \"}",
          "{\"name\":\"greens\",\"caption\":\"Greens\"}", "\"density\":\"Color change density\"",
          "\"auto_change\":\"Automatically change settings  for maximum effect\"",
          "\"snowflakes\":\"Snowflakes\"", "\"trees\":\"Evergreen trees\"",
          "{\"speed\":100,\"caption\":\"Speed: 100/s\"}",
          "{\"speed\":1000,\"caption\":\"Speed: Classic\"}",
          "{\"speed\":10000,\"caption\":\"Speed: 10000/s\"}",
          "{\"speed\":0,\"caption\":\"Speed: Unlimited\"}", "\"caption\":\"About Corvane Vuzi\"",
          "\"version\":\"Version 1.5.30\"",
          "\"holiday_version\":\"Version 1.5.30 - Holiday Edition\"",
          "\"again\":\"To see this screen again, press F1.\"",
          "\"properties\":\"For screensaver properties, press Space.\""})
        EXPECT_NE(json.find(text), std::string::npos) << text;
    // Hidden in the dialog, so not offered: the ellipses and the two holiday schemes.
    for (const char* hidden :
         {"ellipses", "Ellipses", "holiday-traditional", "holiday-contemporary"})
        EXPECT_EQ(json.find(hidden), std::string::npos) << hidden;
}

}  // namespace
}  // namespace corvane::web
