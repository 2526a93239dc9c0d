/*
 * Gives the local date and the time of day, lowers the process's priority, and holds the named
 * mutex that tells whether another instance exists.
 */
#include "frontends/win32/win32_process.h"

namespace corvane::win32 {

namespace {
constexpr char kInstanceMutex[] = "CorvaneVuziScreensaver";
}  // namespace

// CreateMutexA still opens an existing mutex, so only the error read right after it shows another
// instance.
Win32Process::Win32Process()
    : instance_mutex_(CreateMutexA(nullptr, FALSE, kInstanceMutex)),
      another_instance_(instance_mutex_ && GetLastError() == ERROR_ALREADY_EXISTS) {}

Win32Process::~Win32Process() {
    if (instance_mutex_) CloseHandle(instance_mutex_);
}

CalendarDate Win32Process::today() {
    SYSTEMTIME now;
    GetLocalTime(&now);
    return {now.wMonth, now.wDay};
}

double Win32Process::seconds_since_midnight() {
    SYSTEMTIME now;
    GetLocalTime(&now);
    // For example, 14:30:05.250 gives 50400 + 1800 + 5 + 0.25 = 52205.25.
    return now.wHour * 3600.0 + now.wMinute * 60.0 + now.wSecond + now.wMilliseconds / 1000.0;
}

void Win32Process::use_idle_priority() {
    SetPriorityClass(GetCurrentProcess(), IDLE_PRIORITY_CLASS);
}

}  // namespace corvane::win32
