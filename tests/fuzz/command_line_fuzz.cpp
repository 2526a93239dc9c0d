// Feeds arbitrary bytes to the command-line readers, as the system hands over a whole
// command line: the argument string after the program's name, its mode and, after "/p",
// the preview window's handle. Whatever the bytes, each keeps its rule:
// - the arguments are a tail of the line that starts with no blank;
// - the mode depends on the first two characters alone;
// - blanks, tabs and line feeds anywhere in the handle's text change nothing, plain
//   digits read as their number, and a failed read leaves the handle as it was.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "host/command_line.h"
#include "port/system_command_line.h"

namespace {

constexpr std::int32_t kUntouched = -77;
constexpr std::size_t kDigitsThatAlwaysFit = 9;

bool skipped(char c) {
    return c == ' ' || c == '\t' || c == '\n';
}

void check_handle(std::string_view text) {
    std::int32_t handle = kUntouched;
    const bool read = corvane::read_window_handle(text, handle);
    if (!read && handle != kUntouched) std::abort();

    std::string kept;
    for (char c : text)
        if (!skipped(c)) kept += c;
    std::int32_t handle_of_kept = kUntouched;
    if (corvane::read_window_handle(kept, handle_of_kept) != read || handle_of_kept != handle)
        std::abort();

    const bool plain_digits = !kept.empty() && kept.size() <= kDigitsThatAlwaysFit &&
                              kept.find_first_not_of("0123456789") == std::string::npos;
    if (plain_digits && (!read || handle != std::stoi(kept))) std::abort();
}

std::string_view arguments_of(std::string_view line) {
    const std::string_view arguments = corvane::arguments_after_program_name(line);
    const bool is_tail = arguments.data() + arguments.size() == line.data() + line.size() &&
                         arguments.size() <= line.size();
    const bool starts_blank =
        !arguments.empty() && (arguments.front() == ' ' || arguments.front() == '\t');
    if (!is_tail || starts_blank) std::abort();
    return arguments;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view line(reinterpret_cast<const char*>(data), size);
    const std::string_view arguments = arguments_of(line);
    const corvane::Mode mode = corvane::mode_of(arguments);
    if (mode != corvane::mode_of(arguments.substr(0, 2))) std::abort();
    if (mode == corvane::Mode::Preview) check_handle(arguments.substr(2));
    // The number reader on its own, without the switch in front.
    check_handle(line);
    return 0;
}
