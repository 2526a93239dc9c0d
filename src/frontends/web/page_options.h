#pragma once

// The page's options, read from its address: the query's parameters carry the names and
// values of the one option table (settings/command_options.h): style, scheme, density,
// auto-change, snowflakes, trees, speed, seed, frames. A bad or unknown parameter is a
// message that names it, which the page shows in place of the picture.

#include <string>
#include <string_view>
#include <variant>

#include "settings/command_options.h"

namespace corvane::web {

struct BadParameter {
    std::string name;     // as written in the address, decoded
    std::string message;  // one line that names it and says what it allows
};

using ParsedQuery = std::variant<CommandOptions, BadParameter>;

// query: the address's query, with or without its leading '?'. Names and values are
// percent-decoded ('+' is a blank). A switch (auto-change, snowflakes, trees) stands alone
// or takes one of 1, true, yes, on, 0, false, no, off. A parameter given twice is bad.
ParsedQuery parse_query(std::string_view query);

}  // namespace corvane::web
