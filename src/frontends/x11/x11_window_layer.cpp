#include "frontends/x11/x11_window_layer.h"

#include <poll.h>
#include <sys/resource.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <new>

#include "frontends/x11/key_codes.h"
#include "frontends/x11/priority.h"
#include "frontends/x11/stop_signals.h"
#include "frontends/x11/x_errors.h"
#include "port/local_clock.h"

namespace corvane::x11 {

namespace {

constexpr DriverPort::Nanoseconds kSecond = 1'000'000'000;
// The server does not tell its display's refresh; most run at this rate.
constexpr DriverPort::Nanoseconds kRefreshPeriod = kSecond / 60;
// The longest wait: a stop request that comes just before a wait began is seen by then.
constexpr DriverPort::Nanoseconds kLongestWait = kSecond / 5;

DriverPort::Nanoseconds nanoseconds(const timespec& time) {
    return static_cast<DriverPort::Nanoseconds>(time.tv_sec) * kSecond + time.tv_nsec;
}

// Runs a step of setting up a picture of width x height; running out of memory there
// is told as the picture being too large.
template <class Step>
void set_up_picture(int width, int height, Step&& step) {
    try {
        step();
    } catch (const std::bad_alloc&) {
        throw PictureTooLarge{width, height};
    }
}

}  // namespace

X11WindowLayer::X11WindowLayer(Display* display, const DrawingWindow& window,
                               const Options& options)
    : display_(display),
      window_(window),
      options_(options),
      presenter_(display, window.id, window.visual, window.depth),
      delete_window_(XInternAtom(display, "WM_DELETE_WINDOW", False)) {
    set_up_picture(window.width, window.height,
                   [this] { surface().resize(window_.width, window_.height); });
    resize_presenter(surface().width(), surface().height());
    if (options_.show_fps) fps_overlay_.emplace(display, window.id, window.visual);
    // On another program's window only what anyone may select: ButtonPress there may
    // belong to its owner alone.
    long mask = StructureNotifyMask | ExposureMask;
    if (window_.own) mask |= KeyPressMask | ButtonPressMask | PointerMotionMask;
    XSelectInput(display_, window_.id, mask);
}

std::optional<std::string> X11WindowLayer::fps_text() const {
    if (!fps_overlay_) return std::nullopt;
    return fps_overlay_->text();
}

// --- The process

CalendarDate X11WindowLayer::today() {
    if (options_.today) return *options_.today;
    return local_date();
}

double X11WindowLayer::seconds_since_midnight() {
    return options_.seed ? seeded_seconds_since_midnight(*options_.seed, frames())
                         : local_seconds_since_midnight();
}

void X11WindowLayer::use_idle_priority() {
    errno = 0;
    const int niceness = getpriority(PRIO_PROCESS, 0);
    if (niceness == -1 && errno != 0) return;
    if (const auto lower = niceness_to_set(options_.hosted, niceness))
        setpriority(PRIO_PROCESS, 0, *lower);
}

// --- The driver's port

DriverPort::Nanoseconds X11WindowLayer::now() {
    timespec time{};
    clock_gettime(CLOCK_MONOTONIC, &time);
    return nanoseconds(time);
}

DriverPort::Nanoseconds X11WindowLayer::processor_time() {
    timespec time{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return nanoseconds(time);
}

DriverPort::Nanoseconds X11WindowLayer::refresh_period() {
    return kRefreshPeriod;
}

void X11WindowLayer::wait_for_events(Nanoseconds until) {
    // The frame rate goes on being measured while the loop waits, over a still too, where
    // it falls to nothing: the overlay shows the figure of the last second, drawn again
    // only when it has changed.
    if (fps_overlay_) fps_overlay_->draw_if_changed(frames(), surface().height());
    XFlush(display_);
    if (XEventsQueued(display_, QueuedAlready) > 0 || stop_requested()) return;
    const Nanoseconds wait = std::clamp<Nanoseconds>(until - now(), 0, kLongestWait);
    const timespec timeout = {static_cast<time_t>(wait / kSecond),
                              static_cast<long>(wait % kSecond)};
    pollfd connection = {ConnectionNumber(display_), POLLIN, 0};
    // A signal cuts it short.
    ppoll(&connection, 1, &timeout, nullptr);
}

void X11WindowLayer::poll_events(EventQueue& queue) {
    while (!window_gone_ && XPending(display_) > 0) {
        XEvent event;
        XNextEvent(display_, &event);
        translate(event, queue);
    }
    if (drawable_gone(window_.id)) window_gone_ = true;
    if (window_gone_ || stop_requested()) queue.push_back(event::Stop{});
}

void X11WindowLayer::translate(const XEvent& event, EventQueue& queue) {
    if (presenter_.handle(event)) return;
    switch (event.type) {
        case Expose: {
            const XExposeEvent& e = event.xexpose;
            surface().mark_changed({e.x, e.y, e.x + e.width, e.y + e.height});
            break;
        }
        case ConfigureNotify: {
            const XConfigureEvent& e = event.xconfigure;
            if (e.window != window_.id ||
                (e.width == presenter_width_ && e.height == presenter_height_))
                break;
            resize_presenter(e.width, e.height);
            queue.push_back(event::Resized{e.width, e.height});
            break;
        }
        case DestroyNotify:
            if (event.xdestroywindow.window == window_.id) window_gone_ = true;
            break;
        case ClientMessage:
            if (static_cast<Atom>(event.xclient.data.l[0]) == delete_window_)
                queue.push_back(event::Closed{});
            break;
        case KeyPress: {
            KeySym keysym = XLookupKeysym(const_cast<XKeyEvent*>(&event.xkey), 0);
            queue.push_back(event::KeyDown{program_key(keysym)});
            break;
        }
        case ButtonPress:
            queue.push_back(event::MouseDown{});
            break;
        case MotionNotify:
            queue.push_back(event::MouseMove{static_cast<float>(event.xmotion.x),
                                             static_cast<float>(event.xmotion.y)});
            break;
        default:
            break;
    }
}

// The program's own picture follows when the driver hands it the new size.
void X11WindowLayer::resize_presenter(int width, int height) {
    set_up_picture(width, height, [&] {
        const StopSignalsHeld held;
        presenter_.resize(width, height);
    });
    presenter_width_ = width;
    presenter_height_ = height;
}

void X11WindowLayer::present(const Image& picture, std::span<const PixelRect> areas) {
    presenter_.put(picture, areas);
    if (fps_overlay_) fps_overlay_->draw(frames(), surface().height());
    // The picture and what is drawn over it reach the server together: nobody sees the
    // overlay's box covered between the two.
    XFlush(display_);
}

}  // namespace corvane::x11
