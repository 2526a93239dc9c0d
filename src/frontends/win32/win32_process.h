#pragma once

#include <windows.h>

#include "port/window_layer.h"

namespace corvane::win32 {

// The process: the clock and the date, priority, and the single instance's mutex. Made
// before any window: the mutex is held until the process ends, and a second instance
// finds it already made.
class Win32Process final : public Process {
public:
    Win32Process();
    ~Win32Process();
    Win32Process(const Win32Process&) = delete;
    Win32Process& operator=(const Win32Process&) = delete;

    bool another_instance_running() const { return another_instance_; }
    CalendarDate today() override;
    double seconds_since_midnight() override;
    void use_idle_priority() override;

private:
    HANDLE instance_mutex_;
    bool another_instance_;
};

}  // namespace corvane::win32
