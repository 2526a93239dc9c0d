#pragma once

#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>

namespace corvane {

// Nearest integer, exact halves to the even neighbour (127.5 -> 128, 128.5 -> 128).
inline double round_half_even(double x) {
    const double down = std::floor(x);
    const double diff = x - down;
    if (diff > 0.5) return down + 1.0;
    if (diff < 0.5) return down;
    return std::fmod(down, 2.0) == 0.0 ? down : down + 1.0;
}

// Rounds half to even and narrows; false (out untouched) when the result does not fit T.
template <std::integral T>
bool round_to(double x, T& out) {
    static_assert(sizeof(T) <= 4, "every limit must be exact in a double");
    const double r = round_half_even(x);
    if (!(r >= static_cast<double>(std::numeric_limits<T>::min()) &&
          r <= static_cast<double>(std::numeric_limits<T>::max())))
        return false;
    out = static_cast<T>(r);
    return true;
}

}  // namespace corvane
