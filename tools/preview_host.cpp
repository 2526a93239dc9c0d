// Stands in for the Display control panel's preview: a small visible window whose handle
// is printed (and written to the file named by the first argument), so that a test can
// start "corvane+.scr /p <handle>". Runs until its window is closed.

#include <windows.h>

#include <cstdio>
#include <cstdlib>

namespace {
constexpr int kWidth = 152;  // the size of the preview picture in the Display control panel
constexpr int kHeight = 112;

LRESULT CALLBACK window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(window, message, wparam, lparam);
}
}  // namespace

int main(int argc, char** argv) {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = window_proc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH));
    wc.lpszClassName = "CorvanePreviewHost";
    if (!RegisterClassA(&wc)) return 1;
    // Borderless, so that the window's own drawing context is exactly its picture.
    const int left = argc > 2 ? std::atoi(argv[2]) : 100;
    const int top = argc > 3 ? std::atoi(argv[3]) : 100;
    HWND window = CreateWindowExA(0, wc.lpszClassName, "Preview host", WS_POPUP | WS_VISIBLE, left,
                                  top, kWidth, kHeight, nullptr, nullptr, wc.hInstance, nullptr);
    if (!window) return 1;
    const unsigned long handle = static_cast<unsigned long>(reinterpret_cast<UINT_PTR>(window));
    std::printf("%lu\n", handle);
    std::fflush(stdout);
    if (argc > 1) {
        if (FILE* file = std::fopen(argv[1], "w")) {
            std::fprintf(file, "%lu\n", handle);
            std::fclose(file);
        }
    }
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return 0;
}
