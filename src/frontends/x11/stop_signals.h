#pragma once

// SIGTERM, SIGINT and SIGHUP end the program with status 0: at its next frame while frames
// run (within a second however long a step takes), and at once before they run, while
// there is nothing yet to finish.

#include <signal.h>

namespace corvane::x11 {

void stop_on_signals();
// From here on a stop request waits for the frame loop, which asks stop_requested().
void frames_running();
bool stop_requested();
// The loop has answered any stop request: its ending needs no cutting short.
void stop_answered();

// Stop requests wait while this lives: the presenter makes its shared memory, and a
// segment ends with the program only once it is marked for removal.
class StopSignalsHeld {
public:
    StopSignalsHeld();
    ~StopSignalsHeld();
    StopSignalsHeld(const StopSignalsHeld&) = delete;
    StopSignalsHeld& operator=(const StopSignalsHeld&) = delete;

private:
    sigset_t before_{};
};

}  // namespace corvane::x11
