#pragma once

// The page's options, read from its address: the query's parameters carry the names and
// values of the X11 program's options (style, scheme, density, auto-change, snowflakes,
// trees, seed, frames), and speed stands for its --max-fps. A bad or unknown parameter is
// a message that names it, which the page shows in place of the picture.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "settings/settings.h"

namespace corvane::web {

struct PageOptions {
    Settings settings;
    std::optional<std::int32_t> seed;  // seconds since midnight at the first frame
    std::optional<long> frames;        // draw this many, then hold the picture
    std::optional<int> speed;          // frames per second; kUnlimitedSpeed for none
    friend bool operator==(const PageOptions&, const PageOptions&) = default;
};

struct BadParameter {
    std::string name;     // as written in the address, decoded
    std::string message;  // one line that names it and says what it allows
};

using ParsedQuery = std::variant<PageOptions, BadParameter>;

// query: the address's query, with or without its leading '?'. Names and values are
// percent-decoded ('+' is a blank). A switch (auto-change, snowflakes, trees) stands alone
// or takes one of 1, true, yes, on, 0, false, no, off. A parameter given twice is bad.
ParsedQuery parse_query(std::string_view query);

// The pace: speed when given; otherwise a still (frames) as fast as the machine allows,
// the slowest pace when the browser asks for less motion, and the classic pace.
int frames_per_second(const PageOptions& options, bool reduced_motion);

// The names the page takes, for messages and the settings panel.
extern const char* const kParameterNames;

}  // namespace corvane::web
