/*
 * Parses the page address's query into CommandOptions. Each &-separated item is split at its first
 * '=' and its name and value are percent-decoded. The name is looked up in kParameters, and the
 * value is applied through that name's row of the option table. The first unknown, repeated or
 * unacceptable parameter ends parsing with a BadParameter; otherwise settle_pace finishes the
 * options.
 */
#include "frontends/web/page_options.h"

#include <array>

namespace corvane::web {

namespace {

// The rows of the one option table that the page takes, in the order messages list them.
constexpr std::array<std::string_view, 9> kParameters = {
    "style", "scheme", "density", "auto-change", "snowflakes", "trees", "speed", "seed", "frames"};

std::string parameter_names() {
    std::string names;
    for (const std::string_view name : kParameters)
        names += (names.empty() ? "" : ", ") + std::string(name);
    return names;
}

int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// '+' is a blank and %XY a byte; a '%' without two hex digits stays as it is.
std::string decoded(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%' && i + 2 < text.size() && hex_digit(text[i + 1]) >= 0 &&
                   hex_digit(text[i + 2]) >= 0) {
            out += static_cast<char>(hex_digit(text[i + 1]) * 16 + hex_digit(text[i + 2]));
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace

ParsedQuery parse_query(std::string_view query) {
    if (query.starts_with('?')) query.remove_prefix(1);
    CommandOptions options;
    // Indexed like kParameters, to catch a parameter given twice.
    std::array<bool, 9> given{};
    while (!query.empty()) {
        const std::size_t amp = query.find('&');
        const std::string_view item = query.substr(0, amp);
        query = amp == std::string_view::npos ? std::string_view{} : query.substr(amp + 1);
        // Empty items, as from "a&&b" or a trailing '&', are skipped.
        if (item.empty()) continue;
        const std::size_t equals = item.find('=');
        const std::string name = decoded(item.substr(0, equals));
        // A name without '=' gets an empty value, which is how a switch stands alone.
        const std::string value =
            equals == std::string_view::npos ? std::string{} : decoded(item.substr(equals + 1));

        std::size_t index = 0;
        while (index < kParameters.size() && kParameters[index] != name) ++index;
        if (index == kParameters.size())
            return BadParameter{name, "unknown parameter " + quoted_text(name) +
                                          "; the page takes " + parameter_names()};
        const CommandOption& parameter = *command_option(kParameters[index]);
        if (given[index])
            return BadParameter{name, "the parameter " + quoted_text(name) + " is given twice"};
        given[index] = true;
        // Options are applied as the items come, so the message returned is that of the first
        // failing item.
        if (!parameter.apply(value, options))
            return BadParameter{name,
                                name + ": " + quoted_text(value) + " is not " + parameter.allows};
    }
    settle_pace(options);
    return options;
}

}  // namespace corvane::web
