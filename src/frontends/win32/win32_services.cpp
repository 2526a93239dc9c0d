#include "frontends/win32/win32_services.h"

#include <shellapi.h>
#include <windows.h>

#include <algorithm>

namespace corvane::win32 {

namespace {
constexpr REGSAM kRegistryAccess = 0x2003F;  // as the information screen has always asked

RegistryValue::Answer answer_of(LONG status) {
    switch (status) {
        case ERROR_SUCCESS:
            return RegistryValue::Answer::Read;
        case ERROR_FILE_NOT_FOUND:
            return RegistryValue::Answer::Missing;
        case ERROR_MORE_DATA:
            return RegistryValue::Answer::TooLarge;
        default:
            return RegistryValue::Answer::Failed;
    }
}
}  // namespace

RegistryValue Win32Services::read_registry(std::string_view key, std::string_view value_name,
                                           std::size_t buffer_size) {
    RegistryValue result;
    HKEY opened = nullptr;
    LONG status =
        RegOpenKeyExA(HKEY_LOCAL_MACHINE, std::string(key).c_str(), 0, kRegistryAccess, &opened);
    result.answer = answer_of(status);
    if (status != ERROR_SUCCESS) return result;
    std::string buffer(buffer_size, '\0');
    DWORD type = 0;
    DWORD size = static_cast<DWORD>(buffer_size);
    status = RegQueryValueExA(opened, std::string(value_name).c_str(), nullptr, &type,
                              reinterpret_cast<BYTE*>(buffer.data()), &size);
    RegCloseKey(opened);
    result.answer = answer_of(status);
    if (status != ERROR_SUCCESS) return result;
    result.type = type;
    buffer.resize(std::min<std::size_t>(size, buffer_size));
    result.data = std::move(buffer);
    return result;
}

bool Win32Services::start_program(const std::string& path) {
    // The file is named as the application itself, never found by parsing a command line;
    // the command line only repeats it, quoted, as the started program's own name.
    std::string command_line = "\"" + path + "\"";
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWNORMAL;
    PROCESS_INFORMATION started = {};
    if (!CreateProcessA(path.c_str(), command_line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        nullptr, &startup, &started))
        return false;
    CloseHandle(started.hThread);
    CloseHandle(started.hProcess);
    return true;
}

void Win32Services::message_box(const std::string& text, const std::string& title) {
    HWND owner = GetActiveWindow();
    MessageBoxA(owner ? owner : saver_.hwnd(), text.c_str(), title.c_str(), MB_OK);
}

void Win32Services::open_page(Form& form, const std::string& path) {
    DialogWindow* dialog = dialogs_.find(form);
    if (dialog && dialog->open_page(path)) return;
    // Without the system's browser control the user's own browser shows the page, so that
    // a click always leads somewhere; quietly, as the program reports no errors.
    SHELLEXECUTEINFOA open = {};
    open.cbSize = sizeof open;
    open.fMask = SEE_MASK_FLAG_NO_UI;
    open.lpVerb = "open";
    open.lpFile = path.c_str();
    open.nShow = SW_SHOWNORMAL;
    ShellExecuteExA(&open);
}

}  // namespace corvane::win32
