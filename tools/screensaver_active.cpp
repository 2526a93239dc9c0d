// Prints the system's screensaver activation (1 on, 0 off); with "on" or "off" sets it
// first, as the screensaver does (not written to the user profile).

#include <windows.h>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    if (argc > 1) {
        const BOOL on = std::strcmp(argv[1], "on") == 0;
        WORD ignored = 0;
        if (!SystemParametersInfoA(SPI_SETSCREENSAVEACTIVE, on, &ignored, 0)) return 2;
    }
    BOOL active = FALSE;
    if (!SystemParametersInfoA(SPI_GETSCREENSAVEACTIVE, 0, &active, 0)) return 2;
    std::printf("%d\n", active ? 1 : 0);
    return 0;
}
