// The loop over the outputs' screensavers: it paces each one's frames with its FramePacer,
// presents each surface at most once per refresh and frame callback, rests a surface that
// nobody sees, and waits on the compositor's connection in between.
#include "frontends/wayland/saver_loop.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <list>

#include "frontends/wayland/saver.h"
#include "frontends/wayland/stop_signals.h"

namespace corvane::wayland {

namespace {

using Clock = std::chrono::steady_clock;

// Frames run in batches for at most this long before the connection is looked at again.
constexpr auto kLongestBatch = std::chrono::milliseconds(8);
// Between batches the loop sleeps at least this long (input still wakes it at once).
constexpr auto kShortestSleep = std::chrono::milliseconds(4);

std::int64_t nanoseconds(Clock::time_point t) {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(t.time_since_epoch()).count();
}

class Savers final : public InputSink {
public:
    Savers(Connection& connection, const Options& options)
        : connection_(connection), options_(options), started_(Clock::now()) {
        connection_.listen(*this);
    }

    int run();

private:
    // One saver per output with the layer shell; one window without.
    void follow_outputs();
    Saver* saver_of(wl_surface* surface);
    void key_down(wl_surface* surface, int key_code) override {
        if (Saver* s = saver_of(surface)) s->key_down(key_code);
    }
    void button_down(wl_surface* surface) override {
        if (Saver* s = saver_of(surface)) s->button_down();
    }
    void pointer_at(wl_surface* surface, double x, double y) override {
        if (Saver* s = saver_of(surface)) s->pointer_at(x, y);
    }
    // Runs the frames due; returns when the next is due (none: as soon as possible).
    std::optional<Clock::time_point> run_frames(Saver& saver, Clock::time_point now);
    void present(Saver& saver, Clock::time_point now);
    bool ended() const;
    void write_report() const;

    Connection& connection_;
    const Options& options_;
    std::list<Saver> savers_;
    Clock::time_point started_;
    Clock::duration presenting_{};
    long presents_ = 0;
    bool still_reported_ = false;
};

void Savers::follow_outputs() {
    if (!connection_.layer_shell()) {
        if (savers_.empty())
            savers_.emplace_back(std::make_unique<OutputSurface>(connection_), options_);
        return;
    }
    // An output that went takes its surface with it; the others go on.
    std::erase_if(savers_, [this](Saver& saver) {
        return !connection_.output(saver.surface_on_screen().output());
    });
    for (const auto& output : connection_.outputs()) {
        const bool covered = std::any_of(savers_.begin(), savers_.end(), [&](Saver& saver) {
            return saver.surface_on_screen().output() == output->output;
        });
        if (!covered)
            savers_.emplace_back(std::make_unique<OutputSurface>(
                                     connection_, output->output,
                                     options_.background ? OutputSurface::Layer::Background
                                                         : OutputSurface::Layer::Overlay),
                                 options_);
    }
}

Saver* Savers::saver_of(wl_surface* surface) {
    for (Saver& saver : savers_)
        if (saver.surface_on_screen().surface() == surface) return &saver;
    return nullptr;
}

bool Savers::ended() const {
    return std::any_of(savers_.begin(), savers_.end(),
                       [](const Saver& saver) { return saver.ended(); });
}

std::optional<Clock::time_point> Savers::run_frames(Saver& saver, Clock::time_point now) {
    if (saver.still_drawn()) return Clock::time_point::max();
    const auto batch_end = now + kLongestBatch;
    while (!saver.form().ended() && !stop_requested() && !saver.still_drawn()) {
        if (!saver.pacer().take_frame(nanoseconds(now))) {
            const auto due = Clock::time_point(std::chrono::nanoseconds(saver.pacer().due_at()));
            return std::max(due, now + kShortestSleep);
        }
        saver.form().step();
        now = Clock::now();
        if (now >= batch_end) return std::nullopt;
    }
    return std::nullopt;
}

void Savers::present(Saver& saver, Clock::time_point now) {
    OutputSurface& surface = saver.surface_on_screen();
    if (now < saver.next_present || !surface.ready_to_present()) return;
    if (!saver.present()) return;
    presenting_ += Clock::now() - now;
    ++presents_;
    saver.next_present = now + surface.refresh_period();
    if (options_.common.show_fps) saver.report_frame_rate(now);
}

int Savers::run() {
    follow_outputs();
    for (;;) {
        if (stop_requested()) break;
        if (connection_.take_outputs_changed()) follow_outputs();
        // A surface the compositor closed ends; the program ends with the last.
        std::erase_if(savers_, [](Saver& saver) { return saver.surface_on_screen().closed(); });
        if (savers_.empty()) break;
        if (ended()) return 0;

        auto now = Clock::now();
        // When to look again: at once while frames are due, else at the next due frame or
        // present, else when the compositor sends something.
        auto wake = Clock::time_point::max();
        for (Saver& saver : savers_) {
            if (!saver.surface_on_screen().configured()) continue;
            saver.follow_size();
            // Nobody sees it: no frames and no presents until a frame callback comes.
            if (!saver.surface_on_screen().anyone_can_see(now)) continue;
            const auto due = run_frames(saver, now);
            wake = std::min(wake, due ? *due : Clock::time_point::min());
            now = Clock::now();
            present(saver, now);
            if (saver.next_present > now) wake = std::min(wake, saver.next_present);
        }
        if (ended()) return 0;
        const bool stills_shown =
            options_.common.frames && std::all_of(savers_.begin(), savers_.end(), [](Saver& s) {
                return s.still_drawn() && s.surface_on_screen().shown();
            });
        if (stills_shown && !still_reported_) {
            write_report();
            still_reported_ = true;
        }
        now = Clock::now();
        const std::int64_t timeout = wake == Clock::time_point::max() ? -1
                                     : wake <= now                    ? 0
                                                   : nanoseconds(wake) - nanoseconds(now);
        if (!connection_.wait(timeout, stop_descriptor())) throw ConnectionLost{};
    }
    if (!still_reported_) write_report();  // a benchmark ends its run by a signal
    return 0;
}

// Test and benchmark hook: CORVANE_REPORT_FILE names a file that gets the run's figures
// once the stills of --frames are on every output, or when a signal ends the run.
void Savers::write_report() const {
    const char* path = std::getenv("CORVANE_REPORT_FILE");
    if (!path) return;
    long frames = 0;
    for (const Saver& saver : savers_) frames = std::max(frames, saver.frames());
    const double seconds = std::chrono::duration<double>(Clock::now() - started_).count();
    const std::string temporary = std::string(path) + ".new";
    {
        std::ofstream out(temporary);
        out << "frames " << frames << "\nseconds " << seconds << "\npresenting_seconds "
            << std::chrono::duration<double>(presenting_).count() << "\npresents " << presents_
            << "\noutputs " << savers_.size() << "\n";
    }
    std::rename(temporary.c_str(), path);
}

}  // namespace

int run_savers(Connection& connection, const Options& options) {
    Savers savers(connection, options);
    return savers.run();
}

}  // namespace corvane::wayland
