#include "frontends/win32/message_pump.h"

#include "frontends/win32/kept_fault.h"

namespace corvane::win32 {

namespace {
// How often loops that wait for a gone dialog are woken (wake_waiting_loops).
constexpr UINT kWakeLoopsMs = 10;
}  // namespace

void MessagePump::handle_waiting() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) dispatch(msg);
    back_in_program_loop();
}

void MessagePump::dispatch(MSG& msg) {
    if (!dialogs_.dialog_message(msg)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    rethrow_kept_fault();
}

void MessagePump::back_in_program_loop() {
    rethrow_kept_fault();
    stop_waking_loops();
}

// A dialog may go from inside loops of the system's own that wait in GetMessage, one inside
// the other: a scroll bar pressed follows the mouse in such a loop, and handles a message
// sent meanwhile inside its wait, where a second press starts a second loop. Each of them
// sees that its window has gone only once a posted message wakes it, and a single one
// would wake only the innermost. A thread timer wakes each in turn, until the program's
// own loop runs again (back_in_program_loop), when they have all returned.
void MessagePump::wake_waiting_loops() {
    if (!wake_timer_) wake_timer_ = SetTimer(nullptr, 0, kWakeLoopsMs, nullptr);
}

void MessagePump::stop_waking_loops() {
    if (!wake_timer_) return;
    KillTimer(nullptr, wake_timer_);
    wake_timer_ = 0;
}

}  // namespace corvane::win32
