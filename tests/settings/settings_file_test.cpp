#include "settings/settings_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

#include "settings/form2_state.h"

namespace corvane {
namespace {

using namespace std::literals;
using testing::Form2ForTest;
using testing::is_sane;
using testing::kSchemeGroup;
using testing::Settings;
using testing::settings_of;

constexpr bool kInSeason = true;
constexpr bool kOutOfSeason = false;

// A choice of every setting, applied to a dialog the way a user (or the file) sets it.
struct Choice {
    Form2Control style = Option1;
    Form2Control scheme = Option6;
    int auto_change = 0;
    int snowflakes = 0;
    int trees = 0;
    int density = 50;

    void apply(Form& form) const {
        form.select(style);
        form.select(scheme);
        form.set_value(Check1, auto_change);
        form.set_value(Check2, snowflakes);
        form.set_value(Check3, trees);
        form.set_value(HScroll1, density);
    }
};

std::string written(const Choice& choice, bool season) {
    Form2ForTest dialog;
    choice.apply(dialog.form());
    return settings_file_text(dialog.form(), season);
}

// Reads into a freshly loaded dialog, first applying what the dialog held before.
Settings read_into(const Choice& before, std::string_view text, bool season) {
    Form2ForTest dialog;
    before.apply(dialog.form());
    read_settings_file(text, dialog.form(), season);
    return settings_of(dialog.form());
}

Settings read_fresh(std::string_view text, bool season) {
    return read_into(Choice{}, text, season);
}

Settings expected(const Choice& c) {
    return {{c.style}, {c.scheme}, c.auto_change, c.snowflakes, c.trees, c.density};
}

// A dialog state in which every setting differs from the designed one, so that
// "left as it was" is told apart from "reset".
constexpr Choice kNonDefault = {Option2, Option8, 1, 1, 1, 7};

TEST(SettingsFileWriter, WritesExactBytes) {
    struct Case {
        const char* what;
        Choice choice;
        bool season;
        std::string bytes;
    };
    const Case cases[] = {
        {"first run", {}, kOutOfSeason, " 4145 \r\n 50 \r\n"},
        {"first run in season", {}, kInSeason, " 4145 \r\n 1981 \r\n 50 \r\n"},
        {"Webs, Greens, automatic change",
         {Option4, Option17, 1, 0, 0, 100},
         kOutOfSeason,
         " 195937825 \r\n 100 \r\n"},
        {"grey automatic change is not stored",
         {.auto_change = 2},
         kOutOfSeason,
         " 4145 \r\n 50 \r\n"},
        {"Ellipses stores only the scheme",
         {Option5, Option17, 0, 0, 0, 0},
         kOutOfSeason,
         " 30857 \r\n 0 \r\n"},
        {"snowflakes only",
         {.snowflakes = 1, .density = 3},
         kInSeason,
         " 4145 \r\n 26 \r\n 3 \r\n"},
        {"trees only", {.trees = 1}, kInSeason, " 4145 \r\n 6 \r\n 50 \r\n"},
        {"both extras", {.snowflakes = 1, .trees = 1}, kInSeason, " 4145 \r\n 1953 \r\n 50 \r\n"},
        {"grey extras count as on",
         {.snowflakes = 2, .trees = 2},
         kInSeason,
         " 4145 \r\n 1953 \r\n 50 \r\n"},
        {"extras are not written out of season",
         {.snowflakes = 1, .trees = 1},
         kOutOfSeason,
         " 4145 \r\n 50 \r\n"},
        {"Crosshatch, holiday scheme",
         {Option3, Option13, 0, 0, 0, 50},
         kOutOfSeason,
         " 22705 \r\n 50 \r\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(written(c.choice, c.season), c.bytes) << c.what;
    }
}

TEST(SettingsFileReader, RestoresEveryStoredCombination) {
    const Form2Control styles[] = {Option1, Option2, Option3, Option4};
    const int densities[] = {0, 1, 50, 99, 100};
    int n = 0;
    for (bool season : {kOutOfSeason, kInSeason}) {
        for (Form2Control style : styles) {
            for (Form2Control scheme : kSchemeGroup) {
                for (int auto_change : {0, 1}) {
                    for (int extras = 0; extras < 4; ++extras) {
                        const Choice choice = {style,
                                               scheme,
                                               auto_change,
                                               extras & 1,
                                               (extras >> 1) & 1,
                                               densities[n++ % 5]};
                        Settings want = expected(choice);
                        if (!season) want.snowflakes = want.trees = 0;  // not stored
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
        for (Form2Control scheme : kSchemeGroup) {
            for (int auto_change : {0, 1}) {
                const Choice saved = {Option5, scheme, auto_change, 1, 0, 42};
                const Choice before = {.style = Option3};
                Settings want = expected(saved);
                want.styles = {Option3};
                if (!season) want.snowflakes = 0;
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
        Choice before;
        Choice after;
    };
    const Case cases[] = {
        {"first run",
         " 4145 \r\n 50 \r\n",
         kOutOfSeason,
         kNonDefault,
         {Option1, Option6, 1, 1, 1, 50}},
        {"first run in season",
         " 4145 \r\n 1981 \r\n 50 \r\n",
         kInSeason,
         kNonDefault,
         {Option1, Option6, 1, 0, 0, 50}},
        {"Webs, Greens, automatic change",
         " 195937825 \r\n 100 \r\n",
         kOutOfSeason,
         {},
         {Option4, Option17, 1, 0, 0, 100}},
        {"a zero code settles no style or scheme",
         " 0 \r\n 60 \r\n",
         kOutOfSeason,
         kNonDefault,
         {Option2, Option8, 1, 1, 1, 60}},
        {"a scheme with no style code keeps the style",
         " 13651 \r\n 60 \r\n",
         kOutOfSeason,
         kNonDefault,
         {Option2, Option9, 1, 1, 1, 60}},
        {"no blanks or line ends needed beyond one separator",
         "4145\n26\t9",
         kInSeason,
         {},
         {Option1, Option6, 0, 1, 0, 9}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(read_into(c.before, c.text, c.season), expected(c.after)) << c.what;
    }
}

// A damaged first number may pass several thresholds; the rows select their options in
// turn (from Greens down) and the group keeps the last one.
TEST(SettingsFileReader, DamagedCodeKeepsTheLastSchemeSelected) {
    struct Case {
        std::int32_t code;
        int auto_change;
        Form2Control scheme;
    };
    const Case cases[] = {
        {30700, 0, Option6},   // passes Greens, then Millions of Colors
        {9748, 0, Option6},    // Web Safe, then Millions of Colors
        {14354, 0, Option6},   // Starburst down to Millions of Colors
        {25000, 0, Option14},  // one row only; the residue is no style
        {65535, 1, Option6},   // flagged, then every row
        {2147483647, 1, Option6},
        {-5, 0, Option8},  // below every threshold: nothing selected
        {-2147483647 - 1, 0, Option8},
    };
    for (const Case& c : cases) {
        const std::string text = std::to_string(c.code) + " 50";
        EXPECT_EQ(read_into({Option2, Option8}, text, kOutOfSeason),
                  expected({Option2, c.scheme, c.auto_change, 0, 0, 50}))
            << c.code;
    }
}

// A number exactly on a row's threshold does not pass it; one above does. (Rows whose
// two cases end on the same scheme are left out.)
TEST(SettingsFileReader, SchemeThresholdsAreStrict) {
    struct Case {
        std::int32_t code;
        Form2Control scheme;
    };
    const Case cases[] = {
        {30585, Option16}, {30586, Option6},  {29569, Option15}, {29570, Option16},
        {22935, Option13}, {22936, Option6},  {22393, Option12}, {22394, Option6},
        {21377, Option11}, {21378, Option12}, {12402, Option6},  {12403, Option9},
        {9747, Option7},   {9748, Option6},   {9046, Option6},   {9047, Option7},
        {2326, Option8},  // the dialog's own scheme: no row passed
        {2327, Option6},
    };
    for (const Case& c : cases) {
        const std::string text = std::to_string(c.code) + " 50";
        EXPECT_EQ(read_into({Option2, Option8}, text, kOutOfSeason), expected({Option2, c.scheme}))
            << c.code;
    }
}

TEST(SettingsFileReader, FileWrittenInSeasonAndReadOutOfIt) {
    // The holiday code is taken as the density; the real density line is never read.
    struct Case {
        int snowflakes, trees, density;
    };
    const Case cases[] = {{0, 0, 50}, {1, 1, 50}, {1, 0, 26}, {0, 1, 6}};
    for (const Case& c : cases) {
        const std::string text =
            written({.snowflakes = c.snowflakes, .trees = c.trees, .density = 75}, kInSeason);
        EXPECT_EQ(read_into({.density = 7}, text, kOutOfSeason), expected({.density = c.density}))
            << text;
    }
}

TEST(SettingsFileReader, FileWrittenOutOfSeasonAndReadInIt) {
    // The density is taken as the holiday code; the density itself then falls back to
    // 50 because no further number follows.
    struct Case {
        int written_density, snowflakes, trees;
    };
    const Case cases[] = {{50, 1, 1}, {4, 0, 1}, {8, 1, 0}, {12, 0, 0}};
    for (const Case& c : cases) {
        const std::string text = written({.density = c.written_density}, kOutOfSeason);
        EXPECT_EQ(read_into({.density = 7}, text, kInSeason),
                  expected({.snowflakes = c.snowflakes, .trees = c.trees, .density = 50}))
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
        {"-1 ", 7},  // refused by the scroll bar, which keeps its value
        {"-32768 ", 7},      {"-40000 ", 7},
        {"-2147483648 ", 7}, {" 99999999999 ", 50},  // beyond 32 bits: unreadable
        {" fifty ", 50},                             // not a number: unreadable
        {" 5O ", 50},        {"", 50},               // missing
    };
    for (const Case& c : cases) {
        EXPECT_EQ(read_into({.density = 7}, " 4145 \r\n" + c.line + "\r\n", kOutOfSeason),
                  expected({.density = c.density}))
            << '"' << c.line << '"';
    }
}

TEST(SettingsFileReader, UnreadableNumbersCountAsTheirLinesDefaults) {
    // An unreadable first number settles nothing, an unreadable holiday code turns both
    // extras on, an unreadable density gives 50.
    constexpr Choice kBefore = {Option2, Option8, 1, 0, 0, 7};
    struct Case {
        const char* what;
        std::string text;
        bool season;
        Choice after;
    };
    const Case cases[] = {
        {"empty file", "", kOutOfSeason, {Option2, Option8, 1, 0, 0, 50}},
        {"empty file in season", "", kInSeason, {Option2, Option8, 1, 1, 1, 50}},
        {"only the code", " 4145 \r\n", kInSeason, {Option1, Option6, 1, 1, 1, 50}},
        {"a word in place of the code: the next line is the density",
         "Greens\r\n 60 \r\n",
         kOutOfSeason,
         {Option2, Option8, 1, 0, 0, 60}},
        {"a word in place of the holiday code",
         " 4145 \r\n snow \r\n 60 \r\n",
         kInSeason,
         {Option1, Option6, 1, 1, 1, 60}},
        {"a number with trailing letters is not a number",
         " 4145x \r\n 60 \r\n",
         kOutOfSeason,
         {Option2, Option8, 1, 0, 0, 60}},
        {"overflowing code",
         " 99999999999 \r\n 60 \r\n",
         kOutOfSeason,
         {Option2, Option8, 1, 0, 0, 60}},
        {"overflowing holiday code",
         " 4145 \r\n-99999999999 \r\n 60 \r\n",
         kInSeason,
         {Option1, Option6, 1, 1, 1, 60}},
        {"lines beyond the last are ignored",
         " 4145 \r\n 60 \r\n 70 \r\n junk",
         kOutOfSeason,
         {Option1, Option6, 1, 0, 0, 60}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(read_into(kBefore, c.text, c.season), expected(c.after)) << c.what;
    }
}

TEST(SettingsFileReader, GreyAutomaticChangeIsNotStored) {
    const std::string text = written({.auto_change = 2}, kOutOfSeason);
    EXPECT_EQ(read_fresh(text, kOutOfSeason), expected({}));
}

// Whatever the bytes, the dialog ends with one style, one scheme, check boxes 0 or 1 and
// a density in range.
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

TEST(SettingsFileName, IsABackslashAndTheNameToAppendToTheProgramFolder) {
    EXPECT_EQ(kSettingsFileName, "\\fhkoyknr.iqn");
}

}  // namespace
}  // namespace corvane
