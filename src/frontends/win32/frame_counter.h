#pragma once

// Figures for the benchmark (bench/wine_fps.sh). Only a build with the CMake option
// CORVANE_FRAME_COUNTER counts anything; the shipped program compiles all of this away.

#include <windows.h>

namespace corvane::win32 {

// Ticks of the performance counter, for timing a piece of the loop.
inline LONGLONG ticks_now() {
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return now.QuadPart;
}

class FrameCounter {
public:
#ifdef CORVANE_FRAME_COUNTER
    LONGLONG now() const {
        return ticks_now();
    }  // for the figures only
    // The frames begin (the first call counts).
    void frames_begin() {
        if (!first_) first_ = ticks_now();
    }
    void add_pumping(LONGLONG ticks) {
        pumping_ += ticks;
    }
    void add_presenting(LONGLONG ticks) {
        presenting_ += ticks;
    }
    void asked_for_messages(bool found) {
        ++asks_;
        if (found) ++asks_found_;
    }
    // Writes the figures, with the frames the driver ran, to the file named by
    // CORVANE_FRAME_COUNT_FILE, when set.
    void write_report(long long frames) const;

private:
    LONGLONG first_ = 0;
    LONGLONG pumping_ = 0;
    LONGLONG presenting_ = 0;
    long long asks_ = 0;
    long long asks_found_ = 0;
#else
    LONGLONG now() const {
        return 0;
    }
    void frames_begin() {}
    void add_pumping(LONGLONG) {}
    void add_presenting(LONGLONG) {}
    void asked_for_messages(bool) {}
    void write_report(long long) const {}
#endif
};

}  // namespace corvane::win32
