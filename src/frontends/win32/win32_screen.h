#pragma once

#include <windows.h>

#include "frontends/win32/frame_counter.h"
#include "frontends/win32/message_pump.h"
#include "frontends/win32/saver_window.h"
#include "port/frame_pacer.h"
#include "port/message_check.h"
#include "port/window_layer.h"
#include "settings/settings.h"

namespace corvane::win32 {

// The screensaver form's window, and the frame's end: yield() drains the message queue,
// asking whether messages wait at most once a millisecond (port/message_check.h); while
// the display is off or the session locked or disconnected, it waits for messages until
// the screen can be seen again; and until the frame is due at its pace (port/frame_pacer.h)
// it waits for messages with a timeout, showing what was drawn once per display refresh.
class Win32Screen final : public Screen {
public:
    Win32Screen(SaverWindow& saver, MessagePump& pump, FrameCounter& counter);

    void listen(ScreensaverEvents& events) override { saver_.listen(&events); }
    Image& surface() override { return saver_.surface(); }
    std::int32_t window_handle() override;
    void show_full_screen() override { saver_.show_full_screen(); }
    bool is_visible() override { return saver_.is_visible(); }
    bool is_maximized() override { return saver_.is_maximized(); }
    void yield() override;

    // The frames' pace from here on. While the system asks for less motion (its client
    // area animation is off), the classic pace becomes the slowest; a speed the user
    // chose stays.
    void pace_at(int frames_per_second);

private:
    bool program_ended() const { return saver_.program_ended(); }
    // While nobody can see the screensaver, waits for messages instead of going on to the
    // next frame.
    void rest_while_unseen();
    // Until the frame is due, shows what was drawn and waits for messages, handling them.
    // Takes the loop's reading of the performance counter and returns the one at which the
    // frame goes on.
    LONGLONG pace(LONGLONG now);

    SaverWindow& saver_;
    MessagePump& pump_;
    FrameCounter& counter_;
    MessageCheck message_check_;
    FramePacer pacer_{kClassicSpeed};
    bool less_motion_;
};

}  // namespace corvane::win32
