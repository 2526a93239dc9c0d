/*
 * Reads a properties form's two option groups, three check boxes and scroll bar into one Settings
 * value, so tests can compare what the dialog holds by equality and print it when a check fails.
 * Form2ForTest builds the form from the designed values and ignores every event it raises.
 * settings_of collects the selected buttons of each group in group order, and is_sane and
 * operator<< then judge and show the result.
 */
#pragma once

#include <array>
#include <ostream>
#include <vector>

#include "platform/forms.h"
#include "settings/form2_design.h"

namespace corvane::testing {

// Each array sets the order in which selected() reports that group's buttons; a button in neither
// array is never read.
inline constexpr std::array kStyleGroup = {Option1, Option2, Option3, Option4, Option5};
inline constexpr std::array kSchemeGroup = {Option6,  Option7,  Option8,  Option9,
                                            Option10, Option11, Option12, Option13,
                                            Option14, Option15, Option16, Option17};

// A properties dialog that nobody watches, with its designed values.
class Form2ForTest final : private FormEvents {
public:
    // The form gets this object as its event receiver, and the three handlers below do nothing
    // with any event.
    Form2ForTest() : form_(kForm2Design, *this) {}
    Form& form() { return form_; }

private:
    void button_clicked(int) override {}
    void activated() override {}
    void closed_by_user() override {}
    Form form_;
};

// Everything the settings file is about, as the dialog holds it.
struct Settings {
    std::vector<Form2Control> styles;   // the selected ones; a sane dialog has one
    std::vector<Form2Control> schemes;  // likewise
    int auto_change = 0;
    int snowflakes = 0;
    int trees = 0;
    int density = 0;
    bool operator==(const Settings&) const = default;
};

// Keeps every selected option in array order rather than picking one, so a group with two buttons
// selected yields two entries and fails is_sane.
template <std::size_t N>
std::vector<Form2Control> selected(const Form& form, const std::array<Form2Control, N>& group) {
    std::vector<Form2Control> result;
    for (Form2Control option : group) {
        if (form.is_selected(option)) result.push_back(option);
    }
    return result;
}

// The braced values follow the field order of Settings: Check1 is auto_change, Check2 snowflakes,
// Check3 trees and HScroll1 density.
inline Settings settings_of(const Form& form) {
    return {selected(form, kStyleGroup), selected(form, kSchemeGroup), form.value(Check1),
            form.value(Check2),          form.value(Check3),           form.value(HScroll1)};
}

// What any settings file, however damaged, must leave behind.
inline bool is_sane(const Settings& s) {
    // A grey check box (value 2), or any value other than 0 or 1, fails here.
    auto is_flag = [](int v) { return v == 0 || v == 1; };
    return s.styles.size() == 1 && s.schemes.size() == 1 && is_flag(s.auto_change) &&
           is_flag(s.snowflakes) && is_flag(s.trees) && s.density >= 0 && s.density <= 100;
}

// Writes each group as its controls' design names between brackets, with an empty group shown as
// "[ ]", so a failure shows exactly which buttons were selected.
inline std::ostream& operator<<(std::ostream& out, const Settings& s) {
    auto names = [&out](const std::vector<Form2Control>& options) {
        out << '[';
        for (Form2Control o : options) out << ' ' << kForm2Design.controls[o].name;
        out << " ]";
    };
    out << "style ";
    names(s.styles);
    out << " scheme ";
    names(s.schemes);
    return out << " auto " << s.auto_change << " snow " << s.snowflakes << " trees " << s.trees
               << " density " << s.density;
}

}  // namespace corvane::testing
