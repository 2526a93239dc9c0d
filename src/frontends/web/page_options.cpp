#include "frontends/web/page_options.h"

#include <array>
#include <charconv>
#include <functional>

#include "port/option_values.h"
#include "settings/option_tables.h"

namespace corvane::web {

const char* const kParameterNames =
    "style, scheme, density, auto-change, snowflakes, trees, speed, seed, frames";

namespace {

constexpr long kMostFrames = 1000000000L;
constexpr int kMostFramesPerSecond = 1000000;

bool parse_switch(std::string_view value, bool& on) {
    for (std::string_view yes : {"", "1", "true", "yes", "on"})
        if (value == yes) return on = true;
    for (std::string_view no : {"0", "false", "no", "off"})
        if (value == no) {
            on = false;
            return true;
        }
    return false;
}

constexpr std::string_view kSwitchValues = "nothing, or one of 1, true, yes, on, 0, false, no, off";

// One row per parameter.
struct Parameter {
    std::string_view name;
    std::string allows;
    std::function<bool(std::string_view value, PageOptions& options)> apply;
};

const std::array<Parameter, 9>& parameters() {
    static const std::array<Parameter, 9> table = {{
        {"style", list_of(kDrawStyles),
         [](std::string_view v, PageOptions& o) { return style_named(v, o.settings.style); }},
        {"scheme", list_of(kColorSchemes),
         [](std::string_view v, PageOptions& o) { return scheme_named(v, o.settings.scheme); }},
        {"density", "a whole number from 0 to 100",
         [](std::string_view v, PageOptions& o) {
             return parse_number(v, o.settings.density, 0, 100);
         }},
        {"auto-change", std::string(kSwitchValues),
         [](std::string_view v, PageOptions& o) {
             return parse_switch(v, o.settings.automatic_change);
         }},
        {"snowflakes", std::string(kSwitchValues),
         [](std::string_view v, PageOptions& o) { return parse_switch(v, o.settings.snowflakes); }},
        {"trees", std::string(kSwitchValues),
         [](std::string_view v, PageOptions& o) { return parse_switch(v, o.settings.trees); }},
        // As corvane's --max-fps, 0 is unlimited.
        {"speed", "a whole number of frames per second from 0 (unlimited) to 1000000, or unlimited",
         [](std::string_view v, PageOptions& o) {
             int fps = 0;
             if (v == "unlimited") {
                 o.speed = kUnlimitedSpeed;
                 return true;
             }
             if (!parse_number(v, fps, 0, kMostFramesPerSecond)) return false;
             o.speed = fps == 0 ? kUnlimitedSpeed : fps;
             return true;
         }},
        {"seed", "a whole number from 0 to 2147483647",
         [](std::string_view v, PageOptions& o) {
             std::int32_t seed = 0;
             if (!parse_number(v, seed, 0, 2147483647)) return false;
             o.seed = seed;
             return true;
         }},
        {"frames", "a whole number from 1 to 1000000000",
         [](std::string_view v, PageOptions& o) {
             long frames = 0;
             if (!parse_number(v, frames, 1L, kMostFrames)) return false;
             o.frames = frames;
             return true;
         }},
    }};
    return table;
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

// What a message shows of a value: at most this many characters of it.
constexpr std::size_t kLongestQuotedValue = 40;

std::string quoted(std::string_view text) {
    if (text.size() <= kLongestQuotedValue) return "'" + std::string(text) + "'";
    return "'" + std::string(text.substr(0, kLongestQuotedValue)) + "...'";
}

}  // namespace

ParsedQuery parse_query(std::string_view query) {
    if (query.starts_with('?')) query.remove_prefix(1);
    PageOptions options;
    std::array<bool, 9> given{};
    while (!query.empty()) {
        const std::size_t amp = query.find('&');
        const std::string_view item = query.substr(0, amp);
        query = amp == std::string_view::npos ? std::string_view{} : query.substr(amp + 1);
        if (item.empty()) continue;
        const std::size_t equals = item.find('=');
        const std::string name = decoded(item.substr(0, equals));
        const std::string value =
            equals == std::string_view::npos ? std::string{} : decoded(item.substr(equals + 1));

        std::size_t index = 0;
        while (index < parameters().size() && parameters()[index].name != name) ++index;
        if (index == parameters().size())
            return BadParameter{
                name, "unknown parameter " + quoted(name) + "; the page takes " + kParameterNames};
        const Parameter& parameter = parameters()[index];
        if (given[index]) return BadParameter{name, "the parameter '" + name + "' is given twice"};
        given[index] = true;
        if (!parameter.apply(value, options))
            return BadParameter{name, name + ": " + quoted(value) + " is not " + parameter.allows};
    }
    return options;
}

int frames_per_second(const PageOptions& options, bool reduced_motion) {
    if (options.speed) return *options.speed;
    if (options.frames) return kUnlimitedSpeed;
    return reduced_motion ? kSlowestSpeed : kClassicSpeed;
}

}  // namespace corvane::web
