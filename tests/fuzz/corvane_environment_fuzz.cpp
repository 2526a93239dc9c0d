// Feeds arbitrary values of corvane's environment variables, XSCREENSAVER_WINDOW (the
// window a screensaver program gives) and CORVANE_TODAY (the date taken for today), with
// a few command lines. The first byte chooses the command line (bits 2 to 4) and which
// variables are set (bit 0, bit 1); the rest up to the first NUL is XSCREENSAVER_WINDOW,
// what follows up to the next NUL CORVANE_TODAY. Whatever they are:
// - an empty value counts as unset;
// - a refusal is one short printable line, and names the variable when the command line
//   alone is accepted;
// - XSCREENSAVER_WINDOW, like --window-id, makes the program hosted; it names the window
//   unless --window-id does, and plain digits name that window;
// - CORVANE_TODAY gives a day of the calendar, which written as MM-DD reads the same;
// - accepted options read back the same from the command line they make.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "fuzz/corvane_options_checks.h"

namespace {

using corvane::x11::BadCommandLine;
using corvane::x11::Environment;
using corvane::x11::Options;
using corvane::x11::ParsedCommandLine;

constexpr std::size_t kDigitsThatAlwaysFit = 9;

const std::vector<std::vector<std::string>> kCommandLines = {
    {},
    {"--window"},
    {"--root"},
    {"--window-id", "0x2a"},
    {"-window-id", "42", "--root"},
    {"--style", "webs", "--frames", "10"},
    {"-root", "--fps", "--snowflakes", "--trees"},
    {"--density", "101"},
};

bool same(const ParsedCommandLine& a, const ParsedCommandLine& b) {
    if (a.index() != b.index()) return false;
    if (const auto* refusal = std::get_if<BadCommandLine>(&a))
        return refusal->message == std::get<BadCommandLine>(b).message;
    if (const auto* options = std::get_if<Options>(&a)) {
        const Options& other = std::get<Options>(b);
        return corvane::fuzz::same_choices(*options, other) && options->hosted == other.hosted &&
               options->today.has_value() == other.today.has_value() &&
               (!options->today || (options->today->month == other.today->month &&
                                    options->today->day == other.today->day));
    }
    return true;
}

bool plain_digits(std::string_view text) {
    return !text.empty() && text.size() <= kDigitsThatAlwaysFit &&
           text.find_first_not_of("0123456789") == std::string_view::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const unsigned choice = data[0];
    const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::string window(rest.substr(0, rest.find('\0')));
    const std::string_view after =
        window.size() < rest.size() ? rest.substr(window.size() + 1) : std::string_view();
    const std::string today(after.substr(0, after.find('\0')));
    const std::vector<std::string>& args = kCommandLines[(choice >> 2) % kCommandLines.size()];
    const Environment environment = {choice & 1 ? window.c_str() : nullptr,
                                     choice & 2 ? today.c_str() : nullptr};

    const ParsedCommandLine parsed = corvane::fuzz::parse(args, environment);
    corvane::fuzz::check(parsed);

    // Empty is unset.
    const Environment unset_if_empty = {
        environment.screensaver_window && *environment.screensaver_window
            ? environment.screensaver_window
            : nullptr,
        environment.today && *environment.today ? environment.today : nullptr};
    if (!same(parsed, corvane::fuzz::parse(args, unset_if_empty))) std::abort();

    const ParsedCommandLine without = corvane::fuzz::parse(args, {});
    if (const auto* refusal = std::get_if<BadCommandLine>(&parsed)) {
        if (std::holds_alternative<Options>(without) &&
            !refusal->message.starts_with("XSCREENSAVER_WINDOW: ") &&
            !refusal->message.starts_with("CORVANE_TODAY: "))
            std::abort();
    }
    if (const auto* options = std::get_if<Options>(&parsed)) {
        const bool window_id_given =
            std::get<Options>(without).target == corvane::x11::Target::WindowId;
        const bool named = unset_if_empty.screensaver_window != nullptr;
        if (options->hosted != (named || window_id_given)) std::abort();
        if (named && !window_id_given) {
            if (options->target != corvane::x11::Target::WindowId) std::abort();
            if (plain_digits(window) && options->window_id != std::stoul(window)) std::abort();
        }
        if (options->today.has_value() != (unset_if_empty.today != nullptr)) std::abort();
        if (options->today) {
            const std::string written =
                std::to_string(options->today->month) + "-" + std::to_string(options->today->day);
            const auto again = corvane::fuzz::parse({}, {nullptr, written.c_str()});
            const auto* read = std::get_if<Options>(&again);
            if (!read || !read->today || read->today->month != options->today->month ||
                read->today->day != options->today->day)
                std::abort();
        }
    }
    return 0;
}
