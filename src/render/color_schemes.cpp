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
    s.Red = web_safe(s.Red);
    s.Green = web_safe(s.Green);
    s.Blue = web_safe(s.Blue);
}

void old_school_rule(RenderState& s, const FrameStartColor& start) {
    const auto level = [](float c) { return c > kOldSchoolThreshold ? kOldSchoolLevel : 0.0f; };
    s.Red = level(s.Red);
    s.Green = level(s.Green);
    s.Blue = level(s.Blue);
    // Brightness is judged on the colour the frame started with, not on the levels above.
    if (start.Red > kOldSchoolBright || start.Green > kOldSchoolBright ||
        start.Blue > kOldSchoolBright) {
        if (s.Red > 0) s.Red = kMaxChannel;
        if (s.Green > 0) s.Green = kMaxChannel;
        if (s.Blue > 0) s.Blue = kMaxChannel;
    }
}

void corvane_rule(RenderState& s, const FrameStartColor& start) {
    const double g0 = start.Green;
    s.Red = std::min(static_cast<float>(kCorvaneGain * g0), kMaxChannel);
    s.Green = limited(kCorvaneGain * (g0 - kCorvaneGreenStart));
    s.Blue = limited(kCorvaneGain * (g0 - kCorvaneBlueStart));
}

void black_and_white_rule(RenderState& s, const FrameStartColor&) {
    s.Red = s.Green;
    s.Blue = s.Green;
}

void starburst_rule(RenderState& s, const FrameStartColor&) {
    // One angle for all three channels, taken before green is overwritten.
    const double t = static_cast<float>(s.Green / kStarburstScale);
    const auto wave = [](double angle) {
        return static_cast<float>(kStarburstAmplitude * std::sin(angle) + kStarburstMiddle);
    };
    s.Red = wave(t);
    s.Green = wave(t - 1);
    s.Blue = wave(t - 2);
}

void holiday_contemporary_rule(RenderState& s, const FrameStartColor&) {
    s.Red = static_cast<float>(double{kMaxChannel} - s.Green);
    s.Blue = 0;
}

void holiday_traditional_rule(RenderState& s, const FrameStartColor&) {
    s.Green = static_cast<float>(0.5 * s.Green + 0.5 * s.Red);
    s.Blue = static_cast<float>(s.Green / 2.0);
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
    steer(s.Red, s.Green, s.VRed, s.VGreen);
    steer(s.Green, 2 * s.Blue, s.VGreen, s.VBlue);
}

// Towards B >= G >= R.
void the_blues_rule(RenderState& s, const FrameStartColor&) {
    steer(s.Blue, s.Green, s.VBlue, s.VGreen);
    steer(s.Green, s.Red, s.VGreen, s.VRed);
}

// Towards G >= B >= R.
void underwater_rule(RenderState& s, const FrameStartColor&) {
    steer(s.Blue, s.Red, s.VBlue, s.VRed);
    steer(s.Green, s.Blue, s.VGreen, s.VBlue);
}

// Towards G >= R >= B.
void greens_rule(RenderState& s, const FrameStartColor&) {
    steer(s.Red, s.Blue, s.VRed, s.VBlue);
    steer(s.Green, s.Red, s.VGreen, s.VRed);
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
