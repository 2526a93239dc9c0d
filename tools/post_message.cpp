// Posts messages to a window of another program, as any program on the desktop can:
//
//   post_message CLASS TITLE MESSAGE WPARAM LPARAM...
//
// one message for each LPARAM, every number in C notation (0x1244, 4660). A posted lParam
// is only a number to the receiver, whatever it was meant to point to. Exits 1 when there
// is no such window or a post fails, 2 on a wrong command line.

#include <windows.h>

#include <cstdio>
#include <cstdlib>

namespace {
bool number(const char* text, unsigned long& value) {
    char* end = nullptr;
    value = std::strtoul(text, &end, 0);
    return end != text && *end == '\0';
}
}  // namespace

int main(int argc, char** argv) {
    unsigned long message = 0, wparam = 0;
    if (argc < 6 || !number(argv[3], message) || !number(argv[4], wparam)) {
        std::fprintf(stderr, "usage: post_message CLASS TITLE MESSAGE WPARAM LPARAM...\n");
        return 2;
    }
    HWND window = FindWindowA(argv[1], argv[2]);
    if (!window) return 1;
    for (int i = 5; i < argc; ++i) {
        unsigned long lparam = 0;
        if (!number(argv[i], lparam)) return 2;
        if (!PostMessageA(window, static_cast<UINT>(message), static_cast<WPARAM>(wparam),
                          static_cast<LPARAM>(lparam)))
            return 1;
    }
    return 0;
}
