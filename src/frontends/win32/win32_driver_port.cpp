#include "frontends/win32/win32_driver_port.h"

#include <algorithm>

namespace corvane::win32 {

namespace {
constexpr DriverPort::Nanoseconds kSecond = 1'000'000'000;
constexpr DriverPort::Nanoseconds kMillisecond = 1'000'000;
constexpr int kDefaultRefreshHz = 60;

LONGLONG counter_frequency() {
    static const LONGLONG frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return f.QuadPart;
    }();
    return frequency;
}

// Between two asks for pending messages: a millisecond, and at most one display frame
// while the system is busy (ticks of the performance counter, which Wine reads without
// asking its server).
LONGLONG shortest_ask_wait() {
    return counter_frequency() / 1000;
}
LONGLONG longest_ask_wait() {
    return counter_frequency() * 16 / 1000;
}

bool asks_for_less_motion() {
    BOOL animation = TRUE;
    return SystemParametersInfoA(SPI_GETCLIENTAREAANIMATION, 0, &animation, 0) && !animation;
}
}  // namespace

Win32DriverPort::Win32DriverPort(SaverWindow& saver, MessagePump& pump, FrameCounter& counter)
    : saver_(saver),
      pump_(pump),
      counter_(counter),
      message_check_(shortest_ask_wait(), longest_ask_wait()),
      refresh_period_(kSecond / (saver.refresh_rate() ? saver.refresh_rate() : kDefaultRefreshHz)),
      less_motion_(asks_for_less_motion()) {}

DriverPort::Nanoseconds Win32DriverPort::now() {
    const LONGLONG ticks = ticks_now(), frequency = counter_frequency();
    return ticks / frequency * kSecond + ticks % frequency * kSecond / frequency;
}

DriverPort::Nanoseconds Win32DriverPort::processor_time() {
    FILETIME created, exited, kernel, user;
    if (!GetThreadTimes(GetCurrentThread(), &created, &exited, &kernel, &user)) return now();
    const auto hundreds = [](const FILETIME& t) {
        return static_cast<Nanoseconds>(
            ULARGE_INTEGER{{t.dwLowDateTime, t.dwHighDateTime}}.QuadPart);
    };
    return (hundreds(kernel) + hundreds(user)) * 100;
}

void Win32DriverPort::wait_for_events(Nanoseconds until) {
    DWORD wait_ms = INFINITE;
    if (until != kForever) {
        const Nanoseconds left = std::max<Nanoseconds>(until - now(), 0);
        // Rounded up: woken early, the frame would not be due yet.
        wait_ms = static_cast<DWORD>(
            std::min<Nanoseconds>((left + kMillisecond - 1) / kMillisecond, INFINITE - 1));
    }
    if (MsgWaitForMultipleObjectsEx(0, nullptr, wait_ms, QS_ALLINPUT, MWMO_INPUTAVAILABLE) !=
        WAIT_TIMEOUT)
        ask_now_ = true;
}

void Win32DriverPort::poll_events(EventQueue& queue) {
    counter_.frames_begin();
    // Asking whether anything waits is cheaper than fetching nothing, and under Wine each
    // ask is a round trip to the wine server: full screen, ask about once a millisecond
    // (MessageCheck) unless a wait ended with messages. The preview, slowed by its copy
    // into the host window anyway, asks every time.
    const LONGLONG start = ticks_now();
    if (ask_now_ || message_check_.due(start) || !saver_.is_full_screen()) {
        ask_now_ = false;
        const bool waiting = GetQueueStatus(QS_ALLINPUT) != 0;
        message_check_.answered(ticks_now(), waiting);
        counter_.asked_for_messages(waiting);
        if (waiting)
            pump_.handle_waiting();
        else
            pump_.back_in_program_loop();
        counter_.add_pumping(counter_.now() - start);
    }
    saver_.take_events(queue);
}

void Win32DriverPort::present(const Image& picture, std::span<const PixelRect> areas) {
    saver_.present(picture, areas);
}

}  // namespace corvane::win32
