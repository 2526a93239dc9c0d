#pragma once

// The local date and time of day on a POSIX system (the X11 program and the page), and the
// clock of a seeded run, which corvane-sim simulates: the seed's seconds at the first frame
// and one millisecond more at each, so that the same seed gives the same picture anywhere.

#include <time.h>

#include <cstdint>

#include "port/window_layer.h"

namespace corvane {

inline CalendarDate local_date() {
    const time_t now = time(nullptr);
    tm local{};
    localtime_r(&now, &local);
    return {local.tm_mon + 1, local.tm_mday};
}

inline double local_seconds_since_midnight() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    tm local{};
    localtime_r(&now.tv_sec, &local);
    const long milliseconds = now.tv_nsec / 1000000;
    return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + milliseconds / 1000.0;
}

inline double seeded_seconds_since_midnight(std::int32_t seed, long frames) {
    return static_cast<double>(seed) + static_cast<double>(frames) / 1000.0;
}

}  // namespace corvane
