#pragma once

#include <cstdint>

namespace corvane {

// The program's one random generator: uniform single-precision numbers in [0, 1).
// The start-up routine re-seeds it from the time of day; tests seed it directly.
class Random {
public:
    explicit Random(std::uint64_t seed = 0) { seed_with(seed); }

    void seed_with(std::uint64_t seed);
    void seed_from_time_of_day(float seconds_since_midnight);

    // Never 1.0: 24 random bits scaled by 2^-24, so every value is exact in a float.
    float next();

private:
    std::uint64_t state_ = 0;
};

}  // namespace corvane
