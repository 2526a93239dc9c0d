#pragma once

// What the X server reported: errors arrive later than the requests that caused them, so
// the program keeps them here and looks when it is ready.

#include <X11/Xlib.h>

namespace corvane::x11 {

// Records every protocol error instead of ending the program, and ends it with status 0
// when the connection to the server is lost.
void install_error_handlers();

// True when the server has said that this window or drawable does not exist.
bool drawable_gone(XID drawable);

// Catches the errors of a few requests: everything reported before it is set aside, and
// failed() waits for the server's answer to the requests made since.
class ErrorTrap {
public:
    explicit ErrorTrap(Display* display);
    bool failed();

private:
    Display* display_;
};

}  // namespace corvane::x11
