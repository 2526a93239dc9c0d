#pragma once

// corvane-sim's front end: the screensaver full screen on a surface of the size asked for,
// on a given day, with a time of day that starts where it is told and moves a millisecond
// with each frame, so that the same seed gives the same picture anywhere (as corvane and
// the page keep a seeded clock). The driver runs it as any other front end, on a clock
// that is simulated too: a frame takes a millisecond, and a wait passes at once. It has no
// files, no dialogs and no instance: the settings come as a value and nothing is written.

#include <functional>

#include "port/driver.h"
#include "port/driver_port.h"
#include "port/window_layer.h"

namespace corvane::sim {

class StillLayer final : public Process,
                         public FullScreenSurface,
                         public DriverPort,
                         public EventWait {
public:
    StillLayer(int width, int height, CalendarDate date, double seconds_since_midnight);

    WindowLayer roles() { return {.process = *this, .screen = *this}; }
    // The driver whose frames move the clocks.
    void count_frames_of(const Driver& driver) { driver_ = &driver; }
    // Told the number of frames drawn so far, every few frames, e.g. for progress.
    std::function<void(long)> on_progress;

    // --- The process
    CalendarDate today() override { return date_; }
    double seconds_since_midnight() override;
    // A tool that scripts run keeps the priority it was given.
    void use_idle_priority() override {}

    // --- The driver's port: a millisecond of simulated time a frame; nothing comes in,
    // and the picture is the surface
    Nanoseconds now() override { return frames() * kFrameTime + waited_; }
    Nanoseconds processor_time() override { return now(); }
    void poll_events(EventQueue&) override;
    bool ready_to_present() override { return true; }
    void present(const Image&, std::span<const PixelRect>) override {}
    Nanoseconds refresh_period() override { return kFrameTime; }
    bool anyone_can_see() override { return true; }
    bool less_motion() override { return false; }
    // The clock moves on to `until`.
    void wait_for_events(Nanoseconds until) override;

private:
    static constexpr Nanoseconds kFrameTime = 1'000'000;

    long frames() const { return driver_ ? driver_->frames() : 0; }

    CalendarDate date_;
    double seconds_at_start_;
    const Driver* driver_ = nullptr;
    Nanoseconds waited_ = 0;
};

}  // namespace corvane::sim
