// corvane: the screensaver as an X11 program and XScreenSaver hack.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <variant>

#include "frontends/x11/options.h"
#include "frontends/x11/run_report.h"
#include "frontends/x11/stop_signals.h"
#include "frontends/x11/x11_window_layer.h"
#include "frontends/x11/x_errors.h"
#include "host/screensaver_form.h"
#include "port/driver.h"

namespace {

using namespace corvane::x11;

// The exit status fail gives for every failure, both a bad command line and a display or memory
// problem; main returns 0 only when no problem was recorded.
constexpr int kBadUsage = 2;
// The size of corvane's own window, passed both to the server and as the DrawingWindow's size.
constexpr unsigned kOwnWidth = 1280;
constexpr unsigned kOwnHeight = 720;

// Prints one line to standard error, prefixed with the program's name, and returns the status, so
// callers can write return fail(...).
int fail(const std::string& message) {
    std::fprintf(stderr, "corvane: %s\n", message.c_str());
    return kBadUsage;
}

// For example, 255 becomes "0xff", the form the error messages show window ids in.
std::string hex(unsigned long id) {
    char text[32];
    std::snprintf(text, sizeof text, "0x%lx", id);
    return text;
}

// Creates a black top-level window on the default screen and marks it as corvane's own; it is
// mapped before being returned.
DrawingWindow make_own_window(Display* display) {
    const int screen = DefaultScreen(display);
    const unsigned long black = BlackPixel(display, screen);
    DrawingWindow window{.id = XCreateSimpleWindow(display, RootWindow(display, screen), 0, 0,
                                                   kOwnWidth, kOwnHeight, 0, black, black),
                         .own = true,
                         .visual = DefaultVisual(display, screen),
                         .depth = DefaultDepth(display, screen),
                         .width = static_cast<int>(kOwnWidth),
                         .height = static_cast<int>(kOwnHeight)};
    XStoreName(display, window.id, "Corvane Vuzi");
    XClassHint hint{const_cast<char*>("corvane"), const_cast<char*>("Corvane")};
    XSetClassHint(display, window.id, &hint);
    Atom delete_window = XInternAtom(display, "WM_DELETE_WINDOW", False);
    // With WM_DELETE_WINDOW registered, closing the window through the window manager sends the
    // program a message rather than cutting its connection.
    XSetWMProtocols(display, window.id, &delete_window, 1);
    XMapWindow(display, window.id);
    return window;
}

// Another program's window, or the root window, as the server describes it; nothing, and
// the reason in `problem`, when it is none that can be drawn in.
std::optional<DrawingWindow> existing_window(Display* display, Window id, std::string& problem) {
    XWindowAttributes attributes{};
    // An unknown id makes the server answer with an error; the trap lets that be checked here
    // together with the call's own zero result.
    ErrorTrap trap(display);
    if (!XGetWindowAttributes(display, id, &attributes) || trap.failed()) {
        problem = "no window " + hex(id) + " on the display";
        return std::nullopt;
    }
    // An InputOnly window has no contents to draw in, so it is turned away before any drawing
    // setup.
    if (attributes.c_class == InputOnly) {
        problem = "the window " + hex(id) + " is InputOnly: nothing can be drawn in it";
        return std::nullopt;
    }
    return DrawingWindow{.id = id,
                         .own = false,
                         .visual = attributes.visual,
                         .depth = attributes.depth,
                         .width = attributes.width,
                         .height = attributes.height};
}

// For example, a width of 7680 and a height of 4320 give "... of a 7680x4320 window".
std::string too_large(const PictureTooLarge& picture) {
    return "not enough memory for the picture of a " + std::to_string(picture.width) + "x" +
           std::to_string(picture.height) + " window";
}

// Runs the screensaver until it ends or is stopped; with --frames, the still stays until
// then. Throws what the layer throws when the picture's memory runs out.
void run(X11WindowLayer& layer, const Options& options) {
    using Clock = std::chrono::steady_clock;
    // The start of the run, from which the report's total seconds are measured.
    const Clock::time_point started = Clock::now();
    corvane::ScreensaverForm form(layer.roles(), {}, options.settings);
    corvane::Driver driver(layer, layer.surface(), form, options.frames);
    layer.count_frames_of(driver);
    // Captures by reference, so each call reads the driver's counts and the clock as they are at
    // that moment; presenting time is taken as nanoseconds and turned into seconds.
    const auto report = [&] {
        const auto seconds = [](auto duration) {
            return std::chrono::duration<double>(duration).count();
        };
        write_run_report(
            {.frames = driver.frames(),
             .seconds = seconds(Clock::now() - started),
             .presenting_seconds = seconds(std::chrono::nanoseconds(driver.figures().presenting)),
             .presents = driver.figures().presents,
             .shared_memory = layer.uses_shared_memory(),
             .fps_text = layer.fps_text()});
    };
    frames_running();
    bool reported = false;
    corvane::Driver::Outcome outcome;
    // Each Still outcome puts the still on the screen, reports, and runs the driver again until it
    // ends in another way; reported keeps a later stop from writing a second report.
    while ((outcome = driver.run(layer)) == corvane::Driver::Outcome::Still) {
        layer.sync();  // the still is on the screen
        report();
        reported = true;
    }
    stop_answered();
    // A benchmark ends its run by SIGTERM.
    if (outcome == corvane::Driver::Outcome::Stopped && !reported) report();
}

}  // namespace

// Help exits with 0 before any display is opened; a bad command line exits with kBadUsage.
int main(int argc, char** argv) {
    // The variables are passed as read; parse_command_line treats an empty value as unset.
    const auto parsed = parse_command_line(
        argc, argv, {std::getenv("XSCREENSAVER_WINDOW"), std::getenv("CORVANE_TODAY")});
    if (std::holds_alternative<ShowHelp>(parsed)) {
        std::fputs(usage().c_str(), stdout);
        return 0;
    }
    if (const auto* bad = std::get_if<BadCommandLine>(&parsed)) return fail(bad->message);
    const Options& options = std::get<Options>(parsed);

    stop_on_signals();
    // An empty --display passes nullptr, so Xlib chooses the display from $DISPLAY.
    Display* display =
        XOpenDisplay(options.display_name.empty() ? nullptr : options.display_name.c_str());
    // The message names the display that failed, the one given or $DISPLAY; when neither is set or
    // both are empty it says DISPLAY is not set.
    if (!display) {
        const char* name =
            options.display_name.empty() ? std::getenv("DISPLAY") : options.display_name.c_str();
        return fail(name && *name ? "cannot open the display " + corvane::quoted_text(name)
                                  : "no display: DISPLAY is not set");
    }
    install_error_handlers();
    // With --sync every request waits for the server, so an error is reported at the request that
    // caused it.
    if (options.synchronous) XSynchronize(display, True);

    std::optional<DrawingWindow> window;
    std::string problem;
    // Only the two existing-window cases can fail here; each failure leaves the window empty and
    // sets problem.
    switch (options.target) {
        case Target::OwnWindow:
            window = make_own_window(display);
            break;
        case Target::Root:
            window = existing_window(display, DefaultRootWindow(display), problem);
            break;
        case Target::WindowId:
            window = existing_window(display, options.window_id, problem);
            break;
    }
    // Applies to every target, the own window too, since it takes the screen's default visual.
    if (window && window->visual->c_class != TrueColor)
        problem = "the window's visual is not TrueColor; only TrueColor displays are supported";
    // An empty problem means window holds a value, which the dereference below relies on.
    if (!problem.empty()) {
        XCloseDisplay(display);
        return fail(problem);
    }

    // Running out of memory for the picture or anywhere else becomes a message; the display is
    // still closed and the exit status is kBadUsage.
    try {
        X11WindowLayer layer(display, *window, options);
        run(layer, options);
    } catch (const PictureTooLarge& picture) {
        problem = too_large(picture);
    } catch (const std::bad_alloc&) {
        problem = "not enough memory";
    }
    // Reached on every path once the display is open, whether the run ended or failed.
    XCloseDisplay(display);
    return problem.empty() ? 0 : fail(problem);
}
