#pragma once

#include <optional>

#include "platform/window_layer.h"
#include "settings/settings.h"

namespace corvane {

// Loads the screensaver form on the given window layer and runs the mode its command
// line asks for. It comes back only in modes that end by themselves; otherwise the
// program ends through WindowLayer::end_program(). Given settings (a command line's
// choice) take the place of the settings file.
void run_screensaver(WindowLayer& layer, std::optional<Settings> given = {});

// 1 to 25 December: the holiday extras may show and the settings file has its holiday line.
bool is_holiday_season(CalendarDate date);

}  // namespace corvane
