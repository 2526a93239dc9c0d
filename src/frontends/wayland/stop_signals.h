#pragma once

// SIGTERM, SIGINT and SIGHUP ask the program to stop (it then ends with status 0): a flag
// the loop looks at between frames, and a byte in a pipe that wakes a wait on the
// compositor's connection at once. A step that keeps the loop from looking for longer
// than a second is cut short.

namespace corvane::wayland {

// False when the pipe cannot be had.
bool stop_on_signals();
bool stop_requested();
// Readable once a stop has been requested: a wait watches it beside the connection.
int stop_descriptor();

}  // namespace corvane::wayland
