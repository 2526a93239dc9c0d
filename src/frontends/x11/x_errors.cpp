#include "frontends/x11/x_errors.h"

#include <cstdlib>

namespace corvane::x11 {

namespace {

// Xlib calls its handlers with no context, so what they learn is kept here.
int g_errors = 0;
XID g_gone_drawable = 0;

int on_error(Display*, XErrorEvent* error) {
    ++g_errors;
    if (error->error_code == BadWindow || error->error_code == BadDrawable)
        g_gone_drawable = error->resourceid;
    return 0;
}

// Xlib ends the process when this returns; a server that went away is a normal ending.
int on_connection_lost(Display*) {
    std::_Exit(0);
}

}  // namespace

void install_error_handlers() {
    XSetErrorHandler(on_error);
    XSetIOErrorHandler(on_connection_lost);
}

bool drawable_gone(XID drawable) {
    return g_gone_drawable != 0 && g_gone_drawable == drawable;
}

ErrorTrap::ErrorTrap(Display* display) : display_(display) {
    XSync(display_, False);
    g_errors = 0;
}

bool ErrorTrap::failed() {
    XSync(display_, False);
    return g_errors != 0;
}

}  // namespace corvane::x11
