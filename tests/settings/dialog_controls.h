#pragma once

#include "port/forms.h"
#include "settings/dialog_binding.h"
#include "settings/form2_design.h"
#include "settings/settings.h"

namespace corvane::testing {

// The properties dialog's controls with their designed values, shown by no window: for
// tests of what the controls and the settings make of each other.
class DialogControls final : private FormEvents {
public:
    Form form{kForm2Design, *this};

private:
    void button_clicked(int) override {}
    void activated() override {}
    void closed_by_user() override {}
};

// The settings as the dialog gives them when its three check boxes hold these values,
// each 0, 1 or 2 (grey).
inline Settings with_check_boxes(Settings settings, int automatic_change, int snowflakes,
                                 int trees) {
    DialogControls controls;
    show_in_controls(settings, controls.form);
    controls.form.set_value(Check1, automatic_change);
    controls.form.set_value(Check2, snowflakes);
    controls.form.set_value(Check3, trees);
    read_controls(controls.form, settings);
    return settings;
}

}  // namespace corvane::testing
