// Feeds arbitrary bytes to the settings file reader, in and out of the holiday season.
// Whatever the bytes, the dialog must end with sane settings, and writing them and
// reading them back (in the same season) must give every control the same value again.
//
// The two dialogs are built once; each input only puts their controls back to their
// designed values, which costs less than the reading itself. The dialogs are compared as
// plain arrays of values: under the sanitizers every allocation costs more than a read.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "settings/form2_state.h"
#include "settings/settings_file.h"

namespace {

using corvane::Form;
using corvane::kForm2ControlCount;
using corvane::kForm2Design;
using corvane::testing::Form2ForTest;
using corvane::testing::settings_of;

Form& as_designed(Form2ForTest& dialog) {
    Form& form = dialog.form();
    for (int control = 0; control < kForm2ControlCount; ++control)
        form.set_value(control, kForm2Design.controls[control].initial_value);
    return form;
}

using Values = std::array<int, kForm2ControlCount>;

Values values_of(const Form& form) {
    Values values{};
    for (int control = 0; control < kForm2ControlCount; ++control)
        values[control] = form.value(control);
    return values;
}

void check(std::string_view text, bool holiday_season) {
    static Form2ForTest first, second;
    Form& read = as_designed(first);
    corvane::read_settings_file(text, read, holiday_season);
    if (!is_sane(settings_of(read))) std::abort();

    const std::string rewritten = corvane::settings_file_text(read, holiday_season);
    Form& read_again = as_designed(second);
    corvane::read_settings_file(rewritten, read_again, holiday_season);
    if (values_of(read_again) != values_of(read)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    check(text, false);
    check(text, true);
    return 0;
}
