#pragma once

#include "frontends/win32/saver_window.h"
#include "frontends/win32/win32_process.h"
#include "port/window_layer.h"

namespace corvane::win32 {

// The single instance: the process's mutex says whether another runs, the screensaver
// form's window and the process are what the instance file names, and the system's own
// screensaver is switched off and on through its activation setting.
class Win32Instance final : public Instance {
public:
    Win32Instance(const Win32Process& process, const SaverWindow& saver)
        : process_(process), saver_(saver) {}

    bool another_instance_running() override { return process_.another_instance_running(); }
    void set_screensaver_activation(bool on) override;
    std::int32_t window_handle() override;
    std::int32_t process_id() override;

private:
    const Win32Process& process_;
    const SaverWindow& saver_;
};

}  // namespace corvane::win32
