#pragma once

#include <windows.h>

#include "frontends/win32/frame_counter.h"
#include "frontends/win32/message_pump.h"
#include "frontends/win32/saver_window.h"
#include "port/driver_port.h"
#include "port/message_check.h"

namespace corvane::win32 {

// What the driver needs, over the message queue and the screensaver window: the performance
// counter as the clock; waiting in MsgWaitForMultipleObjectsEx; the messages handled, and
// what the window made of them taken as events; the changed areas shown with a DIB blit;
// the display's refresh rate; whether the display is on and the session unlocked; and
// whether the system asks for less motion (its client area animation is off).
class Win32DriverPort final : public DriverPort, public EventWait {
public:
    Win32DriverPort(SaverWindow& saver, MessagePump& pump, FrameCounter& counter);

    Nanoseconds now() override;
    Nanoseconds processor_time() override;
    void wait_for_events(Nanoseconds until) override;
    void poll_events(EventQueue& queue) override;
    bool ready_to_present() override { return true; }  // a blit is done when it returns
    void present(const Image& picture, std::span<const PixelRect> areas) override;
    Nanoseconds refresh_period() override { return refresh_period_; }
    // Full screen, and the display is off, or the session locked or disconnected: nobody
    // can see it. (A preview goes on: its time limit ends it soon anyway.)
    bool anyone_can_see() override { return !saver_.unseen(); }
    bool less_motion() override { return less_motion_; }

private:
    SaverWindow& saver_;
    MessagePump& pump_;
    FrameCounter& counter_;
    MessageCheck message_check_;
    bool ask_now_ = true;  // a wait ended with messages waiting
    Nanoseconds refresh_period_;
    bool less_motion_;
};

}  // namespace corvane::win32
