// The screensaver form's input handlers: what ends the program and what does not.
#include "common/rounding.h"
#include "host/screensaver_form.h"

namespace corvane {

namespace {
constexpr std::int16_t kNoPosition = -1;

// A coordinate that does not fit 16 bits leaves the recorded one as it was.
void record(std::int16_t& recorded, float coordinate) {
    round_to(coordinate, recorded);
}
}  // namespace

// The window layer delivers no event once the program has ended.

void ScreensaverForm::key_down(Key key) {
    if (key == Key::Space || key == Key::F1) {
        // A front end without dialogs has nothing to open.
        if (!layer_.dialogs) return;
        if (key == Key::Space)
            properties_.show_modeless();
        else if (information_screen_)
            information_screen_->show_modeless(holiday_season_);
    } else {
        exit_screensaver();
        return;
    }
    forget_mouse_position();
}

void ScreensaverForm::forget_mouse_position() {
    state_.last_mouse_x = kNoPosition;
    state_.last_mouse_y = kNoPosition;
}

void ScreensaverForm::mouse_down() {
    end(Ending::UserInput);
}

void ScreensaverForm::click() {
    exit_screensaver();
}

void ScreensaverForm::mouse_move(float x, float y) {
    // While a window of the program is open the position only follows the mouse.
    if (properties_.is_showing()) {
        record(state_.last_mouse_x, x);
        record(state_.last_mouse_y, y);
    }
    if (information_screen_ && information_screen_->is_visible(holiday_season_)) {
        record(state_.last_mouse_x, x);
        record(state_.last_mouse_y, y);
    }
    if (state_.last_mouse_x < 0) record(state_.last_mouse_x, x);
    if (state_.last_mouse_y < 0) record(state_.last_mouse_y, y);

    // Only a movement in both directions ends it, so a nudged desk does not.
    if (static_cast<float>(state_.last_mouse_x) != x && state_.mouse_seen &&
        static_cast<float>(state_.last_mouse_y) != y && layer_.screen.is_maximized()) {
        end(Ending::UserInput);
        return;
    }

    record(state_.last_mouse_x, x);
    record(state_.last_mouse_y, y);
    state_.mouse_seen = true;
}

void ScreensaverForm::activated() {
    loop_.start_over();
}

void ScreensaverForm::preview_time_limit() {
    end(Ending::PreviewTimeLimit);
}

void ScreensaverForm::closed() {
    end(Ending::WindowClosed);
}

}  // namespace corvane
