#pragma once

// GoogleTest's one use of std::mutex, its Notification, on Win32 events: the win32 thread
// model of this compiler has no std::mutex. Included ahead of everything that GoogleTest
// compiles (GTEST_HAS_NOTIFICATION_ tells it that this one is there).

#include <windows.h>

namespace testing::internal {

class Notification {
public:
    Notification() : event_(CreateEventA(nullptr, TRUE, FALSE, nullptr)) {}
    ~Notification() { CloseHandle(event_); }
    Notification(const Notification&) = delete;
    Notification& operator=(const Notification&) = delete;

    void Notify() { SetEvent(event_); }
    void WaitForNotification() { WaitForSingleObject(event_, INFINITE); }

private:
    HANDLE event_;
};

}  // namespace testing::internal
