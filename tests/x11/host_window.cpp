// A stand-in for another program's window (XScreenSaver's settings preview, say): makes a
// black window at X Y W H, prints its id, and keeps it until the process is ended. With
// input-only after the size the window is InputOnly: it takes input and shows nothing.
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
    const bool input_only = argc == 6 && std::strcmp(argv[5], "input-only") == 0;
    if (argc != 5 && !input_only) {
        std::fprintf(stderr, "usage: host_window X Y WIDTH HEIGHT [input-only]\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) return 1;
    const int screen = DefaultScreen(display);
    const unsigned long black = BlackPixel(display, screen);
    const int x = std::atoi(argv[1]), y = std::atoi(argv[2]);
    const auto width = static_cast<unsigned>(std::atoi(argv[3]));
    const auto height = static_cast<unsigned>(std::atoi(argv[4]));
    XSetWindowAttributes none{};
    const Window window = input_only
                              ? XCreateWindow(display, RootWindow(display, screen), x, y, width,
                                              height, 0, 0, InputOnly, CopyFromParent, 0, &none)
                              : XCreateSimpleWindow(display, RootWindow(display, screen), x, y,
                                                    width, height, 0, black, black);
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
