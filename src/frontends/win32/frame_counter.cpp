/*
 * Writes the benchmark figures, in builds with CORVANE_FRAME_COUNTER only: tick totals become
 * seconds through the performance counter's frequency, one name-value line each.
 */
#include "frontends/win32/frame_counter.h"

#ifdef CORVANE_FRAME_COUNTER

#include <cstdio>

namespace corvane::win32 {

void FrameCounter::write_report(long long frames) const {
    char path[MAX_PATH];
    const DWORD length = GetEnvironmentVariableA("CORVANE_FRAME_COUNT_FILE", path, sizeof path);
    // Zero means unset; a length at least the buffer's size means the path did not fit, so nothing
    // is written.
    if (length == 0 || length >= sizeof path) return;
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    const double per_second = static_cast<double>(frequency.QuadPart);
    // No frames, or no frames_begin call, gives 0 seconds.
    const double seconds =
        frames && first_ ? static_cast<double>(ticks_now() - first_) / per_second : 0.0;
    if (FILE* file = std::fopen(path, "w")) {
        std::fprintf(file,
                     "frames %lld\nseconds %.3f\npumping_seconds %.3f\npresenting_seconds %.3f\n"
                     "asks %lld\nasks_found %lld\n",
                     frames, seconds, static_cast<double>(pumping_) / per_second,
                     static_cast<double>(presenting_) / per_second, asks_, asks_found_);
        std::fclose(file);
    }
}

}  // namespace corvane::win32

#endif
