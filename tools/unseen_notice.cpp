// Sends a window of another program one of the reports by which the system tells whether
// anyone can see the screen, as the system sends them:
//
//   unseen_notice CLASS TITLE NOTICE
//
// NOTICE: display-off, display-dimmed, display-on (the console display's state), lock,
// unlock, console-disconnect, console-connect, remote-disconnect, remote-connect (the
// session). A display report carries its data by address, so it is written into the other
// program's memory first. Exits 1 when there is no such window, 2 on a wrong command line.

#include <windows.h>

#include <cstdio>
#include <cstring>

namespace {

constexpr GUID kConsoleDisplayState = {
    0x6fe69556, 0x704a, 0x47a0, {0x8f, 0x24, 0xc2, 0x8d, 0x93, 0x6f, 0xda, 0x47}};
constexpr DWORD kNoDisplayState = 0xFFFFFFFF;
constexpr UINT kTimeoutMs = 5000;

struct Notice {
    const char* name;
    UINT message;
    WPARAM wparam;
    DWORD display_state;
};

const Notice kNotices[] = {
    {"display-off", WM_POWERBROADCAST, PBT_POWERSETTINGCHANGE, 0},
    {"display-on", WM_POWERBROADCAST, PBT_POWERSETTINGCHANGE, 1},
    {"display-dimmed", WM_POWERBROADCAST, PBT_POWERSETTINGCHANGE, 2},
    {"lock", WM_WTSSESSION_CHANGE, WTS_SESSION_LOCK, kNoDisplayState},
    {"unlock", WM_WTSSESSION_CHANGE, WTS_SESSION_UNLOCK, kNoDisplayState},
    {"console-disconnect", WM_WTSSESSION_CHANGE, WTS_CONSOLE_DISCONNECT, kNoDisplayState},
    {"console-connect", WM_WTSSESSION_CHANGE, WTS_CONSOLE_CONNECT, kNoDisplayState},
    {"remote-disconnect", WM_WTSSESSION_CHANGE, WTS_REMOTE_DISCONNECT, kNoDisplayState},
    {"remote-connect", WM_WTSSESSION_CHANGE, WTS_REMOTE_CONNECT, kNoDisplayState},
};

struct DisplayReport {
    GUID setting;
    DWORD length;
    DWORD state;
};

bool send(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    DWORD_PTR ignored = 0;
    return SendMessageTimeoutA(window, message, wparam, lparam, SMTO_NORMAL, kTimeoutMs, &ignored);
}

bool send_display_report(HWND window, DWORD state) {
    DWORD process_id = 0;
    GetWindowThreadProcessId(window, &process_id);
    HANDLE process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_WRITE, FALSE, process_id);
    if (!process) return false;
    const DisplayReport report = {kConsoleDisplayState, sizeof(DWORD), state};
    void* there = VirtualAllocEx(process, nullptr, sizeof report, MEM_COMMIT, PAGE_READWRITE);
    bool sent = false;
    if (there && WriteProcessMemory(process, there, &report, sizeof report, nullptr))
        sent = send(window, WM_POWERBROADCAST, PBT_POWERSETTINGCHANGE,
                    reinterpret_cast<LPARAM>(there));
    if (there) VirtualFreeEx(process, there, 0, MEM_RELEASE);
    CloseHandle(process);
    return sent;
}

}  // namespace

int main(int argc, char** argv) {
    const Notice* notice = nullptr;
    for (const Notice& n : kNotices)
        if (argc == 4 && std::strcmp(argv[3], n.name) == 0) notice = &n;
    if (!notice) {
        std::fprintf(stderr, "usage: unseen_notice CLASS TITLE NOTICE\n");
        return 2;
    }
    HWND window = FindWindowA(argv[1], argv[2]);
    if (!window) return 1;
    const bool sent = notice->display_state == kNoDisplayState
                          ? send(window, notice->message, notice->wparam, 0)
                          : send_display_report(window, notice->display_state);
    return sent ? 0 : 1;
}
