#pragma once

// How the programs' options read their values: corvane-sim's and corvane's command lines
// and the page's address.

#include <charconv>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>

namespace corvane {

// A number that is the whole of text and lies within [lowest, highest]; value is left
// alone otherwise. Whole numbers may be read in another base.
template <typename T>
bool parse_number(std::string_view text, T& value, T lowest, T highest, int base = 10) {
    T parsed{};
    const char* const first = text.data();
    const char* const last = first + text.size();
    std::from_chars_result read;
    if constexpr (std::is_integral_v<T>)
        read = std::from_chars(first, last, parsed, base);
    else
        read = std::from_chars(first, last, parsed);
    if (text.empty() || read.ec != std::errc{} || read.ptr != last) return false;
    if (!(parsed >= lowest && parsed <= highest)) return false;
    value = parsed;
    return true;
}

// "one of lines, boxes, ...": the names a table's rows go by on a command line.
template <class Rows>
std::string list_of(const Rows& rows) {
    std::string list;
    for (const auto& row : rows)
        if (!row.command_line_name.empty())
            list += (list.empty() ? "" : ", ") + std::string(row.command_line_name);
    return "one of " + list;
}

}  // namespace corvane
