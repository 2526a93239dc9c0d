// corvane+.scr: the Windows program. It builds the window layer and drives the portable
// screensaver frame by frame until it ends.

#include <windows.h>

#include "host/screensaver_form.h"
#include "port/system_command_line.h"
#include "frontends/win32/win32_window_layer.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    // WinMain's own argument string is built by the C run-time; the system's command line
    // is taken instead, so the argument string is exactly what follows the program's name.
    const char* line = GetCommandLineA();
    corvane::win32::Win32WindowLayer layer(instance);
    corvane::ScreensaverForm form1(
        layer.roles(), std::string(corvane::arguments_after_program_name(line ? line : "")));
    layer.listen(form1);
    // Each step yields once to the message queue, where input may end the program and
    // where the frames wait for their turn at the settings' pace. What is thrown on the
    // way (no memory for a picture, say) ends the program as any other ending does: full
    // screen, with the system's screensaver activation back on.
    try {
        for (auto next = form1.start(); next != corvane::Next::End; next = form1.step())
            layer.pace_at(form1.speed());
    } catch (...) {
        form1.fail();
    }
    layer.finish();
    return form1.ending() == corvane::Ending::Failure ? 1 : 0;
}
