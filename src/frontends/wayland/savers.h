#pragma once

// The screensaver on every output (or in one full-screen window): a Saver for each, made
// as outputs come and dropped as they go, each run by its own driver in one loop that
// waits on the compositor's connection until the earliest driver wants its next turn.

#include "frontends/wayland/connection.h"
#include "frontends/wayland/options.h"

namespace corvane::wayland {

// The connection to the compositor failed.
struct ConnectionLost {};

// Runs until input, a signal or the compositor ends it (status 0). Throws PictureTooLarge
// and ConnectionLost.
int run_savers(Connection& connection, const Options& options);

}  // namespace corvane::wayland
