// corvane+.scr: the Windows program, a front end in the manner of Dear ImGui's platform
// backends. It builds the roles the program stands on and the driver's port, and the driver
// runs the portable screensaver frame by frame until it ends:
// - the process (win32_process.h), made first: its instance mutex comes before any window;
// - the single instance (win32_instance.h): the mutex's answer, the system's screensaver
//   activation, and the window and process that the instance file names;
// - the screensaver form, a borderless topmost window over the primary monitor (plain black
//   windows cover the others), whose messages become the driver's events and whose surface is
//   shown with a DIB blit (saver_window.h);
// - the files, the preview host, the dialogs (built from their form tables by one generic
//   builder, dialog_window.h) and the system services, each a role of its own;
// - the message pump that every loop of the program hands its messages to (message_pump.h);
// - the driver's port: the clock, waiting for messages, the window's reports as events,
//   presenting, resting while nobody can see (win32_driver_port.h).

#include <windows.h>

#include "frontends/win32/dialog_windows.h"
#include "frontends/win32/frame_counter.h"
#include "frontends/win32/message_pump.h"
#include "frontends/win32/saver_window.h"
#include "frontends/win32/win32_dialogs.h"
#include "frontends/win32/win32_driver_port.h"
#include "frontends/win32/win32_files.h"
#include "frontends/win32/win32_instance.h"
#include "frontends/win32/win32_preview_host.h"
#include "frontends/win32/win32_process.h"
#include "frontends/win32/win32_screen.h"
#include "frontends/win32/win32_services.h"
#include "host/screensaver_form.h"
#include "port/driver.h"
#include "port/system_command_line.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    using namespace corvane::win32;
    // WinMain's own argument string is built by the C run-time; the system's command line
    // is taken instead, so the argument string is exactly what follows the program's name.
    const char* line = GetCommandLineA();
    Win32Process process;
    FrameCounter counter;
    SaverWindow saver(instance, counter);
    DialogWindows dialog_windows(instance);
    MessagePump pump(dialog_windows);
    Win32Screen screen(saver);
    Win32Instance single_instance(process, saver);
    Win32Files files;
    Win32PreviewHost preview(saver);
    Win32Dialogs dialogs(saver, dialog_windows, pump);
    Win32Services services(saver, dialog_windows);
    corvane::ScreensaverForm form(
        {process, screen, &files, &preview, &dialogs, &services, &single_instance},
        std::string(corvane::arguments_after_program_name(line ? line : "")));
    Win32DriverPort port(saver, pump, counter);
    corvane::Driver driver(port, screen.surface(), form);
    // What is thrown on the way (no memory for a picture, say) ends the program as any
    // other ending does: full screen, with the system's screensaver activation back on.
    try {
        driver.run(port);
    } catch (...) {
        form.fail();
    }
    counter.write_report(driver.frames());
    return form.ending() == corvane::Ending::Failure ? 1 : 0;
}
