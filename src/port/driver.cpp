#include "port/driver.h"

#include <algorithm>
#include <type_traits>
#include <utility>

namespace corvane {

namespace {
using Nanoseconds = Driver::Nanoseconds;
constexpr Nanoseconds kMillisecond = 1'000'000;
// Events are taken at least this often while frames run.
constexpr Nanoseconds kEventInterval = kMillisecond;
// At an unlimited pace the clock is read only every this many frames.
constexpr int kFramesPerClockRead = 32;
// Between paced frames the loop sleeps at least this long (input still wakes it at once):
// the frames then due run one after another, and the rate holds with a few wake-ups where
// there were a thousand.
constexpr Nanoseconds kShortestSleep = 4 * kMillisecond;
// At least this many times a present's processor time passes before the next (about 7 %),
// so that a slow display takes only a small share of the processor; its time is the
// processor's, not the clock's, which on a busy machine also counts other programs' turns.
constexpr Nanoseconds kLoopPerPresent = 14;
// However long presents take, what was drawn reaches the screen at least this often.
constexpr Nanoseconds kLongestPresentWait = 100 * kMillisecond;
}  // namespace

Driver::Driver(DriverPort& port, Image& picture, Program& program, std::optional<long> still_frames)
    : port_(port), picture_(picture), program_(program), still_frames_(still_frames) {}

bool Driver::start() {
    if (!started_) {
        started_ = true;
        const Next next = program_.start();
        if (next == Next::End) return false;
        awaiting_events_ = next == Next::Wait;
        pacer_.set_rate(program_.frames_per_second(port_.less_motion()));
    }
    return !program_.ended();
}

Driver::Outcome Driver::run(EventWait& wait) {
    if (!start()) return Outcome::Ended;
    for (;;) {
        const Turn next = turn(port_.now() + kEventInterval);
        if (next.slice == Slice::Ended) return Outcome::Ended;
        if (next.slice == Slice::Stopped) return Outcome::Stopped;
        if (next.still_shown) return Outcome::Still;
        if (next.slice != Slice::MoreDue) wait.wait_for_events(next.wake_at);
    }
}

Driver::Turn Driver::turn(Nanoseconds deadline) {
    const Slice slice = run_until(deadline);
    if (slice == Slice::Ended || slice == Slice::Stopped) return {slice, port_.now(), false};
    present_if_due(port_.now());
    // On the screen once nothing waits to be shown and the display has it all.
    bool shown = false;
    if (slice == Slice::Still && !changes_waiting() && port_.ready_to_present() && !still_shown_) {
        still_shown_ = true;
        shown = true;
    }
    const Nanoseconds now = port_.now();
    return {slice, slice == Slice::MoreDue ? now : next_wake_up(slice, now), shown};
}

Nanoseconds Driver::next_wake_up(Slice slice, Nanoseconds now) const {
    Nanoseconds wake = DriverPort::kForever;
    if (slice == Slice::Waiting) wake = std::max(pacer_.due_at(), now + kShortestSleep);
    // Something drawn waits for its present.
    if (slice != Slice::Resting && slice != Slice::AwaitingEvents && changes_waiting())
        wake = std::min(wake, std::max(next_present_, now));
    return wake;
}

Driver::Slice Driver::run_until(Nanoseconds deadline) {
    // Events reach the program between steps, the first of them after the first step,
    // whose set-up loads the settings or, on the first run, starts to (a handler may need
    // them loaded, and would otherwise load them itself, showing the first run's screen
    // from inside the handler). When nobody can see from the start, no step runs, and
    // they come all the same.
    if (!taking_events_ && !port_.anyone_can_see()) taking_events_ = true;
    if (taking_events_) take_events();
    if (stopped_) return Slice::Stopped;
    if (program_.ended()) return Slice::Ended;
    if (!port_.anyone_can_see()) return Slice::Resting;
    if (const int rate = program_.frames_per_second(port_.less_motion()); rate != pacer_.rate())
        pacer_.set_rate(rate);
    const bool unpaced = pacer_.unlimited();
    Nanoseconds now = port_.now();
    for (int n = 0;; ++n) {
        if (still_drawn()) return Slice::Still;
        if (!unpaced || n % kFramesPerClockRead == kFramesPerClockRead - 1) now = port_.now();
        if (now >= deadline && n > 0) return Slice::MoreDue;
        // While a window of the program shows, the step that may end it runs at once.
        if (!awaiting_events_ && !pacer_.take_frame(now)) return Slice::Waiting;
        const Next next = program_.step();
        taking_events_ = true;
        if (next == Next::Wait) {
            awaiting_events_ = true;
            return Slice::AwaitingEvents;
        }
        // Frames come back as after a start: their pace counts from this one.
        if (std::exchange(awaiting_events_, false)) {
            pacer_.set_rate(pacer_.rate());
            pacer_.take_frame(now);
        }
        ++frames_;
        if (next == Next::End) return Slice::Ended;
        // The loop starts over as a new one would: its pace counts from the next frame.
        if (next == Next::StartOver) pacer_.set_rate(pacer_.rate());
    }
}

void Driver::take_events() {
    port_.poll_events(events_);
    // Delivered in order; once the program has ended or is stopped, the rest are dropped.
    for (const Event& event : events_) deliver(event);
    events_.clear();
}

void Driver::deliver(const Event& event) {
    if (stopped_ || program_.ended()) return;
    std::visit(
        [this](const auto& e) {
            using E = std::decay_t<decltype(e)>;
            if constexpr (std::is_same_v<E, event::KeyDown>) {
                program_.key_down(e.key);
            } else if constexpr (std::is_same_v<E, event::MouseDown>) {
                program_.mouse_down();
            } else if constexpr (std::is_same_v<E, event::MouseMove>) {
                program_.mouse_move(e.x, e.y);
            } else if constexpr (std::is_same_v<E, event::Click>) {
                program_.click();
            } else if constexpr (std::is_same_v<E, event::Activated>) {
                program_.activated();
            } else if constexpr (std::is_same_v<E, event::Closed>) {
                program_.closed();
            } else if constexpr (std::is_same_v<E, event::PanelShown>) {
                program_.forget_mouse_position();
            } else if constexpr (std::is_same_v<E, event::PreviewTimeLimit>) {
                program_.preview_time_limit();
            } else if constexpr (std::is_same_v<E, event::Resized>) {
                if (e.width == picture_.width() && e.height == picture_.height()) return;
                // Frames count afresh from the new start, whose set-up may read a seeded clock.
                frames_ = 0;
                program_.reshape(e.width, e.height);
                still_shown_ = false;
                pacer_.set_rate(pacer_.rate());
            } else if constexpr (std::is_same_v<E, event::Stop>) {
                stopped_ = true;
            }
        },
        event);
}

bool Driver::changes_waiting() const {
    return picture_.writes() != writes_presented_;
}

void Driver::present_if_due(Nanoseconds now) {
    if (now < next_present_ || !changes_waiting() || !port_.ready_to_present()) return;
    const Nanoseconds processor_start = port_.processor_time();
    present();
    const Nanoseconds took = port_.processor_time() - processor_start;
    figures_.presenting += port_.now() - now;
    next_present_ = now + std::clamp(took * kLoopPerPresent,
                                     std::min(port_.refresh_period(), kLongestPresentWait),
                                     kLongestPresentWait);
}

void Driver::present() {
    picture_.take_changed_areas(areas_);
    writes_presented_ = picture_.writes();
    if (areas_.empty()) return;
    port_.present(picture_, areas_);
    ++figures_.presents;
}

}  // namespace corvane
