#pragma once

// The properties dialog's controls read and written as settings. The dialog is the one
// home of the live settings, so these read its controls at each use and keep no copy.

#include <optional>

#include "platform/forms.h"
#include "settings/form2_design.h"
#include "settings/option_tables.h"

namespace corvane {

inline bool is_selected(const Form& form2, DrawStyle style) {
    return form2.is_selected(row_of(style).option);
}
inline bool is_selected(const Form& form2, ColorScheme scheme) {
    return form2.is_selected(row_of(scheme).option);
}

// The first selected in table order; none when no option of the group is selected.
inline std::optional<DrawStyle> selected_style(const Form& form2) {
    for (const DrawStyleRow& row : kDrawStyles) {
        if (form2.is_selected(row.option)) return row.style;
    }
    return std::nullopt;
}
inline std::optional<ColorScheme> selected_scheme(const Form& form2) {
    for (const ColorSchemeRow& row : kColorSchemes) {
        if (form2.is_selected(row.option)) return row.scheme;
    }
    return std::nullopt;
}

// Selecting an option clears the others of its group only.
inline void select(Form& form2, DrawStyle style) {
    form2.select(row_of(style).option);
}
inline void select(Form& form2, ColorScheme scheme) {
    form2.select(row_of(scheme).option);
}

// "Color change density", 0 to 100. The scroll bar refuses a value outside its range and
// keeps the one it had.
inline int density(const Form& form2) {
    return form2.value(HScroll1);
}
inline bool set_density(Form& form2, int density) {
    return form2.set_value(HScroll1, density);
}

// The check boxes hold 0, 1 or 2 (grey). The extras count grey as on; the automatic
// change counts only a tick.
inline bool automatic_change_ticked(const Form& form2) {
    return form2.value(Check1) == 1;
}
inline bool snowflakes(const Form& form2) {
    return form2.value(Check2) > 0;
}
inline bool trees(const Form& form2) {
    return form2.value(Check3) > 0;
}
inline void tick_automatic_change(Form& form2) {
    form2.set_value(Check1, 1);
}
inline void set_snowflakes(Form& form2, bool on) {
    form2.set_value(Check2, on ? 1 : 0);
}
inline void set_trees(Form& form2, bool on) {
    form2.set_value(Check3, on ? 1 : 0);
}

}  // namespace corvane
