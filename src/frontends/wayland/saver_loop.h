#pragma once

// Runs the screensaver on every output (or in one full-screen window) until it ends.

#include "frontends/wayland/connection.h"
#include "frontends/wayland/options.h"

namespace corvane::wayland {

// The connection lost.
struct ConnectionLost {};

// Returns the exit status: 0 when input, a signal or the compositor ended it. Throws
// PictureTooLarge and ConnectionLost.
int run_savers(Connection& connection, const Options& options);

}  // namespace corvane::wayland
