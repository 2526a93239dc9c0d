#pragma once

// The names by which command lines choose a draw style and a colour scheme, each with the
// properties dialog's option button that it selects.

#include <array>
#include <string_view>

#include "settings/form2_design.h"

namespace corvane {

struct SettingName {
    std::string_view name;
    Form2Control control;
};

inline constexpr std::array kStyleNames = {
    SettingName{"lines", Option1},
    SettingName{"boxes", Option2},
    SettingName{"crosshatch", Option3},
    SettingName{"webs", Option4},
};

inline constexpr std::array kSchemeNames = {
    SettingName{"millions", Option6},
    SettingName{"old-school", Option7},
    SettingName{"web-safe", Option8},
    SettingName{"corvane", Option9},
    SettingName{"starburst", Option10},
    SettingName{"black-and-white", Option11},
    SettingName{"holiday-traditional", Option12},
    SettingName{"holiday-contemporary", Option13},
    SettingName{"red-and-gold", Option14},
    SettingName{"the-blues", Option15},
    SettingName{"underwater", Option16},
    SettingName{"greens", Option17},
};

}  // namespace corvane
