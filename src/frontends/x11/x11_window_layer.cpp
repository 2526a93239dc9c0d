#include "frontends/x11/x11_window_layer.h"

#include <poll.h>
#include <pthread.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <ctime>
#include <fstream>
#include <new>

#include "host/screensaver_form.h"
#include "port/local_clock.h"
#include "frontends/x11/key_codes.h"
#include "frontends/x11/priority.h"
#include "frontends/x11/x_errors.h"

namespace corvane::x11 {

namespace {

volatile std::sig_atomic_t g_stop = 0;
// Set while frames run, whose loop looks for g_stop; until then, and while a new picture
// is set up, a stop request ends the program from the handler.
volatile std::sig_atomic_t g_frames_run = 0;
constexpr int kStoppedStatus = 0;
// The loop answers a stop request within a frame; a step that keeps it longer from
// looking (the first present of a very large picture) is cut short after this.
constexpr unsigned kStopGraceSeconds = 1;

void request_stop(int) {
    if (!g_frames_run) _exit(kStoppedStatus);
    g_stop = 1;
    alarm(kStopGraceSeconds);
}

void end_now(int) {
    _exit(kStoppedStatus);
}

sigset_t stop_signals() {
    sigset_t signals;
    sigemptyset(&signals);
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) sigaddset(&signals, signal);
    return signals;
}

// A picture is set up: a stop request ends the program at once.
class SettingUp {
public:
    SettingUp() : frames_ran_(g_frames_run) {
        g_frames_run = 0;
        if (g_stop) _exit(kStoppedStatus);
    }
    ~SettingUp() { g_frames_run = frames_ran_; }
    SettingUp(const SettingUp&) = delete;
    SettingUp& operator=(const SettingUp&) = delete;

private:
    std::sig_atomic_t frames_ran_;
};

// Stop requests wait while the presenter makes its shared memory: a segment ends with the
// program only once it is marked for removal.
class StopSignalsHeld {
public:
    StopSignalsHeld() {
        const sigset_t signals = stop_signals();
        pthread_sigmask(SIG_BLOCK, &signals, &before_);
    }
    ~StopSignalsHeld() { pthread_sigmask(SIG_SETMASK, &before_, nullptr); }
    StopSignalsHeld(const StopSignalsHeld&) = delete;
    StopSignalsHeld& operator=(const StopSignalsHeld&) = delete;

private:
    sigset_t before_{};
};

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

// Input and presenting are looked after once per display refresh, not every frame: the
// frames are far faster than that, and asking the server costs a system call.
constexpr auto kServiceInterval = std::chrono::microseconds(1000000 / 60);
// At least this many times a present's own time passes before the next (about 7 %).
constexpr int kLoopPerPresent = 14;
// However long presents take, what was drawn reaches the screen at least this often.
constexpr auto kLongestPresentWait = std::chrono::milliseconds(100);
// Between frames the loop sleeps at least this long (input still wakes it at once): the
// frames then due run one after another, and the rate holds with a few wake-ups where
// there were a thousand.
constexpr auto kShortestSleep = std::chrono::milliseconds(4);
// While showing a still, the longest wait before looking for a stop request again.
constexpr auto kStillWait = std::chrono::milliseconds(200);

// The processor time this thread has used.
std::chrono::nanoseconds processor_time() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

}  // namespace

void stop_on_signals() {
    struct sigaction action {};
    action.sa_handler = request_stop;
    action.sa_mask = stop_signals();
    action.sa_flags = 0;  // no restart: a wait for the server returns at once
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
    struct sigaction grace_over {};
    grace_over.sa_handler = end_now;
    sigemptyset(&grace_over.sa_mask);
    sigaction(SIGALRM, &grace_over, nullptr);
    // Started with hang-ups ignored (nohup), it keeps them so.
    struct sigaction hang_up {};
    sigaction(SIGHUP, nullptr, &hang_up);
    if (hang_up.sa_handler != SIG_IGN) sigaction(SIGHUP, &action, nullptr);
}

X11WindowLayer::X11WindowLayer(Display* display, const DrawingWindow& window,
                               const Options& options)
    : display_(display),
      window_(window),
      options_(options),
      presenter_(display, window.id, window.visual, window.depth),
      delete_window_(XInternAtom(display, "WM_DELETE_WINDOW", False)),
      pacer_(frames_per_second(options)) {
    set_up_picture(window.width, window.height, [this] {
        surface_.resize(window_.width, window_.height);
        const StopSignalsHeld held;
        presenter_.resize(surface_.width(), surface_.height());
    });
    if (options_.show_fps) fps_overlay_.emplace(display, window.id, window.visual);
    // On another program's window only what anyone may select: ButtonPress there may
    // belong to its owner alone.
    long mask = StructureNotifyMask | ExposureMask;
    if (window_.own) mask |= KeyPressMask | ButtonPressMask | PointerMotionMask;
    XSelectInput(display_, window_.id, mask);
}

int X11WindowLayer::run() {
    started_ = Clock::now();
    ScreensaverForm form1({.process = *this, .screen = *this}, {}, options_.settings);
    listen(form1);
    form1.start();
    g_frames_run = 1;
    // A step that ends the program, or an event while the still shows, leaves the loop.
    while (!form1.ending() && !stopping()) {
        if (new_size_)
            start_over_at_new_size(form1);
        else if (options_.frames && frames_ >= *options_.frames)
            show_still();
        else
            form1.step();
    }
    // The loop has answered any stop request: no need to cut its ending short.
    alarm(0);
    if (g_stop && !still_reported_) write_report();  // a benchmark ends its run by SIGTERM
    return 0;
}

bool X11WindowLayer::stopping() const {
    return g_stop || window_gone_;
}

// The picture starts over at the window's new size, from the first frame.
void X11WindowLayer::start_over_at_new_size(ScreensaverForm& form) {
    const int width = new_size_->first;
    const int height = new_size_->second;
    new_size_.reset();
    const SettingUp setting_up;
    set_up_picture(width, height, [&] {
        {
            const StopSignalsHeld held;
            presenter_.resize(width, height);
        }
        frames_ = 0;
        still_reported_ = false;
        form.reshape(width, height);
    });
}

// --- The process

CalendarDate X11WindowLayer::today() {
    if (options_.today) return *options_.today;
    return local_date();
}

double X11WindowLayer::seconds_since_midnight() {
    return options_.seed ? seeded_seconds_since_midnight(*options_.seed, frames_)
                         : local_seconds_since_midnight();
}

void X11WindowLayer::use_idle_priority() {
    errno = 0;
    const int niceness = getpriority(PRIO_PROCESS, 0);
    if (niceness == -1 && errno != 0) return;
    if (const auto lower = niceness_to_set(options_.hosted, niceness))
        setpriority(PRIO_PROCESS, 0, *lower);
}

std::int32_t X11WindowLayer::process_id() {
    return static_cast<std::int32_t>(getpid());
}

// --- The frame loop's yield

void X11WindowLayer::yield() {
    ++frames_;
    if (stopping()) return;
    pace();
    // The last frame of a still is put on the screen by show_still().
    if (options_.frames && frames_ >= *options_.frames) return;
    const auto now = Clock::now();
    if (now < next_service_) return;
    next_service_ = now + kServiceInterval;
    service();
}

void X11WindowLayer::service() {
    handle_events();
    if (Clock::now() >= next_present_) present();
}

// Events are read until the program ends, the window goes, or its size changes: the
// frame in progress is the last at the old size.
void X11WindowLayer::handle_events() {
    const auto done = [this] { return window_gone_ || new_size_ || (events_ && events_->ended()); };
    while (!done() && XPending(display_) > 0) {
        XEvent event;
        XNextEvent(display_, &event);
        handle(event);
    }
    if (drawable_gone(window_.id)) window_gone_ = true;
}

void X11WindowLayer::handle(const XEvent& event) {
    if (presenter_.handle(event)) return;
    switch (event.type) {
        case Expose: {
            const XExposeEvent& e = event.xexpose;
            surface_.mark_changed({e.x, e.y, e.x + e.width, e.y + e.height});
            break;
        }
        case ConfigureNotify: {
            const XConfigureEvent& e = event.xconfigure;
            if (e.window != window_.id) break;
            if (e.width != surface_.width() || e.height != surface_.height())
                new_size_ = {e.width, e.height};
            else
                new_size_.reset();
            break;
        }
        case DestroyNotify:
            if (event.xdestroywindow.window == window_.id) window_gone_ = true;
            break;
        case ClientMessage:
            if (static_cast<Atom>(event.xclient.data.l[0]) == delete_window_ && events_)
                events_->closed();
            break;
        case KeyPress: {
            KeySym keysym = XLookupKeysym(const_cast<XKeyEvent*>(&event.xkey), 0);
            if (events_) events_->key_down(program_key(keysym));
            break;
        }
        case ButtonPress:
            if (events_) events_->mouse_down();
            break;
        case MotionNotify:
            if (events_)
                events_->mouse_move(static_cast<float>(event.xmotion.x),
                                    static_cast<float>(event.xmotion.y));
            break;
        default:
            break;
    }
}

void X11WindowLayer::present() {
    if (!presenter_.ready()) return;
    const auto start = Clock::now();
    const auto processor_start = processor_time();
    if (!presenter_.put_changed(surface_)) return;
    if (fps_overlay_) fps_overlay_->draw(frames_, surface_.height());
    // The picture and what is drawn over it reach the server together: nobody sees the
    // overlay's box covered between the two.
    XFlush(display_);
    presenting_ += Clock::now() - start;
    ++presents_;
    // A slow machine or server puts the next present off, so that presenting takes only a
    // small share of the processor. Its time is the processor's, not the clock's: on a busy
    // machine the clock also counts the turns of other programs, and the picture would
    // starve; the longest wait bounds what is left.
    const auto took = processor_time() - processor_start;
    next_present_ = start + std::clamp<Clock::duration>(took * kLoopPerPresent, kServiceInterval,
                                                        kLongestPresentWait);
}

// The frame waits for its turn, answering events meanwhile.
void X11WindowLayer::pace() {
    const auto since_epoch = [] {
        return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch())
            .count();
    };
    for (auto now = since_epoch(); !pacer_.take_frame(now); now = since_epoch()) {
        const bool input = wait_for_events(std::max<Clock::duration>(
            std::chrono::nanoseconds(pacer_.due_at() - now), kShortestSleep));
        if (stopping()) return;
        // Waking for the next frame, nothing has come in: yield() looks again at its time.
        if (input) handle_events();
        if (Clock::now() >= next_present_) present();
        if (new_size_ || (events_ && events_->ended())) return;
    }
}

void X11WindowLayer::show_still() {
    handle_events();
    if (stopping() || new_size_) return;
    present();
    // The frame rate goes on being measured over the still, where no frames run: the
    // overlay shows the figure of the last second and then none.
    if (fps_overlay_) fps_overlay_->draw(frames_, surface_.height());
    // A ready presenter after present() has nothing left to put.
    if (!still_reported_ && presenter_.ready()) {
        XSync(display_, False);  // the still is on the screen
        write_report();
        still_reported_ = true;
    }
    wait_for_events(kStillWait);
}

bool X11WindowLayer::wait_for_events(Clock::duration longest) {
    XFlush(display_);
    if (XEventsQueued(display_, QueuedAlready) > 0) return true;
    const auto nanoseconds = std::chrono::duration_cast<std::chrono::nanoseconds>(longest).count();
    const timespec timeout = {static_cast<time_t>(nanoseconds / 1000000000),
                              static_cast<long>(nanoseconds % 1000000000)};
    pollfd connection = {ConnectionNumber(display_), POLLIN, 0};
    // A signal cuts it short.
    return ppoll(&connection, 1, &timeout, nullptr) > 0;
}

// Test and benchmark hook: CORVANE_REPORT_FILE names a file that gets the run's figures
// (and with --fps the overlay's text) once the frames of --frames are on the screen, or
// when SIGTERM or SIGINT ends the run.
void X11WindowLayer::write_report() const {
    const char* path = std::getenv("CORVANE_REPORT_FILE");
    if (!path) return;
    const double seconds = std::chrono::duration<double>(Clock::now() - started_).count();
    const std::string temporary = std::string(path) + ".new";
    {
        std::ofstream out(temporary);
        out << "frames " << frames_ << "\nseconds " << seconds << "\npresenting_seconds "
            << std::chrono::duration<double>(presenting_).count() << "\npresents " << presents_
            << "\nshared_memory " << (presenter_.uses_shared_memory() ? 1 : 0) << "\n";
        if (fps_overlay_) out << "fps_text " << fps_overlay_->text() << "\n";
    }
    std::rename(temporary.c_str(), path);
}

}  // namespace corvane::x11
