#include "frontends/web/web_window_layer.h"

#include <unistd.h>

#include "host/screensaver_form.h"
#include "port/local_clock.h"

namespace corvane::web {

WebWindowLayer::WebWindowLayer(int width, int height, std::optional<std::int32_t> seed)
    : surface_(width, height), seed_(seed) {}

// The browser's local date.
CalendarDate WebWindowLayer::today() {
    return local_date();
}

double WebWindowLayer::seconds_since_midnight() {
    return seed_ ? seeded_seconds_since_midnight(*seed_, frames_) : local_seconds_since_midnight();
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
    if (!events_) {
        input_.clear();
        return;
    }
    struct Deliver {
        ScreensaverEvents& events;
        ScreensaverForm* form;
        void operator()(const KeyDown& e) { events.key_down(e.key); }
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
