#pragma once

#include <algorithm>
#include <cstdint>

namespace corvane {

// When a front end asks the system whether messages are waiting. Under Wine every ask is a
// round trip to the wine server, dearer than a whole frame, so the port asks at most once
// per interval of a cheap clock, and at once again while the last ask found messages.
// The interval is a millisecond, longer while the system is so busy that an ask takes more
// than a twentieth of that: then it is twenty times the last ask's time, so that asking
// stays under a twentieth of the loop, up to a longest wait.
class MessageCheck {
public:
    // The shortest and the longest wait between two asks, in ticks of the clock.
    MessageCheck(std::int64_t shortest, std::int64_t longest)
        : shortest_(shortest), longest_(longest), interval_(shortest) {}

    // True when the front end should ask now.
    bool due(std::int64_t now) {
        if (!found_ && now - last_ask_ < interval_) return false;
        last_ask_ = now;
        return true;
    }
    // What the ask found, and when its answer came.
    void answered(std::int64_t now, bool messages) {
        found_ = messages;
        interval_ = std::clamp(kWaitPerAskTime * (now - last_ask_), shortest_, longest_);
    }

private:
    static constexpr std::int64_t kWaitPerAskTime = 20;
    std::int64_t shortest_;
    std::int64_t longest_;
    std::int64_t interval_;
    std::int64_t last_ask_ = 0;
    bool found_ = true;  // the first time asks
};

}  // namespace corvane
