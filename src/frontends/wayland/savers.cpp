#include "frontends/wayland/savers.h"

#include <algorithm>
#include <chrono>
#include <list>

#include "frontends/wayland/saver.h"
#include "frontends/wayland/stop_signals.h"
#include "frontends/x11/run_report.h"

namespace corvane::wayland {

namespace {

using Nanoseconds = DriverPort::Nanoseconds;
// Each driver's frames run for at most this long before the next driver's turn.
constexpr Nanoseconds kTurn = 1'000'000;

class Savers final : public InputSink {
public:
    Savers(Connection& connection, const Options& options);
    int run();

private:
    // A saver for each output with the layer shell; one window without.
    void follow_outputs();
    Saver* saver_of(wl_surface* surface);
    void key_down(wl_surface* surface, Key key) override {
        if (Saver* s = saver_of(surface)) s->key_down(key);
    }
    void button_down(wl_surface* surface) override {
        if (Saver* s = saver_of(surface)) s->button_down();
    }
    void pointer_at(wl_surface* surface, double x, double y) override {
        if (Saver* s = saver_of(surface)) s->pointer_at(x, y);
    }
    void report();

    Connection& connection_;
    const Options& options_;
    Settings settings_;
    std::list<Saver> savers_;
    std::chrono::steady_clock::time_point started_;
};

Savers::Savers(Connection& connection, const Options& options)
    : connection_(connection),
      options_(options),
      settings_(options.common.settings),
      started_(std::chrono::steady_clock::now()) {
    connection_.listen(*this);
}

void Savers::follow_outputs() {
    if (!connection_.layer_shell()) {
        if (savers_.empty())
            savers_.emplace_back(connection_, std::make_unique<OutputSurface>(connection_),
                                 options_, settings_);
        return;
    }
    // An output that went takes its surface with it; the others go on.
    std::erase_if(savers_, [this](Saver& saver) {
        return !connection_.output(saver.surface_on_screen().output());
    });
    const auto layer =
        options_.background ? OutputSurface::Layer::Background : OutputSurface::Layer::Overlay;
    for (const auto& output : connection_.outputs()) {
        const bool covered = std::any_of(savers_.begin(), savers_.end(), [&](Saver& saver) {
            return saver.surface_on_screen().output() == output->output;
        });
        if (!covered)
            savers_.emplace_back(
                connection_, std::make_unique<OutputSurface>(connection_, output->output, layer),
                options_, settings_);
    }
}

Saver* Savers::saver_of(wl_surface* surface) {
    for (Saver& saver : savers_)
        if (saver.surface_on_screen().surface() == surface) return &saver;
    return nullptr;
}

int Savers::run() {
    follow_outputs();
    bool reported = false;
    for (;;) {
        if (connection_.take_outputs_changed()) follow_outputs();
        // Events that one driver's turn reads may be for another whose turn came before:
        // a round that handled any is followed by another at once.
        const std::uint64_t events_before = connection_.events_handled();
        Nanoseconds wake = DriverPort::kForever;
        bool still_shown = options_.common.frames.has_value();
        for (auto saver = savers_.begin(); saver != savers_.end();) {
            if (!saver->start()) {
                still_shown = false;
                ++saver;
                continue;
            }
            const Driver::Turn turn = saver->driver().turn(saver->now() + kTurn);
            if (turn.slice == Driver::Slice::Stopped) {
                if (connection_.lost()) throw ConnectionLost{};
                if (!reported) report();  // a benchmark ends its run by a signal
                return 0;
            }
            if (turn.slice == Driver::Slice::Ended) {
                // The compositor closed this surface: the others go on; the program ends
                // with the last. Input ends them all.
                if (saver->surface_on_screen().closed() && savers_.size() > 1) {
                    saver = savers_.erase(saver);
                    continue;
                }
                return 0;
            }
            if (turn.still_shown) saver->still_on_screen = true;
            still_shown = still_shown && saver->still_on_screen;
            wake = std::min({wake, turn.wake_at, saver->refresh_overlay()});
            ++saver;
        }
        if (savers_.empty()) return 0;
        if (still_shown && !reported) {
            report();
            reported = true;
        }
        if (connection_.events_handled() != events_before) wake = 0;
        const Nanoseconds now = savers_.front().now();
        connection_.wait(wake == DriverPort::kForever ? -1 : std::max<Nanoseconds>(0, wake - now),
                         stop_descriptor());
    }
}

// The figures of the first output's driver (tests and benchmarks run one output).
void Savers::report() {
    if (savers_.empty()) return;
    const Driver& driver = savers_.front().driver();
    x11::write_run_report(
        {.frames = driver.frames(),
         .seconds =
             std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count(),
         .presenting_seconds = static_cast<double>(driver.figures().presenting) / 1e9,
         .presents = driver.figures().presents,
         .shared_memory = true,
         .fps_text = savers_.front().fps_text()});
}

}  // namespace

int run_savers(Connection& connection, const Options& options) {
    Savers savers(connection, options);
    return savers.run();
}

}  // namespace corvane::wayland
