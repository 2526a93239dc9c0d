#include "render/color_schemes.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "settings/option_tables.h"

namespace corvane {

namespace {

constexpr float kMaxChannel = 255;

// "Web Safe": the six levels 0, 51, ..., 255; an exact half goes up.
constexpr double kWebSafeStep = 51;

// "Old School ": two levels, raised to full strength when the frame started bright.
constexpr float kOldSchoolThreshold = 96;
constexpr float kOldSchoolLevel = 128;
constexpr float kOldSchoolBright = 192;

// "Corvane": green runs black -> red -> yellow -> white in three equal thirds.
constexpr double kCorvaneGain = 3;
constexpr double kCorvaneGreenStart = 85;
constexpr double kCorvaneBlueStart = 170;

// "Starburst": three sine waves one radian apart, around mid-grey.
constexpr double kStarburstScale = 50;
constexpr double kStarburstAmplitude = 127;
constexpr double kStarburstMiddle = 128;

float web_safe(float c) {
    return static_cast<float>(std::floor(c / kWebSafeStep + 0.5) * kWebSafeStep);
}

// Stored as a channel first, then held within 0..255.
float limited(double c) {
    return std::clamp(static_cast<float>(c), 0.0f, kMaxChannel);
}

void web_safe_rule(RenderState& s, const FrameStartColor&) {
    s.red = web_safe(s.red);
    s.green = web_safe(s.green);
    s.blue = web_safe(s.blue);
}

void old_school_rule(RenderState& s, const FrameStartColor& start) {
    const auto level = [](float c) { return c > kOldSchoolThreshold ? kOldSchoolLevel : 0.0f; };
    s.red = level(s.red);
    s.green = level(s.green);
    s.blue = level(s.blue);
    // Brightness is judged on the colour the frame started with, not on the levels above.
    if (start.red > kOldSchoolBright || start.green > kOldSchoolBright ||
        start.blue > kOldSchoolBright) {
        if (s.red > 0) s.red = kMaxChannel;
        if (s.green > 0) s.green = kMaxChannel;
        if (s.blue > 0) s.blue = kMaxChannel;
    }
}

void corvane_rule(RenderState& s, const FrameStartColor& start) {
    const double g0 = start.green;
    s.red = std::min(static_cast<float>(kCorvaneGain * g0), kMaxChannel);
    s.green = limited(kCorvaneGain * (g0 - kCorvaneGreenStart));
    s.blue = limited(kCorvaneGain * (g0 - kCorvaneBlueStart));
}

void black_and_white_rule(RenderState& s, const FrameStartColor&) {
    s.red = s.green;
    s.blue = s.green;
}

void starburst_rule(RenderState& s, const FrameStartColor&) {
    // One angle for all three channels, taken before green is overwritten.
    const double t = static_cast<float>(s.green / kStarburstScale);
    const auto wave = [](double angle) {
        return static_cast<float>(kStarburstAmplitude * std::sin(angle) + kStarburstMiddle);
    };
    s.red = wave(t);
    s.green = wave(t - 1);
    s.blue = wave(t - 2);
}

void holiday_contemporary_rule(RenderState& s, const FrameStartColor&) {
    s.red = static_cast<float>(double{kMaxChannel} - s.green);
    s.blue = 0;
}

void holiday_traditional_rule(RenderState& s, const FrameStartColor&) {
    s.green = static_cast<float>(0.5 * s.green + 0.5 * s.red);
    s.blue = static_cast<float>(s.green / 2.0);
}

// While `low` is below `high`, the drift raises the low channel and lowers the high one.
// Only signs change, so the drift keeps its speed.
void steer(float low, float high, float& low_drift, float& high_drift) {
    if (low < high) {
        low_drift = std::fabs(low_drift);
        high_drift = -std::fabs(high_drift);
    }
}

// Towards R >= G >= 2B.
void red_and_gold_rule(RenderState& s, const FrameStartColor&) {
    steer(s.red, s.green, s.red_drift, s.green_drift);
    steer(s.green, 2 * s.blue, s.green_drift, s.blue_drift);
}

// Towards B >= G >= R.
void the_blues_rule(RenderState& s, const FrameStartColor&) {
    steer(s.blue, s.green, s.blue_drift, s.green_drift);
    steer(s.green, s.red, s.green_drift, s.red_drift);
}

// Towards G >= B >= R.
void underwater_rule(RenderState& s, const FrameStartColor&) {
    steer(s.blue, s.red, s.blue_drift, s.red_drift);
    steer(s.green, s.blue, s.green_drift, s.blue_drift);
}

// Towards G >= R >= B.
void greens_rule(RenderState& s, const FrameStartColor&) {
    steer(s.red, s.blue, s.red_drift, s.blue_drift);
    steer(s.green, s.red, s.green_drift, s.red_drift);
}

struct SchemeRule {
    ColorScheme scheme;
    void (*rule)(RenderState&, const FrameStartColor&);
};

// In the order the options are read. Each selected scheme's rule runs, whatever the
// others say; "Millions of Colors" has no rule and is not read.
constexpr std::array<SchemeRule, 11> kRules = {{
    {ColorScheme::WebSafe, web_safe_rule},
    {ColorScheme::OldSchool, old_school_rule},
    {ColorScheme::Corvane, corvane_rule},
    {ColorScheme::BlackAndWhite, black_and_white_rule},
    {ColorScheme::Starburst, starburst_rule},
    {ColorScheme::HolidayContemporary, holiday_contemporary_rule},
    {ColorScheme::HolidayTraditional, holiday_traditional_rule},
    {ColorScheme::RedAndGold, red_and_gold_rule},
    {ColorScheme::TheBlues, the_blues_rule},
    {ColorScheme::Underwater, underwater_rule},
    {ColorScheme::Greens, greens_rule},
}};

// Every scheme of the dialog but "Millions of Colors" has exactly one rule.
constexpr bool every_scheme_has_one_rule() {
    for (const ColorSchemeRow& row : kColorSchemes) {
        const auto rules = std::ranges::count(kRules, row.scheme, &SchemeRule::scheme);
        if (rules != (row.scheme == ColorScheme::MillionsOfColors ? 0 : 1)) return false;
    }
    return kRules.size() + 1 == kColorSchemes.size();
}
static_assert(every_scheme_has_one_rule());

}  // namespace

void apply_color_scheme(ColorScheme scheme, const FrameStartColor& start, RenderState& state) {
    for (const SchemeRule& rule : kRules) {
        if (rule.scheme == scheme) rule.rule(state, start);
    }
}

}  // namespace corvane
