// Posts or sends messages to a window of another program, as any program on the desktop
// can:
//
//   post_message [--send] [--child CLASS INDEX] WINDOW_CLASS TITLE MESSAGE WPARAM LPARAM...
//
// one message for each LPARAM, every number in C notation (0x1244, 4660). A posted lParam
// is only a number to the receiver, whatever it was meant to point to. --send sends each
// and waits for it at most two seconds; --child aims at the window's INDEX-th child window
// of that class (0 the first). Prints one line for each message: "posted", "refused" (the
// system would not pass it on), "answered" or "timed out". Exits 1 when there is no such
// window, 2 on a wrong command line.

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {
constexpr UINT kSendWaitMs = 2000;

bool number(const char* text, unsigned long& value) {
    char* end = nullptr;
    value = std::strtoul(text, &end, 0);
    return end != text && *end == '\0';
}

struct ChildSearch {
    const char* class_name;
    unsigned long index;
    HWND found;
};

BOOL CALLBACK find_child(HWND child, LPARAM search_pointer) {
    auto* search = reinterpret_cast<ChildSearch*>(search_pointer);
    char name[64] = "";
    GetClassNameA(child, name, sizeof name);
    if (lstrcmpiA(name, search->class_name) != 0) return TRUE;
    if (search->index-- > 0) return TRUE;
    search->found = child;
    return FALSE;
}

int usage() {
    std::fprintf(stderr,
                 "usage: post_message [--send] [--child CLASS INDEX] WINDOW_CLASS TITLE MESSAGE "
                 "WPARAM LPARAM...\n");
    return 2;
}
}  // namespace

int main(int argc, char** argv) {
    int at = 1;
    bool send = false;
    const char* child_class = nullptr;
    unsigned long child_index = 0;
    if (at < argc && std::strcmp(argv[at], "--send") == 0) {
        send = true;
        ++at;
    }
    if (at + 2 < argc && std::strcmp(argv[at], "--child") == 0) {
        child_class = argv[at + 1];
        if (!number(argv[at + 2], child_index)) return usage();
        at += 3;
    }
    unsigned long message = 0, wparam = 0;
    if (argc - at < 5 || !number(argv[at + 2], message) || !number(argv[at + 3], wparam))
        return usage();
    HWND window = FindWindowA(argv[at], argv[at + 1]);
    if (window && child_class) {
        ChildSearch search = {child_class, child_index, nullptr};
        EnumChildWindows(window, find_child, reinterpret_cast<LPARAM>(&search));
        window = search.found;
    }
    if (!window) return 1;
    for (int i = at + 4; i < argc; ++i) {
        unsigned long lparam = 0;
        if (!number(argv[i], lparam)) return 2;
        const auto w = static_cast<WPARAM>(wparam);
        const auto l = static_cast<LPARAM>(lparam);
        if (send) {
            DWORD_PTR result = 0;
            const bool answered = SendMessageTimeoutA(window, static_cast<UINT>(message), w, l,
                                                      SMTO_NORMAL, kSendWaitMs, &result) != 0;
            const bool timed_out = !answered && GetLastError() == ERROR_TIMEOUT;
            std::printf("%s\n", answered ? "answered" : timed_out ? "timed out" : "refused");
        } else {
            const bool posted = PostMessageA(window, static_cast<UINT>(message), w, l) != 0;
            std::printf("%s\n", posted ? "posted" : "refused");
        }
    }
    return 0;
}
