#pragma once

// Between the properties dialog's controls and the settings: the one place that knows
// which control shows which setting.

#include <iterator>
#include <string>
#include <string_view>

#include "port/forms.h"
#include "settings/settings.h"

namespace corvane {

// The speeds the dialog's speed scroll bar offers, slowest first, unlimited last.
inline constexpr int kSpeedSteps[] = {100,  150,  200,  300,  500,  700,   1000,
                                      1500, 2000, 3000, 5000, 7000, 10000, kUnlimitedSpeed};
inline constexpr int kSpeedStepCount = static_cast<int>(std::size(kSpeedSteps));
// The step nearest to a speed; a speed between two steps shows at the slower one.
constexpr int speed_step(int speed) {
    if (speed == kUnlimitedSpeed) return kSpeedStepCount - 1;
    int step = 0;
    while (step + 1 < kSpeedStepCount - 1 && kSpeedSteps[step + 1] <= speed) ++step;
    return step;
}
inline constexpr int kClassicSpeedStep = speed_step(kClassicSpeed);
static_assert(kSpeedSteps[kClassicSpeedStep] == kClassicSpeed);
inline constexpr std::string_view kClassicSpeedCaption = "Speed: Classic";
// What the speed's label says: "Speed: Classic", "Speed: Unlimited", "Speed: 2000/s".
std::string speed_caption(int speed);

// What the controls show. An option group with no option selected keeps the setting's
// value. The check boxes may hold 2 (grey): the extras count grey as on, the automatic
// change counts only a tick. The speed changes only when its scroll bar has left the step
// that shows the speed, so that a speed between two steps (from the settings file) stays.
void read_controls(const Form& form2, Settings& settings);

// Shows the settings in the controls, changing only the controls that show something
// else: a grey check box whose setting is on stays grey.
void show_in_controls(const Settings& settings, Form& form2);

}  // namespace corvane
