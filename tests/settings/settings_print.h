#pragma once

#include <ostream>

#include "settings/option_tables.h"
#include "settings/settings.h"

namespace corvane {

// How a test failure shows settings: the dialog's captions and the values.
inline std::ostream& operator<<(std::ostream& out, const Settings& s) {
    return out << "style \"" << caption_of(row_of(s.style)) << "\" scheme \""
               << caption_of(row_of(s.scheme)) << "\" auto " << s.automatic_change << " snow "
               << s.snowflakes << " trees " << s.trees << " density " << s.density << " speed "
               << s.speed;
}

namespace testing {

// What any settings file, however damaged, must leave behind when read over the first
// run's settings: a style and a scheme of the tables (never the style that is not stored),
// a density in range and a speed.
inline bool is_sane(const Settings& s) {
    const auto style = static_cast<std::size_t>(s.style);
    const auto scheme = static_cast<std::size_t>(s.scheme);
    return style < kDrawStyles.size() && row_of(s.style).file_code != kNotStored &&
           scheme < kColorSchemes.size() && s.density >= 0 && s.density <= 100 && is_speed(s.speed);
}

}  // namespace testing
}  // namespace corvane
