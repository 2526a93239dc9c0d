#pragma once

#include <cstdint>

namespace corvane::win32 {

// When yield() asks the system whether messages are waiting. Under Wine every ask is a
// round trip to the wine server, dearer than a whole frame, so the loop asks at most once
// per interval of a cheap clock, and at once again while the last ask found messages.
// Handlers still run only inside yield(); input is answered within one interval.
class MessageCheck {
public:
    explicit MessageCheck(std::int64_t interval) : interval_(interval) {}

    // True when yield() should ask now; `now` and the interval are ticks of one clock.
    bool due(std::int64_t now) {
        if (!found_ && now - last_ask_ < interval_) return false;
        last_ask_ = now;
        return true;
    }
    // What the ask found.
    void found(bool messages) { found_ = messages; }

private:
    std::int64_t interval_;
    std::int64_t last_ask_ = 0;
    bool found_ = true;  // the first yield asks
};

}  // namespace corvane::win32
