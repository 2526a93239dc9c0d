// Feeds arbitrary command lines to corvane, the X11 program, and to corvane-wayland: the
// bytes are its arguments, one between each NUL and the next, as the system hands them
// over. Whatever they are, a refusal is one short printable line, the same arguments give
// the same answer, and accepted options are sane and read back the same from the command
// line they make (corvane_options_checks.h).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "frontends/wayland/options.h"
#include "fuzz/corvane_options_checks.h"

namespace {

constexpr std::size_t kMostArguments = 64;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> args;
    std::size_t start = 0;
    while (start <= bytes.size() && args.size() < kMostArguments) {
        const std::size_t end = std::min(bytes.find('\0', start), bytes.size());
        args.emplace_back(bytes.substr(start, end - start));
        start = end + 1;
    }
    const corvane::x11::ParsedCommandLine parsed = corvane::fuzz::parse(args, {});
    corvane::fuzz::check(parsed);
    if (parsed.index() != corvane::fuzz::parse(args, {}).index()) std::abort();

    std::vector<const char*> argv = {"corvane-wayland"};
    for (const std::string& arg : args) argv.push_back(arg.c_str());
    const auto wayland = [&] {
        return corvane::wayland::parse_command_line(static_cast<int>(argv.size()), argv.data(),
                                                    nullptr);
    };
    const corvane::wayland::ParsedCommandLine on_wayland = wayland();
    if (const auto* refusal = std::get_if<corvane::wayland::BadCommandLine>(&on_wayland))
        corvane::fuzz::check_refusal(refusal->message);
    if (const auto* options = std::get_if<corvane::wayland::Options>(&on_wayland))
        corvane::fuzz::check_options(options->common);
    if (on_wayland.index() != wayland().index()) std::abort();
    return 0;
}
