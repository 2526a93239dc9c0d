#pragma once

#include <cstdint>

namespace corvane {

// Spreads frames evenly in time at a chosen rate. The driver asks before each frame
// whether it may run; when not, it waits for input or for due_at(), whichever
// comes first, handling input meanwhile. A wake-up that comes late (a coarse system timer
// wakes only every 15.6 ms) finds several frames due, and they run one after another
// without waiting, so the average rate holds. A long stall (the machine busy, the screen
// unseen while the program rested) is not made up for: once the schedule is more than
// kLongestBatch behind, it starts again from the moment of the next frame.
class FramePacer {
public:
    using Nanoseconds = std::int64_t;
    static constexpr int kUnlimited = 0;
    static constexpr Nanoseconds kLongestBatch = 100'000'000;  // 0.1 s

    // frames_per_second: kUnlimited, or 1 and more.
    explicit FramePacer(int frames_per_second = kUnlimited) { set_rate(frames_per_second); }

    // A new rate starts its schedule at the next frame.
    void set_rate(int frames_per_second);
    int rate() const { return rate_; }
    bool unlimited() const { return rate_ == kUnlimited; }

    // True when a frame is due at `now` (always, unlimited): it is counted, and the next
    // one falls due a period after it.
    bool take_frame(Nanoseconds now);
    // When the next frame falls due; a driver waits until then.
    Nanoseconds due_at() const { return due_; }

private:
    int rate_ = kUnlimited;
    bool scheduled_ = false;
    Nanoseconds due_ = 0;
    // The period is whole_ and remainder_/rate_ nanoseconds; the fractions add up exactly.
    Nanoseconds whole_ = 0;
    Nanoseconds remainder_ = 0;
    Nanoseconds fraction_ = 0;
};

}  // namespace corvane
