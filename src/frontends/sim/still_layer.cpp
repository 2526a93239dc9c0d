#include "frontends/sim/still_layer.h"

#include <algorithm>

namespace corvane::sim {

StillLayer::StillLayer(int width, int height, CalendarDate date, double seconds_since_midnight)
    : surface_(width, height), date_(date), seconds_at_start_(seconds_since_midnight) {}

double StillLayer::seconds_since_midnight() {
    return seconds_at_start_ + static_cast<double>(frames_drawn_) / 1000.0;
}

void StillLayer::yield() {
    ++frames_drawn_;
    now_ += kFrameTime;
    if (on_frame) on_frame(frames_drawn_);
}

void StillLayer::wait_for_events(Nanoseconds until) {
    now_ = std::max(now_, until);
}

}  // namespace corvane::sim
