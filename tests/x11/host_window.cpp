// A stand-in for another program's window (XScreenSaver's settings preview, say): makes a
// black window at X Y W H, prints its id, and keeps it until the process is ended.
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: host_window X Y WIDTH HEIGHT\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) return 1;
    const int screen = DefaultScreen(display);
    const unsigned long black = BlackPixel(display, screen);
    const Window window =
        XCreateSimpleWindow(display, RootWindow(display, screen), std::atoi(argv[1]),
                            std::atoi(argv[2]), static_cast<unsigned>(std::atoi(argv[3])),
                            static_cast<unsigned>(std::atoi(argv[4])), 0, black, black);
    // Clicks on it are this program's: a client drawing into it must not ask for them.
    XSelectInput(display, window, ButtonPressMask);
    XMapWindow(display, window);
    XSync(display, False);
    std::printf("0x%lx\n", window);
    std::fflush(stdout);
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
    }
}
