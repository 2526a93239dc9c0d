#pragma once

// What the driver needs of a front end: a clock, a way to wait for events and take them,
// and a way to show the parts of the picture that changed. A front end implements these
// over its window system and nothing of the loop itself.

#include <cstdint>
#include <limits>
#include <span>

#include "common/image.h"
#include "port/events.h"

namespace corvane {

class DriverPort {
public:
    using Nanoseconds = std::int64_t;
    static constexpr Nanoseconds kForever = std::numeric_limits<Nanoseconds>::max();

    // A steady clock.
    virtual Nanoseconds now() = 0;
    // The processor time this thread has used.
    virtual Nanoseconds processor_time() = 0;
    // Returns once events may have come in, or at `until` (a time of now()) at the latest;
    // at once when events wait. A signal may cut it short.
    virtual void wait_for_events(Nanoseconds until) = 0;
    // Appends what came in since the last call, translated; never waits.
    virtual void poll_events(EventQueue& queue) = 0;

    // Whether a present may start: the last one has been taken by the display.
    virtual bool ready_to_present() = 0;
    // Shows these areas of the picture (non-overlapping, within it, never empty).
    virtual void present(const Image& picture, std::span<const PixelRect> areas) = 0;
    // The shortest time between two presents: the display's refresh period.
    virtual Nanoseconds refresh_period() = 0;

    // False while nobody can see the picture (the display off, the session locked, the
    // window hidden): the driver then runs no frames and presents nothing.
    virtual bool anyone_can_see() = 0;
    // The system asks programs for less motion.
    virtual bool less_motion() = 0;

protected:
    ~DriverPort() = default;
};

}  // namespace corvane
