#include "frontends/win32/win32_window_layer.h"

#include <shellapi.h>
#include <shlobj.h>

#include <algorithm>

#include "port/system_command_line.h"
#include "frontends/win32/dib.h"
#include "frontends/win32/kept_fault.h"
#include "settings/settings.h"

namespace corvane::win32 {

namespace {
constexpr char kInstanceMutex[] = "CorvaneVuziScreensaver";
constexpr char kUserFolderName[] = "\\Corvane Vuzi";
constexpr REGSAM kRegistryAccess = 0x2003F;  // as the information screen has always asked
constexpr std::size_t kLongPath = 32768;

HWND to_hwnd(std::int32_t handle) {
    return reinterpret_cast<HWND>(static_cast<INT_PTR>(handle));
}

// A window of any process that can still be drawn on; null when it is gone.
HWND live_window(std::int32_t handle) {
    HWND window = to_hwnd(handle);
    return window && IsWindow(window) ? window : nullptr;
}

// Milliseconds of the performance counter, which Wine reads without asking its server.
LONGLONG ticks_per_millisecond() {
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return frequency.QuadPart / 1000;
}
bool asks_for_less_motion() {
    BOOL animation = TRUE;
    return SystemParametersInfoA(SPI_GETCLIENTAREAANIMATION, 0, &animation, 0) && !animation;
}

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

constexpr LONGLONG kNanosecondsPerMillisecond = 1'000'000;

// The performance counter's ticks as nanoseconds, for the frame pacer.
LONGLONG nanoseconds(LONGLONG ticks) {
    static const LONGLONG frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return f.QuadPart;
    }();
    constexpr LONGLONG kSecond = 1'000'000'000;
    return ticks / frequency * kSecond + ticks % frequency * kSecond / frequency;
}

// Between two asks for pending messages: a millisecond, and at most one display frame
// while the system is busy.
constexpr int kShortestAskWaitMs = 1;
constexpr int kLongestAskWaitMs = 16;
// Between frames the loop sleeps at least this long (a message still wakes it at once):
// the frames then due run one after another, and the rate holds with a few wake-ups, each
// a round trip to the wine server under Wine, where there were a thousand.
constexpr DWORD kShortestSleepMs = 4;
// How often loops that wait for a gone dialog are woken (wake_waiting_loops).
constexpr UINT kWakeLoopsMs = 10;
}  // namespace

// The instance mutex comes first, before any window: it is held until the process ends,
// and a second instance finds it already made.
Win32WindowLayer::Win32WindowLayer(HINSTANCE instance)
    : instance_(instance),
      instance_mutex_(CreateMutexA(nullptr, FALSE, kInstanceMutex)),
      another_instance_(instance_mutex_ && GetLastError() == ERROR_ALREADY_EXISTS),
      message_check_(kShortestAskWaitMs * ticks_per_millisecond(),
                     kLongestAskWaitMs * ticks_per_millisecond()),
      less_motion_(asks_for_less_motion()),
      saver_(instance, counter_) {}

Win32WindowLayer::~Win32WindowLayer() {
    stop_waking_loops();
    if (instance_mutex_) CloseHandle(instance_mutex_);
}

// --- The process

CalendarDate Win32WindowLayer::today() {
    SYSTEMTIME now;
    GetLocalTime(&now);
    return {now.wMonth, now.wDay};
}

double Win32WindowLayer::seconds_since_midnight() {
    SYSTEMTIME now;
    GetLocalTime(&now);
    return now.wHour * 3600.0 + now.wMinute * 60.0 + now.wSecond + now.wMilliseconds / 1000.0;
}

void Win32WindowLayer::use_idle_priority() {
    SetPriorityClass(GetCurrentProcess(), IDLE_PRIORITY_CLASS);
}

void Win32WindowLayer::set_screensaver_activation(bool on) {
    WORD ignored = 0;  // this action takes no data; a 16-bit zero is passed all the same
    SystemParametersInfoA(SPI_SETSCREENSAVEACTIVE, on ? TRUE : FALSE, &ignored, 0);
}

std::int32_t Win32WindowLayer::process_id() {
    return static_cast<std::int32_t>(GetCurrentProcessId());
}

// --- Files

std::string Win32WindowLayer::path(Place place, std::string_view name) {
    return path_in(place == Place::ProgramFolder ? program_folder() : user_data_folder(), name);
}

std::string Win32WindowLayer::path_in(const std::string& folder, std::string_view name) {
    if (folder.empty()) return {};
    const bool separated = folder.back() == '\\' || folder.back() == '/';
    return folder + (separated ? "" : "\\") + std::string(name);
}

std::string Win32WindowLayer::program_folder() {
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

std::string Win32WindowLayer::user_data_folder() {
    char base[MAX_PATH];
    if (FAILED(SHGetFolderPathA(nullptr, CSIDL_LOCAL_APPDATA | CSIDL_FLAG_CREATE, nullptr,
                                SHGFP_TYPE_CURRENT, base)))
        return {};
    std::string folder = std::string(base) + kUserFolderName;
    CreateDirectoryA(folder.c_str(), nullptr);  // already there is fine
    return folder;
}

bool Win32WindowLayer::file_exists(const std::string& path) {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    // Folders, and hidden or system files, are not the program's files.
    constexpr DWORD kNotOurs =
        FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & kNotOurs);
}

std::optional<std::string> Win32WindowLayer::read_file(const std::string& path,
                                                       std::size_t max_bytes) {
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

bool Win32WindowLayer::write_file(const std::string& path, std::string_view bytes) {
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

// --- The screen and the pointer

int Win32WindowLayer::screen_width() {
    return GetSystemMetrics(SM_CXSCREEN);
}

int Win32WindowLayer::screen_height() {
    return GetSystemMetrics(SM_CYSCREEN);
}

void Win32WindowLayer::set_cursor_pos(int x, int y) {
    saver_.pointer_moved_to(x, y);
    SetCursorPos(x, y);
}

// --- The screensaver form

std::int32_t Win32WindowLayer::window_handle() {
    return static_cast<std::int32_t>(reinterpret_cast<INT_PTR>(saver_.hwnd()));
}

std::optional<ScreenRect> Win32WindowLayer::window_rect(std::int32_t window) {
    HWND live = live_window(window);
    RECT r;
    if (!live || !GetWindowRect(live, &r)) return std::nullopt;
    return ScreenRect{r.left, r.top, r.right, r.bottom};
}

void Win32WindowLayer::copy_to_window(std::int32_t window, const Image& image, int width,
                                      int height) {
    HWND live = live_window(window);
    if (!live) return;
    HDC dc = GetWindowDC(live);
    if (!dc) return;
    blit_image(dc, image, {0, 0, width, height});
    ReleaseDC(live, dc);
}

void Win32WindowLayer::set_window_pixel(std::int32_t window, int x, int y, ColorRef color) {
    HWND live = live_window(window);
    if (!live) return;
    HDC dc = GetWindowDC(live);
    if (!dc) return;
    SetPixel(dc, x, y, color);
    ReleaseDC(live, dc);
}

void Win32WindowLayer::yield() {
    counter_.frame();
    // Asking whether anything waits is cheaper than fetching nothing. Full screen this runs
    // thousands of times a second: ask about once a millisecond (MessageCheck). The
    // preview, slowed by its copy into the host window anyway, asks every frame as ever.
    // At full speed even reading the clock costs a few per cent, so it is read once a
    // frame, for asking and presenting both.
    const LONGLONG now = ticks_now();
    if (message_check_.due(now) || !saver_.is_full_screen()) {
        const bool waiting = GetQueueStatus(QS_ALLINPUT) != 0;
        message_check_.answered(ticks_now(), waiting);
        counter_.asked_for_messages(waiting);
        MSG msg;
        if (waiting)
            while (!program_ended() && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) dispatch(msg);
        rethrow_kept_fault();
        stop_waking_loops();
    }
    if (program_ended()) return;
    counter_.add_pumping(counter_.now() - now);
    rest_while_unseen();
    saver_.present_if_due(pace(now));
}

void Win32WindowLayer::pace_at(int speed) {
    const int rate = pace_for(speed, less_motion_);
    if (rate != pacer_.rate()) pacer_.set_rate(rate);
}

LONGLONG Win32WindowLayer::pace(LONGLONG now) {
    // Unlimited, the frame goes on at once, without reading or converting the clock.
    if (pacer_.unlimited()) return now;
    for (; !program_ended() && !pacer_.take_frame(nanoseconds(now)); now = ticks_now()) {
        saver_.present_if_due(now);
        // The system's timer may wake us later than asked (15.6 ms by default): the frames
        // then due run one after another.
        const LONGLONG wait_ns = pacer_.due_at() - nanoseconds(now);
        const DWORD wait_ms = std::max(
            kShortestSleepMs, static_cast<DWORD>((wait_ns + kNanosecondsPerMillisecond - 1) /
                                                 kNanosecondsPerMillisecond));
        // Woken by its time, nothing has come: the next yield() asks in its turn.
        if (MsgWaitForMultipleObjectsEx(0, nullptr, wait_ms, QS_ALLINPUT, MWMO_INPUTAVAILABLE) ==
            WAIT_TIMEOUT)
            continue;
        MSG msg;
        while (!program_ended() && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) dispatch(msg);
        rethrow_kept_fault();
        stop_waking_loops();
        // What came may have taken the screen out of sight: then no frame runs.
        rest_while_unseen();
    }
    return now;
}

// No frame is drawn while nobody can see it: the loop sleeps until a message comes (no
// polling, no timer), handles it as yield() does (so every way out of the program works as
// ever), and goes on when the screen can be seen again, with the picture as it was.
void Win32WindowLayer::rest_while_unseen() {
    while (saver_.unseen() && !program_ended()) {
        MsgWaitForMultipleObjectsEx(0, nullptr, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
        MSG msg;
        while (!program_ended() && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) dispatch(msg);
        rethrow_kept_fault();
        stop_waking_loops();
    }
}

void Win32WindowLayer::dispatch(MSG& msg) {
    if (!dialog_message(msg)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    rethrow_kept_fault();
}

bool Win32WindowLayer::dialog_message(MSG& msg) {
    if (!msg.hwnd) return false;
    HWND root = GetAncestor(msg.hwnd, GA_ROOT);
    for (const auto& entry : dialogs_)
        if (root && entry.second->hwnd() == root) return IsDialogMessageA(root, &msg);
    return false;
}

// --- Dialogs

DialogWindow& Win32WindowLayer::dialog_for(Form& form) {
    auto& slot = dialogs_[&form];
    if (!slot) slot = std::make_unique<DialogWindow>(instance_, form);
    return *slot;
}

bool Win32WindowLayer::show_modal(Form& form) {
    if (program_ended()) return false;
    DialogWindow& dialog = dialog_for(form);
    if (!dialog.create(saver_.hwnd())) return true;
    HWND owner = GetWindow(dialog.hwnd(), GW_OWNER);
    const bool disable_owner = owner && IsWindowEnabled(owner);
    if (disable_owner) EnableWindow(owner, FALSE);
    modals_.push_back({&form, disable_owner ? owner : nullptr});
    dialog.show();
    // The dialog may go while a message is handled, and also inside PeekMessage, which
    // handles the messages other threads send: a loop of the system's own (a scroll bar
    // following the mouse, a menu) may run there and take whatever was posted meanwhile.
    // So the loop looks again after every PeekMessage, before it waits.
    MSG msg;
    while (dialog.is_showing() && !program_ended()) {
        if (!PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            rethrow_kept_fault();
            stop_waking_loops();
            if (dialog.is_showing() && !program_ended())
                MsgWaitForMultipleObjectsEx(0, nullptr, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
            continue;
        }
        if (msg.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(msg.wParam));  // for whoever waits outside
            break;
        }
        dispatch(msg);
    }
    end_modal(form);
    return !program_ended();
}

void Win32WindowLayer::end_modal(const Form& form) {
    for (auto it = modals_.rbegin(); it != modals_.rend(); ++it) {
        if (it->form != &form) continue;
        if (it->owner) EnableWindow(it->owner, TRUE);
        modals_.erase(std::next(it).base());
        return;
    }
}

void Win32WindowLayer::show_modeless(Form& form) {
    DialogWindow& dialog = dialog_for(form);
    if (dialog.create(saver_.hwnd())) dialog.show();
}

void Win32WindowLayer::hide(Form& form) {
    end_modal(form);
    dialog_for(form).hide();
    saver_.dialog_gone();
    wake_waiting_loops();
}

void Win32WindowLayer::close(Form& form) {
    end_modal(form);
    dialog_for(form).destroy();
    saver_.dialog_gone();
    wake_waiting_loops();
}

// A dialog may go from inside loops of the system's own that wait in GetMessage, one inside
// the other: a scroll bar pressed follows the mouse in such a loop, and handles a message
// sent meanwhile inside its wait, where a second press starts a second loop. Each of them
// sees that its window has gone only once a posted message wakes it, and a single one
// would wake only the innermost. A thread timer wakes each in turn, until the program's
// own loop runs again (stop_waking_loops), when they have all returned.
void Win32WindowLayer::wake_waiting_loops() {
    if (!wake_timer_) wake_timer_ = SetTimer(nullptr, 0, kWakeLoopsMs, nullptr);
}

void Win32WindowLayer::stop_waking_loops() {
    if (!wake_timer_) return;
    KillTimer(nullptr, wake_timer_);
    wake_timer_ = 0;
}

bool Win32WindowLayer::is_showing(const Form& form) {
    const auto found = dialogs_.find(&form);
    return found != dialogs_.end() && found->second->is_showing();
}

// --- The information screen's outside world

RegistryValue Win32WindowLayer::read_registry(std::string_view key, std::string_view value_name,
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

bool Win32WindowLayer::start_program(const std::string& path) {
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

void Win32WindowLayer::message_box(const std::string& text, const std::string& title) {
    HWND owner = GetActiveWindow();
    MessageBoxA(owner ? owner : saver_.hwnd(), text.c_str(), title.c_str(), MB_OK);
}

void Win32WindowLayer::open_page(Form& form, const std::string& path) {
    const auto found = dialogs_.find(&form);
    if (found != dialogs_.end() && found->second->open_page(path)) return;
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
