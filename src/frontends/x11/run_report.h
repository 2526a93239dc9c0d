#pragma once

// Test and benchmark hook: CORVANE_REPORT_FILE names a file that gets the run's figures
// (and with --fps the overlay's text) once the frames of --frames are on the screen, or
// when SIGTERM or SIGINT ends the run. It is replaced as a whole, so a reader never sees
// a part.

#include <optional>
#include <string>

namespace corvane::x11 {

struct RunFigures {
    long frames = 0;
    double seconds = 0;
    double presenting_seconds = 0;
    long presents = 0;
    bool shared_memory = false;
    std::optional<std::string> fps_text;
};

void write_run_report(const RunFigures& figures);

}  // namespace corvane::x11
