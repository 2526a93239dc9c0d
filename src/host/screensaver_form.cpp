#include "host/screensaver_form.h"

#include <cmath>
#include <utility>

#include "common/number_lines.h"
#include "host/screensaver.h"
#include "port/program_file.h"

namespace corvane {

namespace {
constexpr std::string_view kInstanceFileName = "black.box";
constexpr int kPreviewTimeLimitMs = 5600;
constexpr float kFullScreenSpeed = 4.0f;  // velocities are (r - 0.5) / 4
constexpr float kPreviewSpeed = 2.0f;     // and (r - 0.5) / 2 in the small preview
}  // namespace

namespace {
// The information screen needs dialogs, and files and system services for its link and
// its button.
std::optional<InformationScreen> information_screen_for(const WindowLayer& layer) {
    if (!layer.dialogs || !layer.files || !layer.services) return std::nullopt;
    return std::optional<InformationScreen>(std::in_place, *layer.dialogs, *layer.files,
                                            *layer.services);
}
}  // namespace

bool is_holiday_season(CalendarDate date) {
    return date.month == 12 && date.day < 26;
}

ScreensaverForm::ScreensaverForm(const WindowLayer& layer, std::string arguments,
                                 std::optional<Settings> given)
    : layer_(layer),
      arguments_(std::move(arguments)),
      mode_(mode_of(arguments_)),
      random_(0),
      information_screen_(information_screen_for(layer)),
      // Given settings are the live ones from the start, so that the pace the driver asks
      // for before the first frame loads them is already theirs.
      settings_(given.value_or(Settings{})),
      properties_(layer.dialogs, layer.files, information_screen_ ? &*information_screen_ : nullptr,
                  settings_, std::move(given)),
      loop_(layer.screen, layer.preview, state_, random_, *this) {
    // A mode that needs what the front end lacks runs full screen.
    if ((mode_ == Mode::Preview && !layer.preview) || (mode_ == Mode::Dialog && !layer.dialogs))
        mode_ = Mode::FullScreen;
    properties_.set_preview(mode_ == Mode::Preview);
}

Next ScreensaverForm::start() {
    // A second instance touches nothing: no file, no system setting.
    if (layer_.instance && layer_.instance->another_instance_running())
        end(Ending::AnotherInstance);
    if (!ended()) startup_routine();
    if (ended()) return Next::End;
    if (mode_ == Mode::Dialog) return dialog_mode_step();
    if (mode_ == Mode::FullScreen) layer_.screen.show_full_screen();
    return Next::GoOn;
}

Next ScreensaverForm::step() {
    if (ended()) return Next::End;
    if (mode_ == Mode::Dialog) return dialog_mode_step();
    return loop_.step();
}

// On the first run the information screen comes first, then the dialog.
Next ScreensaverForm::dialog_mode_step() {
    if (!dialog_shown_) {
        properties_.load_if_needed();
        if (properties_.waits_for_first_run()) return Next::Wait;
        properties_.show_modal();
        dialog_shown_ = true;
    }
    if (properties_.is_showing()) return Next::Wait;
    end(Ending::DialogClosed);
    return Next::End;
}

void ScreensaverForm::reshape(int width, int height) {
    layer_.screen.surface().resize(width, height);
    state_ = {};
    loop_.reset();
    startup_routine();
}

void ScreensaverForm::startup_routine() {
    holiday_season_ = is_holiday_season(layer_.process.today());
    properties_.set_holiday_season(holiday_season_);

    layer_.process.use_idle_priority();
    random_.seed_from_time_of_day(static_cast<float>(layer_.process.seconds_since_midnight()));

    auto velocity = [this](float divisor) { return (random_.next() - 0.5f) / divisor; };
    state_.vx1 = velocity(kFullScreenSpeed);
    state_.vy1 = velocity(kFullScreenSpeed);
    state_.vx2 = velocity(kFullScreenSpeed);
    state_.vy2 = velocity(kFullScreenSpeed);

    if (state_.x1 == 0 && state_.x2 == 0 && state_.y1 == 0 && state_.y2 == 0) {
        auto place = [this](int extent) {
            return std::floor(random_.next() * static_cast<float>(extent));
        };
        state_.x1 = place(layer_.screen.surface().width());
        state_.y1 = place(layer_.screen.surface().height());
        state_.x2 = place(layer_.screen.surface().width());
        state_.y2 = place(layer_.screen.surface().height());
    }

    state_.red_drift = random_.next() - 0.5f;
    state_.green_drift = random_.next() - 0.5f;
    state_.blue_drift = random_.next() - 0.5f;

    // "/c" shows the properties dialog, and nothing else, at its steps.
    if (mode_ == Mode::Dialog) return;
    if (mode_ == Mode::Password) {
        exit_screensaver(Ending::PasswordRequest);
        return;
    }

    write_instance_file();
    state_.mouse_seen = false;

    if (mode_ == Mode::Preview) {
        set_up_preview();
        state_.vx1 = velocity(kPreviewSpeed);
        state_.vy1 = velocity(kPreviewSpeed);
        state_.vx2 = velocity(kPreviewSpeed);
        state_.vy2 = velocity(kPreviewSpeed);
        return;
    }
    if (layer_.instance) {
        layer_.instance->set_screensaver_activation(false);
        switched_activation_off_ = true;
    }
}

void ScreensaverForm::set_up_preview() {
    read_window_handle(std::string_view(arguments_).substr(2), state_.preview_host);
    if (const auto rect = layer_.preview->window_rect(state_.preview_host))
        state_.preview_rect = *rect;
    layer_.preview->fit_hidden(state_.preview_rect);
    // The time limit counts from the first set-up. A random restart sets the preview up
    // again but leaves the count running: restarted afresh each time, it would rarely run
    // out at thousands of frames a second, and a preview that never ends keeps every
    // later screensaver from starting.
    if (!preview_timer_started_) {
        layer_.preview->start_preview_timer(kPreviewTimeLimitMs);
        preview_timer_started_ = true;
    }
}

void ScreensaverForm::write_instance_file() {
    if (!layer_.files || !layer_.instance) return;
    const std::string text =
        number_line(layer_.instance->window_handle()) + number_line(layer_.instance->process_id());
    ProgramFile(*layer_.files, kInstanceFileName).write(text);
}

bool ScreensaverForm::restart_startup() {
    // The mouse's reference stays through a random restart. At a hundred thousand frames
    // a second restarts come many times a second; forgetting the reference at each would
    // take most movements as a new reference, and a moving mouse would not end the saver.
    const bool mouse_seen = state_.mouse_seen;
    startup_routine();
    state_.mouse_seen = mouse_seen;
    return mode_ == Mode::Preview;
}

void ScreensaverForm::exit_screensaver(Ending why) {
    end(why);
}

// Every ending passes here. Only where the program switched the activation off (full
// screen), whatever ends it, or where it is asked to (the password request), does the
// activation go on: a preview and the properties dialog leave it as they found it.
void ScreensaverForm::end(Ending why) {
    if (layer_.instance && (switched_activation_off_ || why == Ending::PasswordRequest))
        layer_.instance->set_screensaver_activation(true);
    ending_ = why;
}

}  // namespace corvane
