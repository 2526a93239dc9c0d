// Feeds arbitrary bytes to the settings file reader, in and out of the holiday season.
// Whatever the bytes, the dialog must end with sane settings, and writing them and
// reading them back (in the same season) must give the same settings again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "settings/form2_state.h"
#include "settings/settings_file.h"

namespace {

using corvane::testing::Form2ForTest;
using corvane::testing::settings_of;

void check(std::string_view text, bool holiday_season) {
    Form2ForTest first;
    corvane::read_settings_file(text, first.form(), holiday_season);
    const auto settings = settings_of(first.form());
    if (!is_sane(settings)) std::abort();

    const std::string rewritten = corvane::settings_file_text(first.form(), holiday_season);
    Form2ForTest second;
    corvane::read_settings_file(rewritten, second.form(), holiday_season);
    if (settings_of(second.form()) != settings) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    check(text, false);
    check(text, true);
    return 0;
}
