/*
 * Maps command-line names to draw styles and colour schemes, and turns chosen settings into
 * settings-file text. The text comes from filling in a settings form built from its design and
 * asking that form for what its OK would save. This way chosen settings go through the same rules
 * as settings picked in the dialog.
 */
#include "settings/chosen_settings.h"

#include "settings/form2_design.h"
#include "settings/form2_settings.h"
#include "settings/settings_file.h"

namespace corvane {

namespace {
template <class Rows, class Id>
bool row_named(std::string_view name, const Rows& rows, Id Rows::value_type::*id, Id& value) {
    for (const auto& row : rows)
        if (!row.command_line_name.empty() && row.command_line_name == name) {
            // The member pointer lets one search serve both tables: it reads the style or scheme
            // field of the matching row.
            value = row.*id;
            return true;
        }
    return false;
}

// The form needs a receiver for its events; this one ignores them all, since nobody sees the form.
struct NoEvents final : FormEvents {
    void button_clicked(int) override {}
    void activated() override {}
    void closed_by_user() override {}
};
}  // namespace

bool style_named(std::string_view name, DrawStyle& style) {
    return row_named(name, kDrawStyles, &DrawStyleRow::style, style);
}

bool scheme_named(std::string_view name, ColorScheme& scheme) {
    return row_named(name, kColorSchemes, &ColorSchemeRow::scheme, scheme);
}

std::string settings_file_text(const ChosenSettings& chosen, bool holiday_season) {
    NoEvents no_events;
    Form form2(kForm2Design, no_events);
    select(form2, chosen.style);
    select(form2, chosen.scheme);
    set_density(form2, chosen.density);
    // The box is ticked only when chosen; otherwise it stays as the design leaves it.
    if (chosen.automatic_change) tick_automatic_change(form2);
    set_snowflakes(form2, chosen.snowflakes);
    set_trees(form2, chosen.trees);
    return settings_file_text(form2, holiday_season);
}

}  // namespace corvane
