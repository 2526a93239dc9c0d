#pragma once

#include <array>
#include <initializer_list>
#include <span>

#include "platform/forms.h"
#include "settings/form2_design.h"

namespace corvane::test {

// A properties dialog whose option buttons are each a group of their own, so a test can
// make several of them True at once, which the real dialog never allows.
class Form2Options : private FormEvents {
public:
    Form2Options() : controls_(independent_options()), form_(design_, *this) { select_only({}); }
    Form2Options(std::initializer_list<Form2Control> selected) : Form2Options() {
        select_only(selected);
    }
    Form2Options(const Form2Options&) = delete;
    Form2Options& operator=(const Form2Options&) = delete;

    // Exactly these options True, every other one False.
    void select_only(std::span<const Form2Control> selected) {
        for (std::size_t row = 0; row < controls_.size(); ++row) {
            if (controls_[row].kind == ControlKind::OptionButton)
                form_.set_value(static_cast<int>(row), 0);
        }
        for (const Form2Control option : selected) form_.select(option);
    }
    void select_only(std::initializer_list<Form2Control> selected) {
        select_only(std::span<const Form2Control>(selected.begin(), selected.size()));
    }

    const Form& form() const { return form_; }

private:
    using Rows = std::array<ControlDesign, kForm2ControlCount>;

    static Rows independent_options() {
        Rows rows;
        for (std::size_t row = 0; row < rows.size(); ++row) {
            rows[row] = kForm2Design.controls[row];
            if (rows[row].kind == ControlKind::OptionButton)
                rows[row].container = static_cast<int>(row);
        }
        return rows;
    }

    void button_clicked(int) override {}
    void activated() override {}
    void closed_by_user() override {}

    Rows controls_;
    FormDesign design_ = {kForm2Design.name, kForm2Design.caption, kForm2Design.client_width_twips,
                          kForm2Design.client_height_twips, controls_};
    Form form_;
};

}  // namespace corvane::test
