#pragma once

// The page is built with emscripten's libc++ 13, which lacks two C++20 pieces that the
// portable program uses: std::bit_cast and the std::ranges algorithms. The web build
// includes this header before every file (-include); each piece steps aside as soon as the
// library has its own.

#include <functional>
#include <iterator>
#include <type_traits>
#include <utility>
#include <version>

#ifndef __cpp_lib_bit_cast
namespace std {
template <class To, class From>
requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> &&
         is_trivially_copyable_v<From>) constexpr To bit_cast(const From& from) noexcept {
    return __builtin_bit_cast(To, from);
}
}  // namespace std
#endif

#ifndef __cpp_lib_ranges
namespace std::ranges {

// The algorithms over a whole range, with an optional projection, as the program calls them.
struct identity_projection {
    template <class T>
    constexpr T&& operator()(T&& value) const noexcept {
        return std::forward<T>(value);
    }
};

template <class Range, class Predicate, class Projection = identity_projection>
constexpr auto count_if(Range&& range, Predicate predicate, Projection projection = {}) {
    typename iterator_traits<decltype(std::begin(range))>::difference_type n = 0;
    for (auto&& element : range)
        if (std::invoke(predicate, std::invoke(projection, element))) ++n;
    return n;
}

template <class Range, class Value, class Projection = identity_projection>
constexpr auto count(Range&& range, const Value& value, Projection projection = {}) {
    return count_if(
        range, [&value](const auto& projected) { return projected == value; }, projection);
}

template <class Range, class Predicate, class Projection = identity_projection>
constexpr bool all_of(Range&& range, Predicate predicate, Projection projection = {}) {
    for (auto&& element : range)
        if (!std::invoke(predicate, std::invoke(projection, element))) return false;
    return true;
}

template <class Range, class Predicate, class Projection = identity_projection>
constexpr bool none_of(Range&& range, Predicate predicate, Projection projection = {}) {
    for (auto&& element : range)
        if (std::invoke(predicate, std::invoke(projection, element))) return false;
    return true;
}

template <class Range, class Predicate, class Projection = identity_projection>
constexpr bool any_of(Range&& range, Predicate predicate, Projection projection = {}) {
    return !none_of(range, predicate, projection);
}

template <class Range, class Function, class Projection = identity_projection>
constexpr void for_each(Range&& range, Function function, Projection projection = {}) {
    for (auto&& element : range) std::invoke(function, std::invoke(projection, element));
}

// The first greatest element (std::less), as std::ranges::max_element.
template <class Range, class Projection = identity_projection>
constexpr auto max_element(Range&& range, Projection projection = {}) {
    auto best = std::begin(range);
    const auto end = std::end(range);
    if (best == end) return best;
    for (auto it = std::next(best); it != end; ++it)
        if (std::invoke(projection, *best) < std::invoke(projection, *it)) best = it;
    return best;
}

}  // namespace std::ranges
#endif
