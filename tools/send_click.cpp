// Sends BM_CLICK to the button with the given caption in the visible top-level window with
// the given title, as accessibility and automation tools do: a sent message, not input.
// Exits 1 when there is no such window or button.

#include <windows.h>

#include <cstdio>
#include <cstring>

namespace {
struct Search {
    const char* caption;
    HWND found;
};

BOOL CALLBACK match_caption(HWND child, LPARAM param) {
    auto* search = reinterpret_cast<Search*>(param);
    char text[256] = {};
    GetWindowTextA(child, text, sizeof text);
    if (std::strcmp(text, search->caption) != 0) return TRUE;
    search->found = child;
    return FALSE;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: send_click TITLE CAPTION\n");
        return 2;
    }
    HWND window = FindWindowA(nullptr, argv[1]);
    if (!window || !IsWindowVisible(window)) return 1;
    Search search = {argv[2], nullptr};
    EnumChildWindows(window, match_caption, reinterpret_cast<LPARAM>(&search));
    if (!search.found) return 1;
    SendMessageA(search.found, BM_CLICK, 0, 0);
    return 0;
}
