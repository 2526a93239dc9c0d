/*
 * Time comes from the driver's frame count. Each frame adds a millisecond both to the time of day
 * and to now(), while a wait only adds to now(), which never goes backwards.
 */
#include "frontends/sim/still_layer.h"

#include <algorithm>

namespace corvane::sim {

StillLayer::StillLayer(int width, int height, CalendarDate date, double seconds_since_midnight)
    : FullScreenSurface(width, height), date_(date), seconds_at_start_(seconds_since_midnight) {}

double StillLayer::seconds_since_midnight() {
    return seconds_at_start_ + static_cast<double>(frames()) / 1000.0;
}

void StillLayer::poll_events(EventQueue&) {
    if (on_progress) on_progress(frames());
}

void StillLayer::wait_for_events(Nanoseconds until) {
    waited_ += std::max<Nanoseconds>(until - now(), 0);
}

}  // namespace corvane::sim
