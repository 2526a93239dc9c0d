#include "common/random.h"

#include <bit>

namespace corvane {

void Random::seed_with(std::uint64_t seed) {
    state_ = seed;
}

void Random::seed_from_time_of_day(float seconds_since_midnight) {
    seed_with(std::bit_cast<std::uint32_t>(seconds_since_midnight));
}

float Random::next() {
    // SplitMix64: tiny, fast, and every seed (zero included) gives a good stream.
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return static_cast<float>(z >> 40) * (1.0f / 16777216.0f);
}

}  // namespace corvane
