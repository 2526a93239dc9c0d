/*
 * Supplies the screensaver with the browser's date, a clock and a process id, and feeds it queued
 * input. yield() counts each frame, then hands the queued key, mouse and panel events to the
 * listener. With a seed, the clock depends only on that frame count. A panel event reaches
 * forget_mouse_position() only after hand_input_to() has named the form.
 */
#include "platform/web/web_window_layer.h"

#include <unistd.h>

#include <ctime>

#include "host/screensaver_form.h"

namespace corvane::web {

WebWindowLayer::WebWindowLayer(int width, int height, std::optional<std::int32_t> seed)
    : surface_(width, height), seed_(seed) {}

// The browser's local date.
CalendarDate WebWindowLayer::today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_mon counts from 0, so adding 1 gives the 1 to 12 months that is_holiday_season compares
    // with 12.
    return {local.tm_mon + 1, local.tm_mday};
}

double WebWindowLayer::seconds_since_midnight() {
    // A seeded clock reads the seed plus one millisecond per frame counted so far: seed 10 at
    // frame 3000 gives 13.0, the same on every run.
    if (seed_) return static_cast<double>(*seed_) + static_cast<double>(frames_) / 1000.0;
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    std::tm local{};
    localtime_r(&now.tv_sec, &local);
    const long milliseconds = now.tv_nsec / 1000000;
    return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + milliseconds / 1000.0;
}

void WebWindowLayer::hand_input_to(ScreensaverForm& form) {
    listen(form);
    form_ = &form;
}

std::int32_t WebWindowLayer::process_id() {
    return static_cast<std::int32_t>(getpid());
}

void WebWindowLayer::yield() {
    ++frames_;
    // With no listener the queue is emptied, so input queued before listen() is dropped, not
    // delivered later.
    if (!events_) {
        input_.clear();
        return;
    }
    struct Deliver {
        ScreensaverEvents& events;
        ScreensaverForm* form;
        void operator()(const KeyDown& e) { events.key_down(e.key_code); }
        void operator()(const MouseDown&) { events.mouse_down(); }
        void operator()(const MouseMove& e) { events.mouse_move(e.x, e.y); }
        void operator()(const PanelShown&) {
            if (form) form->forget_mouse_position();
        }
    };
    // Once the program has ended, no further event is delivered.
    for (const Input& input : input_) {
        if (events_->ended()) break;
        std::visit(Deliver{*events_, form_}, input);
    }
    input_.clear();
}

}  // namespace corvane::web
