#pragma once

// The program's settings as one value. The screensaver form owns the live copy: the
// properties dialog shows it and writes each of the user's changes into it at once, the
// settings file's codec reads and writes it, and the render code reads it.

namespace corvane {

// The draw styles and colour schemes; their captions, file codes and names are in
// option_tables.h.
enum class DrawStyle { Lines, Boxes, Crosshatch, Webs, Ellipses };

enum class ColorScheme {
    MillionsOfColors,
    OldSchool,
    WebSafe,
    Corvane,
    Starburst,
    BlackAndWhite,
    HolidayTraditional,
    HolidayContemporary,
    RedAndGold,
    TheBlues,
    Underwater,
    Greens
};

// Frames per second. Every speed of the pattern (the figure's steps, the colour's drift,
// the odds of the random events, the snowfall) is counted in frames: the classic pace is
// the one the patterns were drawn for, at which a picture builds up over minutes.
inline constexpr int kClassicSpeed = 1000;
inline constexpr int kUnlimitedSpeed = 0;  // as fast as the machine allows
inline constexpr int kSlowestSpeed = 100;
inline constexpr int kFastestSpeed = 10000;

constexpr bool is_speed(int frames_per_second) {
    return frames_per_second == kUnlimitedSpeed ||
           (frames_per_second >= kSlowestSpeed && frames_per_second <= kFastestSpeed);
}

// The frames per second for a speed. While the system asks for less motion, the classic
// pace becomes the slowest; a speed the user chose stays.
constexpr int pace_for(int speed, bool less_motion) {
    return less_motion && speed == kClassicSpeed ? kSlowestSpeed : speed;
}

struct Settings {
    DrawStyle style = DrawStyle::Lines;
    ColorScheme scheme = ColorScheme::MillionsOfColors;
    bool automatic_change = false;
    bool snowflakes = false;
    bool trees = false;
    int density = 50;           // "Color change density", 0..100
    int speed = kClassicSpeed;  // frames per second, or kUnlimitedSpeed
    friend bool operator==(const Settings&, const Settings&) = default;
};

}  // namespace corvane
