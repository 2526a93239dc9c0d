// Lists the visible controls of a visible top-level window with the given title, one line
// each: its class, a tab, its caption as the user reads it (mnemonic "&" marks taken
// out, "&&" shown as "&"), a tab, and its rectangle in the window's client area as
// "left top width height" in pixels, a tab, and its state: "focused" when it has the
// keyboard focus, "checked" when it is a checked button, both joined by a comma, or "-".
// Exits 1 when there is no such window. Lets a test click a control found by its caption,
// or follow the keyboard: window_controls "Corvane Vuzi properties".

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

// The window with the keyboard focus in the thread of the given window.
HWND focus_of(HWND window) {
    GUITHREADINFO info = {};
    info.cbSize = sizeof info;
    if (!GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info)) return nullptr;
    return info.hwndFocus;
}

std::string state_of(HWND control, HWND focus, const char* kind) {
    std::string state;
    if (control == focus) state = "focused";
    if (lstrcmpiA(kind, "Button") == 0 && SendMessageA(control, BM_GETCHECK, 0, 0) == BST_CHECKED)
        state += state.empty() ? "checked" : ",checked";
    return state.empty() ? "-" : state;
}

BOOL CALLBACK print_control(HWND control, LPARAM top_pointer) {
    HWND top = reinterpret_cast<HWND>(top_pointer);
    if (!IsWindowVisible(control)) return TRUE;
    char kind[64] = {};
    char caption[1024] = {};
    GetClassNameA(control, kind, sizeof kind);
    GetWindowTextA(control, caption, sizeof caption);
    RECT r;
    GetWindowRect(control, &r);
    MapWindowPoints(HWND_DESKTOP, top, reinterpret_cast<POINT*>(&r), 2);
    std::printf("%s\t%s\t%ld %ld %ld %ld\t%s\n", kind, as_read(caption).c_str(), r.left, r.top,
                r.right - r.left, r.bottom - r.top, state_of(control, focus_of(top), kind).c_str());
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
