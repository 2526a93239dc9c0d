// Prints what a top-level window of the given class and title shows: one line per
// visible child window, its class, a tab and its text ("Icon", a tab and "shown" or
// "none" for an icon). Exits 1 when there is no such window. Lets a test read a message
// box: window_texts "#32770" "Title".

#include <windows.h>

#include <cstdio>

namespace {
BOOL CALLBACK print_child(HWND child, LPARAM) {
    if (!IsWindowVisible(child)) return TRUE;
    char kind[64] = {};
    char text[1024] = {};
    GetClassNameA(child, kind, sizeof kind);
    // An icon shows as "Icon", with or without a picture in it.
    const LONG style = GetWindowLongA(child, GWL_STYLE);
    if (lstrcmpiA(kind, "Static") == 0 && (style & SS_TYPEMASK) == SS_ICON) {
        std::printf("Icon\t%s\n", SendMessageA(child, STM_GETICON, 0, 0) ? "shown" : "none");
        return TRUE;
    }
    GetWindowTextA(child, text, sizeof text);
    std::printf("%s\t%s\n", kind, text);
    return TRUE;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: window_texts CLASS TITLE\n");
        return 2;
    }
    HWND window = FindWindowA(argv[1], argv[2]);
    if (!window || !IsWindowVisible(window)) return 1;
    EnumChildWindows(window, print_child, 0);
    std::fflush(stdout);
    return 0;
}
