#include "frontends/win32/win32_process.h"

namespace corvane::win32 {

namespace {
constexpr char kInstanceMutex[] = "CorvaneVuziScreensaver";
}  // namespace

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
    return now.wHour * 3600.0 + now.wMinute * 60.0 + now.wSecond + now.wMilliseconds / 1000.0;
}

void Win32Process::use_idle_priority() {
    SetPriorityClass(GetCurrentProcess(), IDLE_PRIORITY_CLASS);
}

void Win32Process::set_screensaver_activation(bool on) {
    WORD ignored = 0;  // this action takes no data; a 16-bit zero is passed all the same
    SystemParametersInfoA(SPI_SETSCREENSAVEACTIVE, on ? TRUE : FALSE, &ignored, 0);
}

std::int32_t Win32Process::process_id() {
    return static_cast<std::int32_t>(GetCurrentProcessId());
}

}  // namespace corvane::win32
