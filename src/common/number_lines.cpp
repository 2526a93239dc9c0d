/*
 * Writes and reads the program's one-number-per-line text. number_line builds a line from a sign
 * column, the decimal digits, a blank and CR LF. NumberLineReader::next skips separators, cuts out
 * the next field and parses it whole as a 32-bit integer, and at_end says whether only separators
 * remain after the reader's position.
 */
#include "common/number_lines.h"

#include <charconv>

namespace corvane {

namespace {
bool is_separator(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}
}  // namespace

std::string number_line(std::int32_t value) {
    std::string line = value < 0 ? "-" : " ";
    // Widened to 64 bits so that negating the lowest value, -2147483648, gives 2147483648 instead
    // of overflowing an int32.
    const std::int64_t magnitude = value < 0 ? -static_cast<std::int64_t>(value) : value;
    line += std::to_string(magnitude);
    line += " \r\n";
    return line;
}

bool NumberLineReader::next(std::int32_t& value) {
    while (pos_ < text_.size() && is_separator(text_[pos_])) ++pos_;
    const std::size_t start = pos_;
    while (pos_ < text_.size() && !is_separator(text_[pos_])) ++pos_;
    const std::string_view field = text_.substr(start, pos_ - start);
    if (field.empty()) return false;

    std::string_view digits = field;
    // std::from_chars takes no leading plus, so one is dropped here; "+-5" still fails.
    if (digits.front() == '+') digits.remove_prefix(1);
    std::int32_t parsed = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), parsed);
    // "12a" parses 12 but stops short of the end, so it is rejected; pos_ is already past the
    // field, so it stays consumed.
    if (error != std::errc{} || end != digits.data() + digits.size()) return false;
    value = parsed;
    return true;
}

bool NumberLineReader::at_end() const {
    for (std::size_t i = pos_; i < text_.size(); ++i)
        if (!is_separator(text_[i])) return false;
    return true;
}

}  // namespace corvane
