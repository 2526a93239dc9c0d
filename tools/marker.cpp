// Stands in for the system-information tool: writes "<its own path>.ran" and ends. A
// window program, so that being started opens no console.

#include <windows.h>

#include <string>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    char path[MAX_PATH];
    const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return 1;
    const std::string ran = std::string(path, length) + ".ran";
    HANDLE file = CreateFileA(ran.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return 1;
    DWORD written = 0;
    const BOOL ok = WriteFile(file, "ran\r\n", 5, &written, nullptr);
    CloseHandle(file);
    return ok && written == 5 ? 0 : 1;
}
