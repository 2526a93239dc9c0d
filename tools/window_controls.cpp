// Lists the visible controls of a visible top-level window with the given title, one line
// each: its class, a tab, its caption as the user reads it (mnemonic "&" marks taken
// out, "&&" shown as "&"), a tab, and its rectangle in the window's client area as
// "left top width height" in pixels. Exits 1 when there is no such window. Lets a test
// click a control found by its caption: window_controls "Corvane Vuzi properties".

#include <windows.h>

#include <cstdio>
#include <string>

namespace {

struct Search {
    const char* title;
    HWND found = nullptr;
};

BOOL CALLBACK match_title(HWND window, LPARAM search_pointer) {
    auto* search = reinterpret_cast<Search*>(search_pointer);
    char title[512] = {};
    GetWindowTextA(window, title, sizeof title);
    if (!IsWindowVisible(window) || lstrcmpA(title, search->title) != 0) return TRUE;
    search->found = window;
    return FALSE;
}

std::string as_read(const char* caption) {
    std::string shown;
    for (const char* c = caption; *c; ++c) {
        if (*c == '&') {
            if (c[1] != '&') continue;
            ++c;
        }
        shown += *c;
    }
    return shown;
}

BOOL CALLBACK print_control(HWND control, LPARAM top_pointer) {
    if (!IsWindowVisible(control)) return TRUE;
    char kind[64] = {};
    char caption[1024] = {};
    GetClassNameA(control, kind, sizeof kind);
    GetWindowTextA(control, caption, sizeof caption);
    RECT r;
    GetWindowRect(control, &r);
    MapWindowPoints(HWND_DESKTOP, reinterpret_cast<HWND>(top_pointer), reinterpret_cast<POINT*>(&r),
                    2);
    std::printf("%s\t%s\t%ld %ld %ld %ld\n", kind, as_read(caption).c_str(), r.left, r.top,
                r.right - r.left, r.bottom - r.top);
    return TRUE;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: window_controls TITLE\n");
        return 2;
    }
    Search search{argv[1]};
    EnumWindows(match_title, reinterpret_cast<LPARAM>(&search));
    if (!search.found) return 1;
    EnumChildWindows(search.found, print_control, reinterpret_cast<LPARAM>(search.found));
    std::fflush(stdout);
    return 0;
}
