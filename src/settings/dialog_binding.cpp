/*
 * Copies the properties dialog's controls into a Settings and back. read_controls takes the
 * selected option of each group, the check boxes and both scroll bars; show_in_controls writes
 * only the controls whose shown value differs from the settings, and speed_caption gives the speed
 * label's text.
 */
#include "settings/dialog_binding.h"

#include "settings/form2_design.h"
#include "settings/option_tables.h"

namespace corvane {

namespace {

constexpr int kTicked = 1;
constexpr int kUnticked = 0;

bool ticked(const Form& form2, Form2Control box) {
    return form2.value(box) == kTicked;
}
bool ticked_or_grey(const Form& form2, Form2Control box) {
    return form2.value(box) != kUnticked;
}

// Takes the first selected row in table order; with none selected, value keeps what it had.
template <class Rows, class Id>
void read_group(const Form& form2, const Rows& rows, Id Rows::value_type::*id, Id& value) {
    for (const auto& row : rows) {
        if (form2.is_selected(row.option)) {
            value = row.*id;
            return;
        }
    }
}

void show_option(Form& form2, Form2Control option) {
    if (!form2.is_selected(option)) form2.select(option);
}

// The extras pass ticked_or_grey as shown_on, so a grey box whose setting is on matches and stays
// grey.
void show_check(Form& form2, Form2Control box, bool on, bool shown_on) {
    if (on != shown_on) form2.set_value(box, on ? kTicked : kUnticked);
}

}  // namespace

void read_controls(const Form& form2, Settings& settings) {
    read_group(form2, kDrawStyles, &DrawStyleRow::style, settings.style);
    read_group(form2, kColorSchemes, &ColorSchemeRow::scheme, settings.scheme);
    settings.automatic_change = ticked(form2, Check1);
    settings.snowflakes = ticked_or_grey(form2, Check2);
    settings.trees = ticked_or_grey(form2, Check3);
    settings.density = form2.value(HScroll1);
    // A speed of 250 shows at step 2 (200): while the bar stays at 2 the speed stays 250, and
    // moving it to 3 gives 300. The range check keeps a stray step from indexing past kSpeedSteps.
    const int step = form2.value(HScroll2);
    if (step != speed_step(settings.speed) && step >= 0 && step < kSpeedStepCount)
        settings.speed = kSpeedSteps[step];
}

void show_in_controls(const Settings& settings, Form& form2) {
    show_option(form2, row_of(settings.style).option);
    show_option(form2, row_of(settings.scheme).option);
    show_check(form2, Check1, settings.automatic_change, ticked(form2, Check1));
    show_check(form2, Check2, settings.snowflakes, ticked_or_grey(form2, Check2));
    show_check(form2, Check3, settings.trees, ticked_or_grey(form2, Check3));
    if (form2.value(HScroll1) != settings.density) form2.set_value(HScroll1, settings.density);
    if (form2.value(HScroll2) != speed_step(settings.speed))
        form2.set_value(HScroll2, speed_step(settings.speed));
    if (form2.text(Label2) != speed_caption(settings.speed))
        form2.set_text(Label2, speed_caption(settings.speed));
}

std::string speed_caption(int speed) {
    // The classic speed is itself one of the steps, so it is tested before the numeric caption.
    if (speed == kClassicSpeed) return std::string(kClassicSpeedCaption);
    if (speed == kUnlimitedSpeed) return "Speed: Unlimited";
    return "Speed: " + std::to_string(speed) + "/s";
}

}  // namespace corvane
