/*
 * Ties one OutputSurface to its own ScreensaverForm and Driver, acting as the form's process and
 * screen and as the driver's port. Surface input is queued as events and handed to the driver in
 * poll_events, together with a new size, the compositor's close and a stop request. start only
 * succeeds once the compositor has configured the surface and its picture is allocated, and only
 * then is the driver started. With --fps, present and refresh_overlay share the measured rate and
 * the overlay text, so the overlay can change between the driver's own presents.
 */
#include "frontends/wayland/saver.h"

#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <new>

#include "frontends/wayland/stop_signals.h"
#include "frontends/x11/priority.h"
#include "port/local_clock.h"

namespace corvane::wayland {

// driver_ takes surface(), which is reached through form_, so form_ must be constructed first; the
// declaration order in the header guarantees this.
Saver::Saver(Connection& connection, std::unique_ptr<OutputSurface> output, const Options& options,
             const Settings& settings)
    : connection_(connection),
      output_(std::move(output)),
      options_(options),
      form_({.process = *this, .screen = *this}, {}, settings),
      driver_(*this, surface(), form_, options.common.frames) {}

bool Saver::start() {
    if (started_) return true;
    // Returns false while the surface is unconfigured; the loop calls start again on each round
    // until it succeeds.
    if (!output_->configured()) return false;
    // An output too large to share with the compositor fails before its picture is made.
    if (!ShmBuffer::fits(output_->width(), output_->height()))
        throw PictureTooLarge{output_->width(), output_->height()};
    try {
        surface().resize(output_->width(), output_->height());
    } catch (const std::bad_alloc&) {
        throw PictureTooLarge{output_->width(), output_->height()};
    }
    // started_ is set only after resize succeeds, so a throw above leaves the saver unstarted.
    started_ = true;
    driver_.start();
    return true;
}

void Saver::key_down(Key key) {
    if (takes_input()) input_.push_back(event::KeyDown{key});
}

void Saver::button_down() {
    if (takes_input()) input_.push_back(event::MouseDown{});
}

void Saver::pointer_at(double x, double y) {
    // Logical pointer positions become device pixels: x = 100 at scale 1.5 gives 150.
    const double scale = output_->scale();
    if (takes_input())
        input_.push_back(
            event::MouseMove{static_cast<float>(x * scale), static_cast<float>(y * scale)});
}

// --- The process

CalendarDate Saver::today() {
    if (options_.common.today) return *options_.common.today;
    return local_date();
}

double Saver::seconds_since_midnight() {
    return options_.common.seed
               ? seeded_seconds_since_midnight(*options_.common.seed, driver_.frames())
               : local_seconds_since_midnight();
}

// An idle daemon starts the program: it keeps a priority chosen for it, and takes a low
// one where it was left at the user's own.
void Saver::use_idle_priority() {
    // getpriority may return -1 as a valid niceness, so only -1 with errno set counts as failure.
    errno = 0;
    const int niceness = getpriority(PRIO_PROCESS, 0);
    if (niceness == -1 && errno != 0) return;
    if (const auto lower = x11::niceness_to_set(true, niceness))
        setpriority(PRIO_PROCESS, 0, *lower);
}

// --- The driver's port

DriverPort::Nanoseconds Saver::now() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               OutputSurface::Clock::now().time_since_epoch())
        .count();
}

DriverPort::Nanoseconds Saver::processor_time() {
    timespec time{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    // A reading of 2 s and 500 ns gives 2'000'000'500.
    return static_cast<Nanoseconds>(time.tv_sec) * 1000000000 + time.tv_nsec;
}

void Saver::poll_events(EventQueue& queue) {
    connection_.dispatch_pending();
    queue.insert(queue.end(), input_.begin(), input_.end());
    input_.clear();
    if (output_->configured() &&
        (output_->width() != surface().width() || output_->height() != surface().height())) {
        // The size is checked before Resized is sent, so an output too large to share throws
        // before the driver resizes the picture.
        if (!ShmBuffer::fits(output_->width(), output_->height()))
            throw PictureTooLarge{output_->width(), output_->height()};
        queue.push_back(event::Resized{output_->width(), output_->height()});
    }
    if (output_->closed() && !closed_sent_) {
        // closed() stays true after the close, so this flag sends Closed only once.
        closed_sent_ = true;
        queue.push_back(event::Closed{});
    }
    // Stop is queued on every poll for as long as a stop is requested or the connection is lost.
    if (stop_requested() || connection_.lost()) queue.push_back(event::Stop{});
}

void Saver::present(const Image& picture, std::span<const PixelRect> areas) {
    if (options_.common.show_fps) {
        measure_frame_rate();
        overlay_text_ = x11::frame_rate_text(fps_shown_);
        output_->show_overlay(overlay_text_);
    }
    output_->present(picture, areas);
}

void Saver::measure_frame_rate() {
    if (const auto rate = frame_rate_.count(driver_.frames(), std::chrono::steady_clock::now()))
        fps_shown_ = rate;
}

DriverPort::Nanoseconds Saver::refresh_overlay() {
    if (!options_.common.show_fps || !started_) return kForever;
    measure_frame_rate();
    const std::string text = x11::frame_rate_text(fps_shown_);
    // The overlay alone: no area of the picture is taken, so the driver's next present
    // still shows all that changed since its last.
    if (text != overlay_text_ && output_->ready_to_present() &&
        output_->width() == surface().width() && output_->height() == surface().height()) {
        overlay_text_ = text;
        output_->show_overlay(overlay_text_);
        output_->present(surface(), {});
    }
    // With --fps, the loop looks again after kOverlayLook (250 ms), so the figure stays current
    // over a still too.
    return now() + kOverlayLook;
}

std::optional<std::string> Saver::fps_text() const {
    if (!options_.common.show_fps) return std::nullopt;
    return x11::frame_rate_text(fps_shown_);
}

bool Saver::anyone_can_see() {
    return output_->anyone_can_see(OutputSurface::Clock::now());
}

}  // namespace corvane::wayland
