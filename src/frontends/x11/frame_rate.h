#pragma once

// The figure of --fps: frames per second, measured over about a second.

#include <chrono>
#include <optional>
#include <string>

namespace corvane::x11 {

// Frames per second from a running count of frames, once at least a second has passed.
class FrameRate {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr auto kPeriod = std::chrono::seconds(1);

    // `frames` counts the frames drawn so far; a smaller count than the last means the
    // screensaver started over, and the measurement starts again from it.
    // Returns the new rate when a period has ended.
    std::optional<double> count(long frames, Clock::time_point now);

private:
    bool started_ = false;
    long first_frames_ = 0;
    long last_frames_ = 0;
    Clock::time_point first_time_{};
};

// The overlay's text: "FPS: ..." before the first measurement, then "FPS: 123.4".
std::string frame_rate_text(std::optional<double> frames_per_second);

}  // namespace corvane::x11
