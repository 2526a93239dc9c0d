#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace corvane {

// The program's text files hold one number per line: a blank in place of the sign
// (or a minus), the decimal digits, a blank, CR LF.
std::string number_line(std::int32_t value);

// Reads numbers one after another; blanks, tabs and line ends only separate them.
class NumberLineReader {
public:
    explicit NumberLineReader(std::string_view text) : text_(text) {}

    // Reads the next field into value. A field that is not a whole number that fits
    // 32 bits is consumed and leaves value untouched, as does the end of the text.
    bool next(std::int32_t& value);
    // Nothing but separators left.
    bool at_end() const;

private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

}  // namespace corvane
