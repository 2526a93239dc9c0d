/*
 * Schedules frames on an integer nanosecond grid: each taken frame moves due_ by whole_, and
 * fraction_ collects remainder_ until it makes a whole nanosecond.
 */
#include "port/frame_pacer.h"

namespace corvane {

namespace {
constexpr FramePacer::Nanoseconds kSecond = 1'000'000'000;
}

void FramePacer::set_rate(int frames_per_second) {
    rate_ = frames_per_second > 0 ? frames_per_second : kUnlimited;
    scheduled_ = false;
    if (unlimited()) return;
    whole_ = kSecond / rate_;
    // At 60 fps, whole_ is 16'666'666 and remainder_ is 40; the extra 40 ns spread over 60 frames
    // make exactly one second.
    remainder_ = kSecond % rate_;
    fraction_ = 0;
}

bool FramePacer::take_frame(Nanoseconds now) {
    if (unlimited()) return true;
    if (!scheduled_ || now - due_ > kLongestBatch) {
        // The first frame, or one after a stall: the schedule starts from here.
        due_ = now;
        fraction_ = 0;
        scheduled_ = true;
    }
    if (now < due_) return false;
    due_ += whole_;
    fraction_ += remainder_;
    if (fraction_ >= rate_) {
        fraction_ -= rate_;
        ++due_;
    }
    return true;
}

}  // namespace corvane
