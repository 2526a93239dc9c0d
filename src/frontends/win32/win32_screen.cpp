#include "frontends/win32/win32_screen.h"

#include <algorithm>

namespace corvane::win32 {

namespace {
// Milliseconds of the performance counter, which Wine reads without asking its server.
LONGLONG ticks_per_millisecond() {
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return frequency.QuadPart / 1000;
}

bool asks_for_less_motion() {
    BOOL animation = TRUE;
    return SystemParametersInfoA(SPI_GETCLIENTAREAANIMATION, 0, &animation, 0) && !animation;
}

constexpr LONGLONG kNanosecondsPerMillisecond = 1'000'000;

// The performance counter's ticks as nanoseconds, for the frame pacer.
LONGLONG nanoseconds(LONGLONG ticks) {
    static const LONGLONG frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return f.QuadPart;
    }();
    constexpr LONGLONG kSecond = 1'000'000'000;
    return ticks / frequency * kSecond + ticks % frequency * kSecond / frequency;
}

// Between two asks for pending messages: a millisecond, and at most one display frame
// while the system is busy.
constexpr int kShortestAskWaitMs = 1;
constexpr int kLongestAskWaitMs = 16;
// Between frames the loop sleeps at least this long (a message still wakes it at once):
// the frames then due run one after another, and the rate holds with a few wake-ups, each
// a round trip to the wine server under Wine, where there were a thousand.
constexpr DWORD kShortestSleepMs = 4;
}  // namespace

Win32Screen::Win32Screen(SaverWindow& saver, MessagePump& pump, FrameCounter& counter)
    : saver_(saver),
      pump_(pump),
      counter_(counter),
      message_check_(kShortestAskWaitMs * ticks_per_millisecond(),
                     kLongestAskWaitMs * ticks_per_millisecond()),
      less_motion_(asks_for_less_motion()) {}

std::int32_t Win32Screen::window_handle() {
    return static_cast<std::int32_t>(reinterpret_cast<INT_PTR>(saver_.hwnd()));
}

void Win32Screen::yield() {
    counter_.frame();
    // Asking whether anything waits is cheaper than fetching nothing. Full screen this runs
    // thousands of times a second: ask about once a millisecond (MessageCheck). The
    // preview, slowed by its copy into the host window anyway, asks every frame as ever.
    // At full speed even reading the clock costs a few per cent, so it is read once a
    // frame, for asking and presenting both.
    const LONGLONG now = ticks_now();
    if (message_check_.due(now) || !saver_.is_full_screen()) {
        const bool waiting = GetQueueStatus(QS_ALLINPUT) != 0;
        message_check_.answered(ticks_now(), waiting);
        counter_.asked_for_messages(waiting);
        if (waiting)
            pump_.handle_waiting();
        else
            pump_.back_in_program_loop();
    }
    if (program_ended()) return;
    counter_.add_pumping(counter_.now() - now);
    rest_while_unseen();
    saver_.present_if_due(pace(now));
}

void Win32Screen::pace_at(int frames_per_second) {
    if (less_motion_ && frames_per_second == kClassicSpeed) frames_per_second = kSlowestSpeed;
    if (frames_per_second != pacer_.rate()) pacer_.set_rate(frames_per_second);
}

LONGLONG Win32Screen::pace(LONGLONG now) {
    // Unlimited, the frame goes on at once, without reading or converting the clock.
    if (pacer_.unlimited()) return now;
    for (; !program_ended() && !pacer_.take_frame(nanoseconds(now)); now = ticks_now()) {
        saver_.present_if_due(now);
        // The system's timer may wake us later than asked (15.6 ms by default): the frames
        // then due run one after another.
        const LONGLONG wait_ns = pacer_.due_at() - nanoseconds(now);
        const DWORD wait_ms = std::max(
            kShortestSleepMs, static_cast<DWORD>((wait_ns + kNanosecondsPerMillisecond - 1) /
                                                 kNanosecondsPerMillisecond));
        // Woken by its time, nothing has come: the next yield() asks in its turn.
        if (MsgWaitForMultipleObjectsEx(0, nullptr, wait_ms, QS_ALLINPUT, MWMO_INPUTAVAILABLE) ==
            WAIT_TIMEOUT)
            continue;
        pump_.handle_waiting();
        // What came may have taken the screen out of sight: then no frame runs.
        rest_while_unseen();
    }
    return now;
}

// No frame is drawn while nobody can see it: the loop sleeps until a message comes (no
// polling, no timer), handles it as yield() does (so every way out of the program works as
// ever), and goes on when the screen can be seen again, with the picture as it was.
void Win32Screen::rest_while_unseen() {
    while (saver_.unseen() && !program_ended()) {
        MessagePump::wait();
        pump_.handle_waiting();
    }
}

}  // namespace corvane::win32
