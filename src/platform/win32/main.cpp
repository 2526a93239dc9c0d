// corvane+.scr: the Windows program. It builds the window layer and hands over to the
// portable screensaver.

#include <windows.h>

#include "host/screensaver.h"
#include "platform/system_command_line.h"
#include "platform/win32/win32_window_layer.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    // WinMain's own argument string is built by the C run-time; the system's command line
    // is taken instead, so the argument string is exactly what follows the program's name.
    const char* line = GetCommandLineA();
    corvane::win32::Win32WindowLayer layer(
        instance, std::string(corvane::arguments_after_program_name(line ? line : "")));
    corvane::run_screensaver(layer);
    layer.end_program();
}
