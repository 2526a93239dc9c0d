#include "frontends/win32/win32_files.h"

#include <shlobj.h>
#include <windows.h>

#include <algorithm>

#include "port/system_command_line.h"

namespace corvane::win32 {

namespace {
constexpr char kUserFolderName[] = "\\Corvane Vuzi";
constexpr std::size_t kLongPath = 32768;
}  // namespace

std::string Win32Files::path(Place place, std::string_view name) {
    return path_in(place == Place::ProgramFolder ? program_folder() : user_data_folder(), name);
}

std::string Win32Files::path_in(const std::string& folder, std::string_view name) {
    if (folder.empty()) return {};
    const bool separated = folder.back() == '\\' || folder.back() == '/';
    return folder + (separated ? "" : "\\") + std::string(name);
}

std::string Win32Files::program_folder() {
    std::string path(MAX_PATH, '\0');
    for (;;) {
        const DWORD length =
            GetModuleFileNameA(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) return {};
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        if (path.size() >= kLongPath) return {};
        path.resize(path.size() * 2);
    }
    return std::string(folder_of(path));
}

std::string Win32Files::user_data_folder() {
    char base[MAX_PATH];
    if (FAILED(SHGetFolderPathA(nullptr, CSIDL_LOCAL_APPDATA | CSIDL_FLAG_CREATE, nullptr,
                                SHGFP_TYPE_CURRENT, base)))
        return {};
    std::string folder = std::string(base) + kUserFolderName;
    CreateDirectoryA(folder.c_str(), nullptr);  // already there is fine
    return folder;
}

bool Win32Files::file_exists(const std::string& path) {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    // Folders, and hidden or system files, are not the program's files.
    constexpr DWORD kNotOurs =
        FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & kNotOurs);
}

std::optional<std::string> Win32Files::read_file(const std::string& path, std::size_t max_bytes) {
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return std::nullopt;
    std::string bytes;
    char chunk[4096];
    bool ok = true;
    while (bytes.size() < max_bytes) {
        const DWORD wanted = static_cast<DWORD>(std::min(sizeof chunk, max_bytes - bytes.size()));
        DWORD got = 0;
        if (!ReadFile(file, chunk, wanted, &got, nullptr)) {
            ok = false;
            break;
        }
        if (got == 0) break;
        bytes.append(chunk, got);
    }
    CloseHandle(file);
    if (!ok) return std::nullopt;
    return bytes;
}

bool Win32Files::write_file(const std::string& path, std::string_view bytes) {
    // Written whole beside the target, then put in its place in one step: a crash leaves
    // the old file or the new one, never half of one; a temporary file left by a killed
    // save is overwritten here. A folder, or a read-only, hidden or system file, is not
    // ours and stays: that is asked first, since Wine, unlike Windows, lets the move
    // replace a read-only file.
    constexpr DWORD kNotOurs = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY |
                               FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
    const DWORD attributes = GetFileAttributesA(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & kNotOurs)) return false;
    const std::string temporary = temporary_file_for(path);
    HANDLE file = CreateFileA(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    bool ok = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
              written == bytes.size();
    ok = FlushFileBuffers(file) && ok;
    ok = CloseHandle(file) && ok;
    ok = ok && MoveFileExA(temporary.c_str(), path.c_str(),
                           MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    if (!ok) DeleteFileA(temporary.c_str());
    return ok;
}

}  // namespace corvane::win32
