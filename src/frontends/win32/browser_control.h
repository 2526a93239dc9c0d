#pragma once

#include <windows.h>

#include <string>

namespace corvane::win32 {

// The system's web-browser control in a hidden child window, hosted by ATL's control
// container from atl.dll. The DLL is loaded on first use rather than imported, so the
// program starts on any system; where it or the control is missing, navigate() says so.
class BrowserControl {
public:
    BrowserControl() = default;
    BrowserControl(const BrowserControl&) = delete;
    BrowserControl& operator=(const BrowserControl&) = delete;

    // Makes the host window under parent, at box, when it is not there yet.
    bool create(HWND parent, const RECT& box);
    // Loads a local file, given by its plain path; false when the control could not start
    // loading it. What the page does afterwards happens in the control, out of sight.
    bool navigate(const std::string& path);
    // The host window went with its parent.
    void forget() { host_ = nullptr; }

private:
    HWND host_ = nullptr;
};

}  // namespace corvane::win32
