#pragma once

#include "port/events.h"
#include "port/window_layer.h"

namespace corvane::win32 {

// What the screensaver window reports, kept as events until the driver takes them between
// steps and hands them to the program.
class QueuedEvents final : public ScreensaverEvents {
public:
    // The program, whose ending stops the reports.
    void listen(ScreensaverEvents* program) { program_ = program; }
    bool listening() const { return program_ != nullptr; }
    // Appends what came since the last take, in order.
    void take(EventQueue& queue);

    bool ended() const override { return program_ && program_->ended(); }
    void key_down(Key key) override;
    void mouse_down() override;
    void mouse_move(float x, float y) override;
    void click() override;
    void activated() override;
    void preview_time_limit() override;
    void closed() override;

private:
    ScreensaverEvents* program_ = nullptr;
    EventQueue queue_;
};

}  // namespace corvane::win32
