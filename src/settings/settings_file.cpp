#include "settings/settings_file.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "common/number_lines.h"
#include "settings/option_tables.h"

namespace corvane {

namespace {

// The draw style, the colour scheme and the automatic change are packed into one
// number by XOR of their codes (option_tables.h).
constexpr std::int32_t kAutoChangeCode = 0x0BADBEEF;

// The holiday line starts from this value and toggles one code per extra, so each of
// the four combinations has its own number.
constexpr std::int32_t kHolidayBase = 1981;
constexpr std::int32_t kSnowflakesCode = 1959;
constexpr std::int32_t kTreesCode = 1979;
// What an unreadable holiday line reads as (both extras on, once XORed with the base).
constexpr std::int32_t kHolidayUnread = 1953;
constexpr std::int32_t kSnowflakesBit = 4;
constexpr std::int32_t kTreesBit = 8;

// The speed is an added last line, written only when it is not the classic pace, so that
// the file of someone who never changed it keeps its old bytes: this base plus the frames
// per second, the base alone for unlimited. No other line ever comes near the base, so the
// line is known wherever a reader meets it; whatever meets it first takes it for the end
// of the file, which is how a reader that knows nothing of it fares as well.
constexpr std::int32_t kSpeedBase = 1'000'000'000;

constexpr std::int32_t kDefaultDensity = 50;
constexpr std::int32_t kMinDensity = 0;
constexpr std::int32_t kMaxDensity = 100;

// Every first number the writer can produce without the automatic-change flag: one
// scheme code with one stored style code, or alone (a style that is not stored).
constexpr auto unflagged_codes() {
    std::array<std::int32_t, kColorSchemes.size() * kDrawStyles.size()> codes{};
    std::size_t n = 0;
    for (const ColorSchemeRow& scheme : kColorSchemes) {
        for (const DrawStyleRow& style : kDrawStyles)
            codes[n++] = style.file_code ^ scheme.file_code;
    }
    return codes;
}
constexpr auto kUnflaggedCodes = unflagged_codes();
constexpr std::int32_t kHighestUnflaggedCode = *std::ranges::max_element(kUnflaggedCodes);
// The reader tells the flag by size alone, which works only because of this.
static_assert(std::ranges::all_of(kUnflaggedCodes, [](std::int32_t code) {
    return (code ^ kAutoChangeCode) > kHighestUnflaggedCode;
}));

// The reader goes through the schemes from the last row up, taking every threshold that
// the number passes. Each clean number must pass its own scheme's threshold and none read
// before it, and leave no more than its style's code, which passes no threshold.
constexpr bool thresholds_tell_the_schemes_apart() {
    std::int32_t lowest_threshold = kColorSchemes.front().file_threshold;
    for (const ColorSchemeRow& scheme : kColorSchemes)
        lowest_threshold = std::min(lowest_threshold, scheme.file_threshold);
    for (std::size_t own = 0; own < kColorSchemes.size(); ++own) {
        for (const DrawStyleRow& style : kDrawStyles) {
            const std::int32_t code = kColorSchemes[own].file_code ^ style.file_code;
            if (code <= kColorSchemes[own].file_threshold) return false;
            for (std::size_t before = own + 1; before < kColorSchemes.size(); ++before) {
                if (code > kColorSchemes[before].file_threshold) return false;
            }
            if (style.file_code > lowest_threshold) return false;
        }
    }
    return true;
}
static_assert(thresholds_tell_the_schemes_apart());

}  // namespace

std::string settings_file_text(const Settings& settings, bool holiday_season) {
    // A style that is not stored adds nothing to the code.
    static_assert(kNotStored == 0);
    std::int32_t code = row_of(settings.style).file_code;
    code ^= row_of(settings.scheme).file_code;
    if (settings.automatic_change) code ^= kAutoChangeCode;
    std::string text = number_line(code);

    if (holiday_season) {
        std::int32_t holiday = kHolidayBase;
        if (settings.snowflakes) holiday ^= kSnowflakesCode;
        if (settings.trees) holiday ^= kTreesCode;
        text += number_line(holiday);
    }

    text += number_line(settings.density);
    if (settings.speed != kClassicSpeed) text += number_line(kSpeedBase + settings.speed);
    return text;
}

namespace {

// The settings file's numbers in order, until the speed line, which ends them.
class SettingsLines {
public:
    explicit SettingsLines(std::string_view text) : reader_(text) {}

    // The next number into value, as NumberLineReader::next; after the speed line, none.
    void next(std::int32_t& value) {
        std::int32_t read = value;
        if (speed_ || !reader_.next(read)) return;
        if (read >= kSpeedBase && is_speed(read - kSpeedBase))
            speed_ = read - kSpeedBase;
        else
            value = read;
    }
    // The speed line among the numbers not read yet (a file written in the season and
    // read out of it has one line more than the reader takes); classic when there is none.
    int speed() {
        std::int32_t ignored = 0;
        while (!speed_ && !reader_.at_end()) next(ignored);
        return speed_.value_or(kClassicSpeed);
    }

private:
    NumberLineReader reader_;
    std::optional<int> speed_;
};

}  // namespace

void read_settings_file(std::string_view text, Settings& settings, bool holiday_season) {
    SettingsLines reader(text);

    std::int32_t v = 0;
    reader.next(v);
    if (v > kHighestUnflaggedCode) {
        settings.automatic_change = true;
        v ^= kAutoChangeCode;
    }
    // From the last row up. A damaged number may pass several rows; each takes its
    // scheme in turn and the last one stays.
    for (auto scheme = kColorSchemes.rbegin(); scheme != kColorSchemes.rend(); ++scheme) {
        if (v > scheme->file_threshold) {
            v ^= scheme->file_code;
            settings.scheme = scheme->scheme;
        }
    }
    // Any other residue keeps the draw style.
    for (const DrawStyleRow& style : kDrawStyles) {
        if (style.file_code != kNotStored && v == style.file_code) settings.style = style.style;
    }

    // The line exists only in files written in the season; the reader assumes it is
    // there whenever it reads in the season.
    if (holiday_season) {
        v = kHolidayUnread;
        reader.next(v);
        v ^= kHolidayBase;
        settings.snowflakes = (v & kSnowflakesBit) != 0;
        settings.trees = (v & kTreesBit) != 0;
    }

    v = kDefaultDensity;
    reader.next(v);
    if (v > kMaxDensity) v = kDefaultDensity;
    // A negative density keeps the one there was, as the dialog's scroll bar would.
    if (v >= kMinDensity) settings.density = v;

    settings.speed = reader.speed();
}

}  // namespace corvane
