#pragma once

#include "port/next.h"
#include "port/window_layer.h"

namespace corvane {

// 1 to 25 December: the holiday extras may show and the settings file has its holiday line.
bool is_holiday_season(CalendarDate date);

}  // namespace corvane
