/*
 * Turns a running frame count into frames per second: count opens a measuring window on its first
 * call or when the count goes down, and once a period has passed it returns frames over elapsed
 * seconds and opens the next window; frame_rate_text formats the result.
 */
#include "frontends/x11/frame_rate.h"

#include <cstdio>

namespace corvane::x11 {

std::optional<double> FrameRate::count(long frames, Clock::time_point now) {
    if (!started_ || frames < last_frames_) {
        started_ = true;
        first_frames_ = frames;
        first_time_ = now;
    }
    last_frames_ = frames;
    const auto elapsed = now - first_time_;
    if (elapsed < kPeriod) return std::nullopt;
    // For example, 61 frames over 1.02 seconds gives about 59.8.
    const double rate = static_cast<double>(frames - first_frames_) /
                        std::chrono::duration<double>(elapsed).count();
    first_frames_ = frames;
    first_time_ = now;
    return rate;
}

std::string frame_rate_text(std::optional<double> frames_per_second) {
    if (!frames_per_second) return "FPS: ...";
    char text[64];
    std::snprintf(text, sizeof text, "FPS: %.1f", *frames_per_second);
    return text;
}

}  // namespace corvane::x11
