// Feeds arbitrary bytes to the settings file reader, in and out of the holiday season.
// Whatever the bytes, the reader must leave sane settings, and writing them and reading
// them back (in the same season) must give the same settings again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "settings/settings_file.h"
#include "settings/settings_print.h"

namespace {

void check(std::string_view text, bool holiday_season) {
    corvane::Settings read;
    corvane::read_settings_file(text, read, holiday_season);
    if (!corvane::testing::is_sane(read)) std::abort();

    const std::string rewritten = corvane::settings_file_text(read, holiday_season);
    corvane::Settings read_again;
    corvane::read_settings_file(rewritten, read_again, holiday_season);
    if (read_again != read) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    check(text, false);
    check(text, true);
    return 0;
}
