#pragma once

// Between the properties dialog's controls and the settings: the one place that knows
// which control shows which setting.

#include "platform/forms.h"
#include "settings/settings.h"

namespace corvane {

// What the controls show. An option group with no option selected keeps the setting's
// value. The check boxes may hold 2 (grey): the extras count grey as on, the automatic
// change counts only a tick.
void read_controls(const Form& form2, Settings& settings);

// Shows the settings in the controls, changing only the controls that show something
// else: a grey check box whose setting is on stays grey.
void show_in_controls(const Settings& settings, Form& form2);

}  // namespace corvane
