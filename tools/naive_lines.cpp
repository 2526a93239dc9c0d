// The yardstick for bench/wine_fps.sh: a draw style's figure drawn the plain way, straight
// onto a full-screen window with a GDI pen, one LineTo per line and one Polyline per box,
// and one PeekMessage round per frame. Usage: naive_lines SECONDS [REPORT_FILE [STYLE]],
// STYLE one of lines, boxes, crosshatch, webs (the default); the report has the same
// "frames" and "seconds" lines as the screensaver's benchmark build.

#include <windows.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Draws a full-screen animation with plain GDI calls until a time limit, a key or a click, then
// reports the frames drawn and the seconds taken. window_proc ends the run by posting WM_QUIT.
// line and box each draw one figure. main's loop draws the chosen style in four mirrored copies
// with one pen, moves the endpoints and the colour, drains messages, and reads the clock.
LRESULT CALLBACK window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_KEYDOWN || message == WM_LBUTTONDOWN) PostQuitMessage(0);
    return DefWindowProcA(window, message, wparam, lparam);
}

// Floats let steps smaller than a pixel add up; each coordinate is truncated to int only when
// drawn.
struct Point {
    float x, y;
};

// An endpoint moving by a small constant step, bouncing off the edges.
void advance(float& at, float& velocity, float limit) {
    at += velocity;
    // The velocity flips only once the value is past an edge, so it can overshoot by up to one
    // step before coming back.
    if (at < 0 || at > limit) velocity = -velocity;
}

void line(HDC dc, Point a, Point b) {
    // Every line sets its own start, because LineTo leaves the current position at its end.
    MoveToEx(dc, static_cast<int>(a.x), static_cast<int>(a.y), nullptr);
    LineTo(dc, static_cast<int>(b.x), static_cast<int>(b.y));
}

void box(HDC dc, Point a, Point b) {
    const int l = static_cast<int>(a.x), t = static_cast<int>(a.y);
    const int r = static_cast<int>(b.x), d = static_cast<int>(b.y);
    // The fifth corner repeats the first, so the four segments of Polyline close the box.
    const POINT corners[] = {{l, t}, {r, t}, {r, d}, {l, d}, {l, t}};
    Polyline(dc, corners, 5);
}

}  // namespace

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 10.0;
    const char* style = argc > 3 ? argv[3] : "webs";
    const bool webs = std::strcmp(style, "webs") == 0;
    const bool crosshatch = std::strcmp(style, "crosshatch") == 0;
    // Crosshatch turns on both boxes and lines and adds its own diagonals below.
    const bool boxes = crosshatch || std::strcmp(style, "boxes") == 0;
    const bool lines = crosshatch || std::strcmp(style, "lines") == 0;
    // An unknown style returns 2 before any window is made.
    if (!webs && !boxes && !lines) return 2;
    const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
    WNDCLASSA wc = {};
    // An own DC keeps the DC fetched once by GetDC usable for the whole run.
    wc.style = CS_OWNDC;
    wc.lpfnWndProc = window_proc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    wc.lpszClassName = "NaiveLines";
    RegisterClassA(&wc);
    HWND window =
        CreateWindowExA(WS_EX_TOPMOST, wc.lpszClassName, "Naive lines", WS_POPUP | WS_VISIBLE, 0, 0,
                        width, height, nullptr, nullptr, wc.hInstance, nullptr);
    if (!window) return 1;
    HDC dc = GetDC(window);

    const float w = static_cast<float>(width), h = static_cast<float>(height);
    float x1 = w * 0.3f, y1 = h * 0.2f, x2 = w * 0.7f, y2 = h * 0.9f;
    float vx1 = 0.11f, vy1 = -0.07f, vx2 = -0.05f, vy2 = 0.12f;
    float red = 0, green = 0, blue = 0, vred = 0.3f, vgreen = 0.2f, vblue = -0.25f;

    LARGE_INTEGER frequency, start, now;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&start);
    // The limit is in counter ticks: 10 seconds at 10,000,000 ticks a second is 100,000,000.
    const LONGLONG limit = static_cast<LONGLONG>(seconds * static_cast<double>(frequency.QuadPart));
    long long frames = 0;
    bool quit = false;
    do {
        const COLORREF colour = RGB(std::lround(red), std::lround(green), std::lround(blue));
        // The colour changes every frame, so a new pen is made each frame; it is deselected before
        // DeleteObject.
        HPEN pen = CreatePen(PS_SOLID, 1, colour);
        HGDIOBJ old = SelectObject(dc, pen);
        // The points are mirrored across both axes, giving four copies of the figure.
        const Point starts[] = {{x1, y1}, {w - x1, y1}, {x1, h - y1}, {w - x1, h - y1}};
        const Point ends[] = {{x2, y2}, {w - x2, y2}, {x2, h - y2}, {w - x2, h - y2}};
        if (boxes)
            for (int i = 0; i < 4; ++i) box(dc, starts[i], ends[i]);
        if (lines)
            for (int i = 0; i < 4; ++i) line(dc, starts[i], ends[i]);
        if (crosshatch) {
            const Point others[] = {{x1, y2}, {w - x1, y2}, {x1, h - y2}, {w - x1, h - y2}};
            const Point other_ends[] = {{x2, y1}, {w - x2, y1}, {x2, h - y1}, {w - x2, h - y1}};
            for (int i = 0; i < 4; ++i) line(dc, others[i], other_ends[i]);
        }
        // Webs joins each of the four starts to each of the four ends: 16 lines.
        if (webs)
            for (const Point& s : starts)
                for (const Point& e : ends) line(dc, s, e);
        SelectObject(dc, old);
        DeleteObject(pen);

        advance(x1, vx1, w);
        advance(y1, vy1, h);
        advance(x2, vx2, w);
        advance(y2, vy2, h);
        // The colour channels bounce between 0 and 255 at different rates.
        advance(red, vred, 255);
        advance(green, vgreen, 255);
        advance(blue, vblue, 255);
        ++frames;

        MSG msg;
        // All pending messages are drained each frame. A WM_QUIT from window_proc ends the loop
        // after this frame.
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) quit = true;
            DispatchMessageA(&msg);
        }
        // This is a do-while loop, so even a limit of zero draws one frame.
        QueryPerformanceCounter(&now);
    } while (!quit && now.QuadPart - start.QuadPart < limit);

    // Elapsed time comes from the last clock read, so it can run slightly past SECONDS.
    const double elapsed = static_cast<double>(now.QuadPart - start.QuadPart) /
                           static_cast<double>(frequency.QuadPart);
    // If the report file cannot be opened, nothing is written and the run still returns 0.
    FILE* out = argc > 2 ? std::fopen(argv[2], "w") : stdout;
    if (out) {
        std::fprintf(out, "frames %lld\nseconds %.3f\n", frames, elapsed);
        if (out != stdout) std::fclose(out);
    }
    return 0;
}
