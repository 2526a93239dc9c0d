/*
 * Keeps a form's run-time values, texts and looks in vectors indexed by design row, and tells an
 * attached view after each change: value_changed for one control, appearance_changed for caption,
 * text, look or window colour. The view then reads the new state back from the form.
 */
#include "port/forms.h"

namespace corvane {

Form::Form(const FormDesign& design, FormEvents& events) : design_(design), events_(events) {
    reset_to_design();
}

void Form::reset_to_design() {
    const std::size_t n = design_.controls.size();
    // assign resizes each vector to the current row count, so every index valid in the design is
    // valid here.
    values_.assign(n, 0);
    texts_.assign(n, std::string());
    looks_.assign(n, Look{});
    for (std::size_t i = 0; i < n; ++i) {
        const ControlDesign& c = design_.controls[i];
        values_[i] = c.initial_value;
        texts_[i] = std::string(c.caption);
        looks_[i] = Look{c.text_color, c.back_color, c.font.bold};
    }
    caption_ = std::string(design_.caption);
    window_back_ = ControlColor{};
    restyled();
    // Restyles once, then reports every control, so an attached view redraws all of it; with no
    // view these calls do nothing.
    for (std::size_t i = 0; i < n; ++i) changed(static_cast<int>(i));
}

void Form::select(int control) {
    // Options of different frames are separate groups; options placed on the form share
    // kNoContainer and form one group.
    const int group = design_.controls[control].container;
    for (std::size_t i = 0; i < values_.size(); ++i) {
        const ControlDesign& c = design_.controls[i];
        if (c.kind == ControlKind::OptionButton && c.container == group && values_[i] != 0 &&
            static_cast<int>(i) != control) {
            values_[i] = 0;
            changed(static_cast<int>(i));
        }
    }
    values_[control] = 1;
    changed(control);
}

bool Form::set_value(int control, int value) {
    const ControlDesign& c = design_.controls[control];
    // Only scroll bars are range-checked: with minimum 0 and maximum 10, a value of 11 returns
    // false, keeps the old value and notifies nothing.
    if (c.kind == ControlKind::HScrollBar && (value < c.minimum || value > c.maximum)) return false;
    // A nonzero option value goes through select so its group clears; a value of 0 just clears
    // that option.
    if (c.kind == ControlKind::OptionButton && value != 0) {
        select(control);
        return true;
    }
    values_[control] = value;
    changed(control);
    return true;
}

void Form::set_caption(std::string caption) {
    caption_ = std::move(caption);
    restyled();
}

void Form::set_text(int control, std::string text) {
    texts_[control] = std::move(text);
    restyled();
}

void Form::set_look(int control, const Look& look) {
    looks_[control] = look;
    restyled();
}

void Form::set_window_back(ControlColor color) {
    window_back_ = color;
    restyled();
}

}  // namespace corvane
