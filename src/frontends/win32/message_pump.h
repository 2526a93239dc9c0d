#pragma once

#include <windows.h>

#include "frontends/win32/dialog_windows.h"

namespace corvane::win32 {

// The program's side of its message queue, shared by every loop of the program that
// handles messages: each message goes to its window (a dialog's keys through the dialog
// box's own handling), and a fault kept by a window procedure on the way is thrown on.
class MessagePump {
public:
    explicit MessagePump(const DialogWindows& dialogs) : dialogs_(dialogs) {}
    ~MessagePump() { stop_waking_loops(); }
    MessagePump(const MessagePump&) = delete;
    MessagePump& operator=(const MessagePump&) = delete;

    // Handles every message that waits, until none is left.
    void handle_waiting();
    // Hands one message to its window.
    void dispatch(MSG& msg);
    // The program's own loop runs again: a kept fault is thrown on, and the loops of the
    // system's own that waited for a gone dialog have all returned.
    void back_in_program_loop();

    // A dialog has gone: the loops of the system's own that wait for it are woken.
    void wake_waiting_loops();

private:
    void stop_waking_loops();

    const DialogWindows& dialogs_;
    UINT_PTR wake_timer_ = 0;
};

}  // namespace corvane::win32
