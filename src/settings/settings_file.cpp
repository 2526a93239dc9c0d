#include "settings/settings_file.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "common/number_lines.h"
#include "settings/form2_design.h"

namespace corvane {

namespace {

// The draw style, the colour scheme and the automatic change are packed into one
// number by XOR of these codes. "Ellipses" (Option5) has no code and is not stored.
struct StyleCode {
    Form2Control option;
    std::int32_t code;
};
constexpr std::array<StyleCode, 4> kStyleCodes = {{
    {Option1, 21},  // Lines
    {Option2, 29},  // Boxes
    {Option3, 56},  // Crosshatch
    {Option4, 71},  // Webs
}};

// In reading order. A scheme code XOR any style code changes only its low seven bits,
// and each threshold lies between its own scheme's values and those of the row below,
// so the thresholds tell the schemes apart.
struct SchemeCode {
    Form2Control option;
    std::int32_t code;
    std::int32_t threshold;
};
constexpr std::array<SchemeCode, 12> kSchemeCodes = {{
    {Option17, 0x7889, 0x7779},  // Greens
    {Option16, 0x7461, 0x7381},  // Underwater
    {Option15, 0x7132, 0x6F04},  // The Blues
    {Option14, 0x6046, 0x5997},  // Red and Gold
    {Option13, 0x5889, 0x5779},  // Holiday, Contemporary
    {Option12, 0x5461, 0x5381},  // Holiday, Traditional
    {Option11, 0x5132, 0x4F04},  // Black & White
    {Option10, 0x4046, 0x3811},  // Starburst
    {Option9, 0x3553, 0x3072},   // Corvane
    {Option8, 0x2816, 0x2613},   // Web Safe
    {Option7, 0x2537, 0x2356},   // Old School
    {Option6, 0x1024, 0x0916},   // Millions of Colors
}};

constexpr std::int32_t kAutoChangeCode = 0x0BADBEEF;
constexpr int kTicked = 1;

// The holiday line starts from this value and toggles one code per extra, so each of
// the four combinations has its own number.
constexpr std::int32_t kHolidayBase = 1981;
constexpr std::int32_t kSnowflakesCode = 1959;
constexpr std::int32_t kTreesCode = 1979;
// What an unreadable holiday line reads as (both extras on, once XORed with the base).
constexpr std::int32_t kHolidayUnread = 1953;
constexpr std::int32_t kSnowflakesBit = 4;
constexpr std::int32_t kTreesBit = 8;

constexpr std::int32_t kDefaultDensity = 50;
constexpr std::int32_t kMaxDensity = 100;

// Every first number the writer can produce without the automatic-change flag: one
// scheme code with one style code, or alone (Ellipses).
constexpr auto unflagged_codes() {
    std::array<std::int32_t, kSchemeCodes.size() * (kStyleCodes.size() + 1)> codes{};
    std::size_t n = 0;
    for (const SchemeCode& scheme : kSchemeCodes) {
        codes[n++] = scheme.code;
        for (const StyleCode& style : kStyleCodes) codes[n++] = style.code ^ scheme.code;
    }
    return codes;
}
constexpr auto kUnflaggedCodes = unflagged_codes();
constexpr std::int32_t kHighestUnflaggedCode = *std::ranges::max_element(kUnflaggedCodes);
// The reader tells the flag by size alone, which works only because of this.
static_assert(std::ranges::all_of(kUnflaggedCodes, [](std::int32_t code) {
    return (code ^ kAutoChangeCode) > kHighestUnflaggedCode;
}));

}  // namespace

std::string settings_file_text(const Form& form2, bool holiday_season) {
    std::int32_t code = 0;
    for (const StyleCode& style : kStyleCodes) {
        if (form2.is_selected(style.option)) code = style.code;
    }
    for (const SchemeCode& scheme : kSchemeCodes) {
        if (form2.is_selected(scheme.option)) code ^= scheme.code;
    }
    // A grey check box is not "ticked": only the value 1 stores the flag.
    if (form2.value(Check1) == kTicked) code ^= kAutoChangeCode;
    std::string text = number_line(code);

    if (holiday_season) {
        std::int32_t holiday = kHolidayBase;
        if (form2.value(Check2) > 0) holiday ^= kSnowflakesCode;
        if (form2.value(Check3) > 0) holiday ^= kTreesCode;
        text += number_line(holiday);
    }

    text += number_line(form2.value(HScroll1));
    return text;
}

void read_settings_file(std::string_view text, Form& form2, bool holiday_season) {
    NumberLineReader reader(text);

    std::int32_t v = 0;
    reader.next(v);
    if (v > kHighestUnflaggedCode) {
        form2.set_value(Check1, kTicked);
        v ^= kAutoChangeCode;
    }
    // A damaged number may pass several rows; each selects its option in turn and the
    // group keeps the last.
    for (const SchemeCode& scheme : kSchemeCodes) {
        if (v > scheme.threshold) {
            v ^= scheme.code;
            form2.select(scheme.option);
        }
    }
    // Any other residue keeps the dialog's draw style.
    for (const StyleCode& style : kStyleCodes) {
        if (v == style.code) form2.select(style.option);
    }

    // The line exists only in files written in the season; the reader assumes it is
    // there whenever it reads in the season.
    if (holiday_season) {
        v = kHolidayUnread;
        reader.next(v);
        v ^= kHolidayBase;
        form2.set_value(Check2, (v & kSnowflakesBit) != 0 ? 1 : 0);
        form2.set_value(Check3, (v & kTreesBit) != 0 ? 1 : 0);
    }

    v = kDefaultDensity;
    reader.next(v);
    if (v > kMaxDensity) v = kDefaultDensity;
    // The scroll bar refuses a negative density and keeps what it had.
    form2.set_value(HScroll1, v);
}

}  // namespace corvane
