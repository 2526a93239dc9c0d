#include "frontends/wayland/saver.h"

#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <new>

#include "frontends/x11/priority.h"
#include "port/local_clock.h"

namespace corvane::wayland {

Saver::Saver(std::unique_ptr<OutputSurface> surface, const Options& options)
    : surface_(std::move(surface)),
      options_(options),
      form_({.process = *this, .screen = *this}, {}, options.common.settings),
      pacer_(x11::frames_per_second(options.common)) {}

void Saver::follow_size() {
    const int width = surface_->width(), height = surface_->height();
    if (started_ && width == picture_.width() && height == picture_.height()) return;
    try {
        frames_ = 0;
        if (started_) {
            form_.reshape(width, height);
        } else {
            picture_.resize(width, height);
            form_.start();
            started_ = true;
        }
    } catch (const std::bad_alloc&) {
        throw PictureTooLarge{width, height};
    }
    pacer_.set_rate(pacer_.rate());
}

void Saver::key_down(int key_code) {
    if (accepts_input()) form_.key_down(key_code);
}

void Saver::button_down() {
    if (accepts_input()) form_.mouse_down();
}

void Saver::pointer_at(double x, double y) {
    const double scale = surface_->scale();
    if (accepts_input())
        form_.mouse_move(static_cast<float>(x * scale), static_cast<float>(y * scale));
}

bool Saver::present() {
    picture_.take_changed_areas(areas_);
    if (areas_.empty()) return false;
    surface_->present(picture_, areas_);
    return true;
}

void Saver::report_frame_rate(std::chrono::steady_clock::time_point now) {
    if (const auto rate = frame_rate_.count(frames_, now))
        std::fprintf(stderr, "corvane-wayland: %dx%d %s\n", picture_.width(), picture_.height(),
                     x11::frame_rate_text(rate).c_str());
}

CalendarDate Saver::today() {
    if (options_.common.today) return *options_.common.today;
    return local_date();
}

double Saver::seconds_since_midnight() {
    return options_.common.seed ? seeded_seconds_since_midnight(*options_.common.seed, frames_)
                                : local_seconds_since_midnight();
}

// An idle daemon starts the program: it keeps a priority chosen for it, and takes a low
// one where it was left at the user's own.
void Saver::use_idle_priority() {
    errno = 0;
    const int niceness = getpriority(PRIO_PROCESS, 0);
    if (niceness == -1 && errno != 0) return;
    if (const auto lower = x11::niceness_to_set(true, niceness))
        setpriority(PRIO_PROCESS, 0, *lower);
}

std::int32_t Saver::process_id() {
    return static_cast<std::int32_t>(getpid());
}

}  // namespace corvane::wayland
