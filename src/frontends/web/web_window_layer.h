#pragma once

// The page's window layer: the screensaver full screen on a canvas. The page has the
// process role (the browser's clock and date) and the screen role (the canvas's surface);
// it has no files (the settings come from the address and nothing is written), no dialogs
// (the page's own panel and overlay answer Space and F1), no preview host, none of the
// system's services, and no instance role: each page is a screensaver of its own, and the
// browser decides whether the system's own screensaver may start. Input reaches the
// program through the driver, between slices. The canvas fills the page's window, so a
// diagonal movement ends the screensaver; the page goes full screen on the user's gesture,
// as a browser asks, not when the program asks.

#include <cstdint>
#include <optional>

#include "port/driver.h"
#include "port/window_layer.h"

namespace corvane::web {

class WebWindowLayer final : public Process, public FullScreenSurface {
public:
    // seed: the clock of a seeded run (seconds since midnight at the first frame, one
    // millisecond later each frame), as corvane-sim and corvane keep it.
    WebWindowLayer(int width, int height, std::optional<std::int32_t> seed);

    WindowLayer roles() { return {.process = *this, .screen = *this}; }
    // The driver whose frames keep a seeded clock.
    void count_frames_of(const Driver& driver) { driver_ = &driver; }

    // --- The process
    CalendarDate today() override;
    double seconds_since_midnight() override;
    // The browser decides how much of the processor a page gets; a page has no such
    // setting to hold.
    void use_idle_priority() override {}

private:
    std::optional<std::int32_t> seed_;
    const Driver* driver_ = nullptr;
};

}  // namespace corvane::web
