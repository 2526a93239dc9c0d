#include "settings/settings_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

#include "settings/settings_print.h"

namespace corvane {
namespace {

using namespace std::literals;
using testing::is_sane;

constexpr bool kInSeason = true;
constexpr bool kOutOfSeason = false;

std::string written(const Settings& settings, bool season) {
    return settings_file_text(settings, season);
}

// Reads over the settings there were before.
Settings read_into(Settings before, std::string_view text, bool season) {
    read_settings_file(text, before, season);
    return before;
}

Settings read_fresh(std::string_view text, bool season) {
    return read_into(Settings{}, text, season);
}

// Settings in which every value differs from the first run's, so that "left as it was"
// is told apart from "reset".
constexpr Settings kNonDefault = {DrawStyle::Boxes, ColorScheme::WebSafe, true, true, true, 7};

TEST(SettingsFileWriter, WritesExactBytes) {
    struct Case {
        const char* what;
        Settings settings;
        bool season;
        std::string bytes;
    };
    const Case cases[] = {
        {"first run", {}, kOutOfSeason, " 4145 \r\n 50 \r\n"},
        {"first run in season", {}, kInSeason, " 4145 \r\n 1981 \r\n 50 \r\n"},
        {"Webs, Greens, automatic change",
         {DrawStyle::Webs, ColorScheme::Greens, true, false, false, 100},
         kOutOfSeason,
         " 195937825 \r\n 100 \r\n"},
        {"Ellipses stores only the scheme",
         {DrawStyle::Ellipses, ColorScheme::Greens, false, false, false, 0},
         kOutOfSeason,
         " 30857 \r\n 0 \r\n"},
        {"snowflakes only",
         {.snowflakes = true, .density = 3},
         kInSeason,
         " 4145 \r\n 26 \r\n 3 \r\n"},
        {"trees only", {.trees = true}, kInSeason, " 4145 \r\n 6 \r\n 50 \r\n"},
        {"both extras",
         {.snowflakes = true, .trees = true},
         kInSeason,
         " 4145 \r\n 1953 \r\n 50 \r\n"},
        {"extras are not written out of season",
         {.snowflakes = true, .trees = true},
         kOutOfSeason,
         " 4145 \r\n 50 \r\n"},
        {"Crosshatch, holiday scheme",
         {DrawStyle::Crosshatch, ColorScheme::HolidayContemporary, false, false, false, 50},
         kOutOfSeason,
         " 22705 \r\n 50 \r\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(written(c.settings, c.season), c.bytes) << c.what;
    }
}

TEST(SettingsFileReader, RestoresEveryStoredCombination) {
    const DrawStyle styles[] = {DrawStyle::Lines, DrawStyle::Boxes, DrawStyle::Crosshatch,
                                DrawStyle::Webs};
    const int densities[] = {0, 1, 50, 99, 100};
    int n = 0;
    for (bool season : {kOutOfSeason, kInSeason}) {
        for (DrawStyle style : styles) {
            for (const ColorSchemeRow& scheme : kColorSchemes) {
                for (bool auto_change : {false, true}) {
                    for (int extras = 0; extras < 4; ++extras) {
                        const Settings choice = {style,
                                                 scheme.scheme,
                                                 auto_change,
                                                 (extras & 1) != 0,
                                                 (extras & 2) != 0,
                                                 densities[n++ % 5]};
                        Settings want = choice;
                        if (!season) want.snowflakes = want.trees = false;  // not stored
                        const std::string text = written(choice, season);
                        EXPECT_EQ(read_fresh(text, season), want) << text;
                    }
                }
            }
        }
    }
}

TEST(SettingsFileReader, EllipsesIsNotStoredAndTheStyleStaysAsItWas) {
    for (bool season : {kOutOfSeason, kInSeason}) {
        for (const ColorSchemeRow& scheme : kColorSchemes) {
            for (bool auto_change : {false, true}) {
                const Settings saved = {
                    DrawStyle::Ellipses, scheme.scheme, auto_change, true, false, 42};
                const Settings before = {.style = DrawStyle::Crosshatch};
                Settings want = saved;
                want.style = DrawStyle::Crosshatch;
                if (!season) want.snowflakes = false;
                EXPECT_EQ(read_into(before, written(saved, season), season), want);
            }
        }
    }
}

TEST(SettingsFileReader, ReadsKnownFiles) {
    struct Case {
        const char* what;
        std::string text;
        bool season;
        Settings before;
        Settings after;
    };
    const Case cases[] = {
        {"first run",
         " 4145 \r\n 50 \r\n",
         kOutOfSeason,
         kNonDefault,
         {DrawStyle::Lines, ColorScheme::MillionsOfColors, true, true, true, 50}},
        {"first run in season",
         " 4145 \r\n 1981 \r\n 50 \r\n",
         kInSeason,
         kNonDefault,
         {DrawStyle::Lines, ColorScheme::MillionsOfColors, true, false, false, 50}},
        {"Webs, Greens, automatic change",
         " 195937825 \r\n 100 \r\n",
         kOutOfSeason,
         {},
         {DrawStyle::Webs, ColorScheme::Greens, true, false, false, 100}},
        {"a zero code settles no style or scheme",
         " 0 \r\n 60 \r\n",
         kOutOfSeason,
         kNonDefault,
         {DrawStyle::Boxes, ColorScheme::WebSafe, true, true, true, 60}},
        {"a scheme with no style code keeps the style",
         " 13651 \r\n 60 \r\n",
         kOutOfSeason,
         kNonDefault,
         {DrawStyle::Boxes, ColorScheme::Corvane, true, true, true, 60}},
        {"no blanks or line ends needed beyond one separator",
         "4145\n26\t9",
         kInSeason,
         {},
         {DrawStyle::Lines, ColorScheme::MillionsOfColors, false, true, false, 9}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(read_into(c.before, c.text, c.season), c.after) << c.what;
    }
}

// A damaged first number may pass several thresholds; the rows take their schemes in
// turn (from Greens down) and the last one stays.
TEST(SettingsFileReader, DamagedCodeKeepsTheLastSchemeSelected) {
    struct Case {
        std::int32_t code;
        bool auto_change;
        ColorScheme scheme;
    };
    const Case cases[] = {
        {30700, false, ColorScheme::MillionsOfColors},  // passes Greens, then Millions of Colors
        {9748, false, ColorScheme::MillionsOfColors},   // Web Safe, then Millions of Colors
        {14354, false, ColorScheme::MillionsOfColors},  // Starburst down to Millions of Colors
        {25000, false, ColorScheme::RedAndGold},        // one row only; the residue is no style
        {65535, true, ColorScheme::MillionsOfColors},   // flagged, then every row
        {2147483647, true, ColorScheme::MillionsOfColors},
        {-5, false, ColorScheme::WebSafe},  // below every threshold: no scheme taken
        {-2147483647 - 1, false, ColorScheme::WebSafe},
    };
    for (const Case& c : cases) {
        const std::string text = std::to_string(c.code) + " 50";
        EXPECT_EQ(read_into({DrawStyle::Boxes, ColorScheme::WebSafe}, text, kOutOfSeason),
                  (Settings{DrawStyle::Boxes, c.scheme, c.auto_change, false, false, 50}))
            << c.code;
    }
}

// A number exactly on a row's threshold does not pass it; one above does. (Rows whose
// two cases end on the same scheme are left out.)
TEST(SettingsFileReader, SchemeThresholdsAreStrict) {
    struct Case {
        std::int32_t code;
        ColorScheme scheme;
    };
    const Case cases[] = {
        {30585, ColorScheme::Underwater},
        {30586, ColorScheme::MillionsOfColors},
        {29569, ColorScheme::TheBlues},
        {29570, ColorScheme::Underwater},
        {22935, ColorScheme::HolidayContemporary},
        {22936, ColorScheme::MillionsOfColors},
        {22393, ColorScheme::HolidayTraditional},
        {22394, ColorScheme::MillionsOfColors},
        {21377, ColorScheme::BlackAndWhite},
        {21378, ColorScheme::HolidayTraditional},
        {12402, ColorScheme::MillionsOfColors},
        {12403, ColorScheme::Corvane},
        {9747, ColorScheme::OldSchool},
        {9748, ColorScheme::MillionsOfColors},
        {9046, ColorScheme::MillionsOfColors},
        {9047, ColorScheme::OldSchool},
        {2326, ColorScheme::WebSafe},  // the scheme there was: no row passed
        {2327, ColorScheme::MillionsOfColors},
    };
    for (const Case& c : cases) {
        const std::string text = std::to_string(c.code) + " 50";
        EXPECT_EQ(read_into({DrawStyle::Boxes, ColorScheme::WebSafe}, text, kOutOfSeason),
                  (Settings{DrawStyle::Boxes, c.scheme}))
            << c.code;
    }
}

TEST(SettingsFileReader, FileWrittenInSeasonAndReadOutOfIt) {
    // The holiday code is taken as the density; the real density line is never read.
    struct Case {
        bool snowflakes, trees;
        int density;
    };
    const Case cases[] = {
        {false, false, 50}, {true, true, 50}, {true, false, 26}, {false, true, 6}};
    for (const Case& c : cases) {
        const std::string text =
            written({.snowflakes = c.snowflakes, .trees = c.trees, .density = 75}, kInSeason);
        EXPECT_EQ(read_into({.density = 7}, text, kOutOfSeason), (Settings{.density = c.density}))
            << text;
    }
}

TEST(SettingsFileReader, FileWrittenOutOfSeasonAndReadInIt) {
    // The density is taken as the holiday code; the density itself then falls back to
    // 50 because no further number follows.
    struct Case {
        int written_density;
        bool snowflakes, trees;
    };
    const Case cases[] = {{50, true, true}, {4, false, true}, {8, true, false}, {12, false, false}};
    for (const Case& c : cases) {
        const std::string text = written({.density = c.written_density}, kOutOfSeason);
        EXPECT_EQ(read_into({.density = 7}, text, kInSeason),
                  (Settings{.snowflakes = c.snowflakes, .trees = c.trees, .density = 50}))
            << text;
    }
}

TEST(SettingsFileReader, DensityLine) {
    struct Case {
        std::string line;
        int density;
    };
    const Case cases[] = {
        {" 0 ", 0},          {" 100 ", 100},
        {" 101 ", 50},       {" 2147483647 ", 50},
        {"-1 ", 7},  // refused: the density stays as it was
        {"-32768 ", 7},      {"-40000 ", 7},
        {"-2147483648 ", 7}, {" 99999999999 ", 50},  // beyond 32 bits: unreadable
        {" fifty ", 50},                             // not a number: unreadable
        {" 5O ", 50},        {"", 50},               // missing
    };
    for (const Case& c : cases) {
        EXPECT_EQ(read_into({.density = 7}, " 4145 \r\n" + c.line + "\r\n", kOutOfSeason),
                  (Settings{.density = c.density}))
            << '"' << c.line << '"';
    }
}

TEST(SettingsFileReader, UnreadableNumbersCountAsTheirLinesDefaults) {
    // An unreadable first number settles nothing, an unreadable holiday code turns both
    // extras on, an unreadable density gives 50.
    constexpr Settings kBefore = {DrawStyle::Boxes, ColorScheme::WebSafe, true, false, false, 7};
    struct Case {
        const char* what;
        std::string text;
        bool season;
        Settings after;
    };
    const Case cases[] = {
        {"empty file",
         "",
         kOutOfSeason,
         {DrawStyle::Boxes, ColorScheme::WebSafe, true, false, false, 50}},
        {"empty file in season",
         "",
         kInSeason,
         {DrawStyle::Boxes, ColorScheme::WebSafe, true, true, true, 50}},
        {"only the code",
         " 4145 \r\n",
         kInSeason,
         {DrawStyle::Lines, ColorScheme::MillionsOfColors, true, true, true, 50}},
        {"a word in place of the code: the next line is the density",
         "Greens\r\n 60 \r\n",
         kOutOfSeason,
         {DrawStyle::Boxes, ColorScheme::WebSafe, true, false, false, 60}},
        {"a word in place of the holiday code",
         " 4145 \r\n snow \r\n 60 \r\n",
         kInSeason,
         {DrawStyle::Lines, ColorScheme::MillionsOfColors, true, true, true, 60}},
        {"a number with trailing letters is not a number",
         " 4145x \r\n 60 \r\n",
         kOutOfSeason,
         {DrawStyle::Boxes, ColorScheme::WebSafe, true, false, false, 60}},
        {"overflowing code",
         " 99999999999 \r\n 60 \r\n",
         kOutOfSeason,
         {DrawStyle::Boxes, ColorScheme::WebSafe, true, false, false, 60}},
        {"overflowing holiday code",
         " 4145 \r\n-99999999999 \r\n 60 \r\n",
         kInSeason,
         {DrawStyle::Lines, ColorScheme::MillionsOfColors, true, true, true, 60}},
        {"lines beyond the last are ignored",
         " 4145 \r\n 60 \r\n 70 \r\n junk",
         kOutOfSeason,
         {DrawStyle::Lines, ColorScheme::MillionsOfColors, true, false, false, 60}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(read_into(kBefore, c.text, c.season), c.after) << c.what;
    }
}

// Whatever the bytes, the settings end with a stored style, a scheme and a density in
// range.
TEST(SettingsFileReader, AnyBytesLeaveSaneSettings) {
    std::mt19937 bytes(20231225);
    std::vector<std::string> texts = {
        std::string(1 << 20, '9'),                      // one huge number
        std::string(1 << 20, '\0'),                     // a megabyte of zeros
        std::string(1 << 20, ' '),                      // separators only
        std::string("-") + std::string(1 << 20, '1'),   // huge negative
        std::string("\xff\xfe 4145 \r\n 50 \r\n"),      // a byte-order mark
        std::string(" 195937825 \r\n\0 26 \r\n 50"sv),  // an embedded NUL byte
    };
    std::string lines;
    while (lines.size() < (1u << 20)) lines += std::to_string(bytes()) + " \r\n";
    texts.push_back(lines);
    for (std::size_t size : {1u, 7u, 30u, 4096u, 1u << 20}) {
        std::string garbage(size, '\0');
        for (char& b : garbage) b = static_cast<char>(bytes());
        texts.push_back(garbage);
    }
    for (const std::string& text : texts) {
        for (bool season : {kOutOfSeason, kInSeason}) {
            const Settings s = read_fresh(text, season);
            EXPECT_TRUE(is_sane(s)) << s << " from " << text.size() << " bytes";
        }
    }
}

// --- The speed: an added last line, only when it is not the classic pace

TEST(SettingsFileSpeed, AnAddedLastLineOnlyWhenNotClassic) {
    const struct {
        int speed;
        bool season;
        std::string_view text;
    } cases[] = {
        {kClassicSpeed, kOutOfSeason, " 4145 \r\n 50 \r\n"},
        {kClassicSpeed, kInSeason, " 4145 \r\n 1981 \r\n 50 \r\n"},
        {100, kOutOfSeason, " 4145 \r\n 50 \r\n 1000000100 \r\n"},
        {10000, kInSeason, " 4145 \r\n 1981 \r\n 50 \r\n 1000010000 \r\n"},
        {kUnlimitedSpeed, kOutOfSeason, " 4145 \r\n 50 \r\n 1000000000 \r\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(written({.speed = c.speed}, c.season), c.text) << "speed " << c.speed;
}

// Whatever the seasons at writing and at reading, the speed comes back, and every other
// setting reads as from the same file without the speed line: the line is never taken for
// another one.
TEST(SettingsFileSpeed, ComesBackInEveryCombinationOfSeasons) {
    for (const int speed : {kUnlimitedSpeed, kSlowestSpeed, 2500, kFastestSpeed}) {
        for (const bool written_in : {kOutOfSeason, kInSeason}) {
            for (const bool read_in : {kOutOfSeason, kInSeason}) {
                Settings settings = kNonDefault;
                const std::string classic = written(settings, written_in);
                settings.speed = speed;
                const Settings read =
                    read_into(kNonDefault, written(settings, written_in), read_in);
                Settings want = read_into(kNonDefault, classic, read_in);
                want.speed = speed;
                EXPECT_EQ(read, want) << "speed " << speed << ", written in season " << written_in
                                      << ", read in season " << read_in;
            }
        }
    }
}

TEST(SettingsFileSpeed, AnythingButASpeedLineReadsAsClassic) {
    const std::string_view lines[] = {
        "",               // no line: a file of someone who never touched the speed
        " 1000000050 ",   // slower than the slowest
        " 1000010001 ",   // faster than the fastest
        " 999999999 ",    // below the base
        "-1000000100 ",   // negative
        " 1000000100x ",  // not a number
        " 2147483647 ",   // the largest number
        " 70 ",           // a stray line
    };
    for (const std::string_view line : lines) {
        const std::string text = " 4145 \r\n 60 \r\n" + std::string(line) + "\r\n";
        EXPECT_EQ(read_into({.speed = 100}, text, kOutOfSeason), (Settings{.density = 60}))
            << '"' << line << '"';
    }
}

TEST(SettingsFileName, IsTheNameTheFileHasOnDisk) {
    EXPECT_EQ(kSettingsFileName, "fhkoyknr.iqn");
}

}  // namespace
}  // namespace corvane
