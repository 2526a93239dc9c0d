// corvane-wayland: the screensaver on Wayland desktops.
#include <wayland-client.h>

#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <variant>

#include "frontends/wayland/connection.h"
#include "frontends/wayland/options.h"
#include "frontends/wayland/savers.h"
#include "frontends/wayland/shm_buffer.h"
#include "frontends/wayland/stop_signals.h"
#include "settings/command_options.h"

namespace {

using namespace corvane::wayland;

// The exit status of every failure reported through fail(); --help exits with 0.
constexpr int kFault = 2;

// Prints the message after the program's name on stderr and returns kFault, so callers can return
// the result as the exit status.
int fail(const std::string& message) {
    std::fprintf(stderr, "corvane-wayland: %s\n", message.c_str());
    return kFault;
}

// Why the compositor named by the environment cannot be reached.
std::string no_compositor() {
    const char* name = std::getenv("WAYLAND_DISPLAY");
    const char* socket = std::getenv("WAYLAND_SOCKET");
    // WAYLAND_SOCKET is checked first because wl_display_connect uses that descriptor rather than
    // WAYLAND_DISPLAY when it is set, so its failure is the one to report.
    if (socket && *socket) return "cannot use the compositor's connection WAYLAND_SOCKET";
    if (!name || !*name) return "no Wayland compositor: WAYLAND_DISPLAY is not set";
    return "cannot connect to the Wayland compositor " + corvane::quoted_text(name);
}

}  // namespace

// Parses the options, checks that a compositor is named and reachable and offers the globals
// needed, then runs the savers; each failure prints one line and exits with kFault.
int main(int argc, char** argv) {
    // CORVANE_TODAY reaches the parser as it is, or as nullptr when unset.
    const auto parsed = parse_command_line(argc, argv, std::getenv("CORVANE_TODAY"));
    if (std::holds_alternative<ShowHelp>(parsed)) {
        std::fputs(usage().c_str(), stdout);
        return 0;
    }
    // A bad command line is reported before signals are watched or a connection is tried.
    if (const auto* bad = std::get_if<BadCommandLine>(&parsed)) return fail(bad->message);
    const Options& options = std::get<Options>(parsed);

    // Signals are watched before connecting; if that fails, nothing else is set up.
    if (!stop_on_signals()) return fail("cannot watch for signals: no pipe");
    // Without WAYLAND_DISPLAY the library would try "wayland-0": say so instead.
    const char* name = std::getenv("WAYLAND_DISPLAY");
    const char* socket = std::getenv("WAYLAND_SOCKET");
    // The connection is not even tried only when both variables are unset or empty.
    if ((!name || !*name) && (!socket || !*socket)) return fail(no_compositor());
    wl_display* display = wl_display_connect(nullptr);
    if (!display) return fail(no_compositor());

    try {
        // Built inside the try, so exceptions from its constructor reach the same handlers as
        // those from run_savers.
        Connection connection(display);
        // Test hook: CORVANE_WAYLAND_SHELL=xdg-shell takes the full-screen window even where
        // the compositor offers the layer shell.
        const char* shell = std::getenv("CORVANE_WAYLAND_SHELL");
        // This must come before the checks below, so a compositor with only the layer shell then
        // fails as offering neither shell.
        if (shell && std::string(shell) == "xdg-shell") connection.do_without_layer_shell();
        if (!connection.compositor())
            return fail("the compositor offers no wl_compositor of version 4 or later");
        if (!connection.shm()) return fail("the compositor offers no shared memory (wl_shm)");
        if (!connection.layer_shell() && !connection.wm_base())
            return fail("the compositor offers neither the layer shell nor xdg-shell");
        // --background needs a surface on the background layer, which the xdg-shell full-screen
        // window cannot give.
        if (options.background && !connection.layer_shell())
            return fail("--background needs the layer shell (zwlr_layer_shell_v1)");
        // The savers' result becomes the exit status; the Connection is destroyed on the way out.
        return run_savers(connection, options);
    } catch (const PictureTooLarge& picture) {
        return fail("not enough memory for the picture of a " + std::to_string(picture.width) +
                    "x" + std::to_string(picture.height) + " output");
    } catch (const ConnectionLost&) {
        return fail("the connection to the compositor was lost");
    } catch (const std::bad_alloc&) {
        return fail("not enough memory");
    }
}
