/*
 * Reads a screensaver command line: the mode from its first two characters, and a preview window
 * handle as a lenient decimal.
 */
#include "host/command_line.h"

#include <cctype>
#include <cstdlib>
#include <string>

#include "common/rounding.h"

namespace corvane {

Mode mode_of(std::string_view arguments) {
    const std::string_view switch_ = arguments.substr(0, 2);
    if (switch_ == "/c") return Mode::Dialog;
    if (switch_ == "/a") return Mode::Password;
    if (switch_ == "/p") return Mode::Preview;
    return Mode::FullScreen;
}

namespace {

bool skipped(char c) {
    return c == ' ' || c == '\t' || c == '\n';
}

// The number's characters with the skipped ones left out, as far as they can form a
// number: a sign, digits, a decimal point and digits, an exponent.
std::string number_prefix(std::string_view text) {
    // Skipped characters are removed first, so " 1 2\t3" reads as 123.
    std::string kept;
    for (char c : text)
        if (!skipped(c)) kept += c;

    std::size_t i = 0;
    auto digits = [&] {
        const std::size_t from = i;
        while (i < kept.size() && std::isdigit(static_cast<unsigned char>(kept[i]))) ++i;
        return i > from;
    };
    if (i < kept.size() && (kept[i] == '+' || kept[i] == '-')) ++i;
    bool any = digits();
    if (i < kept.size() && kept[i] == '.') {
        ++i;
        // digits() is called before "|| any" so that the fraction is consumed even when the
        // integer part already had digits.
        any = digits() || any;
    }
    // With no digit on either side of the point, as in "-" or ".", the text reads as 0.
    if (!any) return "0";
    const std::size_t mantissa_end = i;
    if (i < kept.size() && (kept[i] == 'e' || kept[i] == 'E')) {
        ++i;
        if (i < kept.size() && (kept[i] == '+' || kept[i] == '-')) ++i;
        // An exponent without digits is left out: "12e+" reads as 12.
        if (!digits()) i = mantissa_end;
    }
    return kept.substr(0, i);
}

}  // namespace

bool read_window_handle(std::string_view text, std::int32_t& handle) {
    const std::string number = number_prefix(text);
    // strtod reads the kept prefix in full; round_to decides whether the value fits.
    return round_to(std::strtod(number.c_str(), nullptr), handle);
}

}  // namespace corvane
