#pragma once

#include <bit>
#include <cfloat>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>

namespace corvane {

// Below this magnitude a double still has fractions; adding 1.5 * 2^52 to such a number
// rounds it to an integer (halves to even, the hardware's rounding) in the low bits of the
// sum. That needs plain double arithmetic (SSE2, every 64-bit build), not the extended
// precision of the x87 unit, which would round once more; other builds take the library.
inline constexpr double kShiftLimit = 2251799813685248.0;  // 2^51
inline constexpr double kShifter = 6755399441055744.0;     // 1.5 * 2^52
#if defined(FLT_EVAL_METHOD) && FLT_EVAL_METHOD == 0
inline constexpr bool kPlainDoubles = true;
#else
inline constexpr bool kPlainDoubles = false;
#endif

// Nearest integer, exact halves to the even neighbour (127.5 -> 128, 128.5 -> 128).
inline double round_half_even(double x) {
    if (kPlainDoubles && std::fabs(x) < kShiftLimit) return (x + kShifter) - kShifter;
    const double down = std::floor(x);
    const double diff = x - down;
    if (diff > 0.5) return down + 1.0;
    if (diff < 0.5) return down;
    return std::fmod(down, 2.0) == 0.0 ? down : down + 1.0;
}

// std::floor and std::llround for |x| < 2^51, as whole numbers, without library calls on
// any build: 32-bit x86 has no instructions for them, and the rasterizer needs a few per line.
inline double floor_whole(double x) {
    if (!kPlainDoubles) return std::floor(x);
    const double nearest = (x + kShifter) - kShifter;
    return nearest > x ? nearest - 1.0 : nearest;
}
inline std::int64_t floor_to_int64(double x) {
    if (!kPlainDoubles) return static_cast<std::int64_t>(std::floor(x));
    const double shifted = x + kShifter;
    const std::int64_t nearest =
        std::bit_cast<std::int64_t>(shifted) - std::bit_cast<std::int64_t>(kShifter);
    return shifted - kShifter > x ? nearest - 1 : nearest;
}
// Nearest, halves away from zero.
inline std::int64_t round_half_away_to_int64(double x) {
    if (!kPlainDoubles) return std::llround(x);
    const double size = std::fabs(x);
    const std::int64_t down = floor_to_int64(size);
    // size - floor is exact: both lie within a factor of two, or floor is 0.
    const std::int64_t away = size - floor_whole(size) >= 0.5 ? down + 1 : down;
    return x < 0 ? -away : away;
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
