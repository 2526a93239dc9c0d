// Checks of the Windows backend against the real system (run under Wine by the end-to-end
// tests): the pure helpers, files, windows of other kinds, registry reads, and the dialog
// builder driven through its native controls. Prints "N passed, M failed".

#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/win32/command_line.h"
#include "platform/win32/dialog_layout.h"
#include "platform/win32/message_check.h"
#include "platform/win32/win32_window_layer.h"

using namespace corvane;
using namespace corvane::win32;

namespace {

// Failures counted in the running case; main zeroes it before each case and marks the case FAIL
// when any CHECK or CHECK_EQ raised it.
int g_failures_in_case = 0;

// On a false condition, prints the file, the line and the condition's source text, counts a
// failure and lets the case go on; the do/while(0) makes it one statement, even after an unbraced
// if.
#define CHECK(condition)                                                                \
    do {                                                                                \
        if (!(condition)) {                                                             \
            std::printf("  %s:%d: CHECK(%s) failed\n", __FILE__, __LINE__, #condition); \
            ++g_failures_in_case;                                                       \
        }                                                                               \
    } while (0)

// Binds each argument once to a const reference, so a call such as read_file runs only once per
// check; only operator== is needed, and the message shows the two expressions' text, not their
// values.
#define CHECK_EQ(actual, expected)                                                             \
    do {                                                                                       \
        const auto& a_ = (actual);                                                             \
        const auto& e_ = (expected);                                                           \
        if (!(a_ == e_)) {                                                                     \
            std::printf("  %s:%d: %s == %s failed\n", __FILE__, __LINE__, #actual, #expected); \
            ++g_failures_in_case;                                                              \
        }                                                                                      \
    } while (0)

// One layer for the whole run, as in the program: it holds the single-instance mutex.
Win32WindowLayer* g_layer = nullptr;

// Makes a folder named after the process id under the system temp path, so simultaneous runs keep
// apart; GetTempPathA's path ends in a separator, so the name joins directly, and a folder that
// already exists is reused. Callers remove it with remove_folder.
std::string temp_folder() {
    char base[MAX_PATH];
    GetTempPathA(MAX_PATH, base);
    std::string folder =
        std::string(base) + "corvane-layer-test-" + std::to_string(GetCurrentProcessId());
    CreateDirectoryA(folder.c_str(), nullptr);
    return folder;
}

// Lists the names in one folder, without descending and without the . and .. entries; the list is
// empty when the folder cannot be searched.
std::vector<std::string> files_in(const std::string& folder) {
    std::vector<std::string> names;
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
        const std::string name = found.cFileName;
        if (name != "." && name != "..") names.push_back(name);
    } while (FindNextFileA(search, &found));
    FindClose(search);
    return names;
}

// Deletes one level only: attributes are reset first so that a read-only file left by a case can
// be deleted, and a name that cannot be deleted as a file is tried as an empty folder.
void remove_folder(const std::string& folder) {
    for (const std::string& name : files_in(folder)) {
        const std::string path = folder + "\\" + name;
        SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
        if (!DeleteFileA(path.c_str())) RemoveDirectoryA(path.c_str());
    }
    RemoveDirectoryA(folder.c_str());
}

// --- Pure helpers

void command_line_after_program_name() {
    struct Case {
        const char* line;
        const char* arguments;
    };
    // Each case pairs a raw command line with the text expected after the program's name. A quoted
    // path may hold spaces, and a switch may follow the closing quote directly. Trailing blanks
    // stay, a tab separates like a space, and leading blanks are skipped. An unclosed quote leaves
    // no arguments.
    const Case cases[] = {
        {"corvane+.scr /s", "/s"},
        {"\"C:\\Program Files\\Corvane\\corvane+.scr\" /p 1234", "/p 1234"},
        {"\"C:\\Program Files\\Corvane\\corvane+.scr\"", ""},
        {"\"C:\\a b\\corvane+.scr\"/c", "/c"},  // nothing between the quote and the switch
        {"corvane+.scr", ""},
        {"corvane+.scr   /c:1234  ", "/c:1234  "},  // only the separating blanks go
        {"corvane+.scr\t/a", "/a"},
        {"  corvane+.scr /S", "/S"},
        {"\"C:\\unclosed /s", ""},
        {"", ""},
    };
    for (const Case& c : cases)
        CHECK_EQ(arguments_after_program_name(c.line), std::string_view(c.arguments));
}

void folder_of_a_path() {
    struct Case {
        const char* path;
        const char* folder;
    };
    // The last separator and what follows it go, except that a drive root keeps its backslash;
    // forward slashes and UNC share paths work the same, and a bare name has no folder.
    const Case cases[] = {
        {"C:\\Windows\\System32\\corvane+.scr", "C:\\Windows\\System32"},
        {"C:\\corvane+.scr", "C:\\"},  // a drive's root keeps its separator
        {"\\\\server\\share\\corvane+.scr", "\\\\server\\share"},
        {"Z:/tmp/corvane+.scr", "Z:/tmp"},
        {"corvane+.scr", ""},
    };
    for (const Case& c : cases) CHECK_EQ(folder_of(c.path), std::string_view(c.folder));
}

// Asked at the first yield, then at most once per interval, and at once again after an
// ask that found messages; an ask that takes long stretches the interval to ten times its
// time, within the longest wait.
void messages_asked_for_at_most_once_an_interval() {
    struct Step {
        std::int64_t now;
        bool due;
        bool found;             // what the ask finds, when due
        std::int64_t answered;  // and when
    };
    const Step steps[] = {
        {0, true, false, 0},            // the first yield
        {3, false, false, 0},           // within the interval
        {9, false, false, 0},           // still within
        {10, true, true, 10},           // an interval on; finds input
        {11, true, false, 11},          // at once again
        {12, false, false, 0},          // then an interval from that ask
        {20, false, false, 0},          // still within
        {21, true, false, 24},          // an interval on; the answer takes 3
        {40, false, false, 0},          // so the next waits 30 from that ask
        {51, true, false, 51},          // there; the answer is quick again
        {61, true, false, 100},         // an interval on; the answer takes 39
        {200, false, false, 0},         // the wait is the longest, 200
        {261, true, false, 261},        // there
        {100000, true, false, 100000},  // long after
        {100000, false, false, 0},      // and not twice
    };
    // Interval 10, longest wait 200. The ask at 10 found input, so 11 is due at once. The ask at
    // 21 is answered at 24, taking 3, so the wait becomes 30 counted from 21: due at 51, not at
    // 40. The ask at 61 takes 39; ten times that is 390, capped at 200, so the next is due at 261.
    MessageCheck check(10, 200);
    for (const Step& step : steps) {
        const bool due = check.due(step.now);
        CHECK_EQ(due, step.due);
        // answered is told only after a due ask; the found and answered fields of a step that is
        // not due are never used.
        if (due) check.answered(step.answered, step.found);
    }
}

void twips_become_pixels() {
    struct Case {
        int twips, dpi, pixels;
    };
    // Each pixel count is twips times dpi over 1440, rounded to the nearest. 4224 at 96 is 281.6
    // and gives 282; 7 is 0.47 and gives 0, while 8 is 0.53 and gives 1. 1440 twips is one inch,
    // so it gives the dpi itself, and -15 gives exactly -1.
    const Case cases[] = {
        {1440, 96, 96},  {15, 96, 1},      {7, 96, 0},       {8, 96, 1},    {4224, 96, 282},
        {3552, 96, 237}, {1440, 144, 144}, {4224, 120, 352}, {-15, 96, -1}, {0, 192, 0},
    };
    for (const Case& c : cases) CHECK_EQ(twips_to_pixels(c.twips, c.dpi), c.pixels);
}

// A small form: two frames (the second hidden) and a dialog-level option group.
enum TestRow {
    Button,
    FrameA,
    OptionA1,
    OptionA2,
    FrameB,
    CheckB,
    OptionD1,
    OptionD2,
    Scroll,
    Label,
    Link,
    kRows
};
// Rectangles are in twips as left, top, width, height, and a contained control's left and top are
// measured from its frame. Tab indices run in row order, so positions in tab_order below are also
// row numbers. Initial values check the first option of each group and put the scroll bar
// mid-range.
const ControlDesign kTestControls[] = {
    {.name = "Button",
     .kind = ControlKind::PushButton,
     .container = kNoContainer,
     .caption = "Go",
     .rect = {1440, 2400, 1200, 375},
     .tab_index = 0},
    {.name = "FrameA",
     .kind = ControlKind::Frame,
     .container = kNoContainer,
     .caption = "A",
     .rect = {120, 120, 2400, 900},
     .tab_index = 1},
    {.name = "OptionA1",
     .kind = ControlKind::OptionButton,
     .container = FrameA,
     .caption = "One",
     .rect = {120, 240, 1200, 252},
     .tab_index = 2,
     .initial_value = 1},
    {.name = "OptionA2",
     .kind = ControlKind::OptionButton,
     .container = FrameA,
     .caption = "Two",
     .rect = {120, 480, 1200, 252},
     .tab_index = 3},
    {.name = "FrameB",
     .kind = ControlKind::Frame,
     .container = kNoContainer,
     .caption = "B",
     .rect = {2640, 120, 1200, 900},
     .tab_index = 4,
     .hidden = true},
    {.name = "CheckB",
     .kind = ControlKind::CheckBox,
     .container = FrameB,
     .caption = "Inside B",
     .rect = {120, 240, 900, 252},
     .tab_index = 5},
    {.name = "OptionD1",
     .kind = ControlKind::OptionButton,
     .container = kNoContainer,
     .caption = "D1",
     .rect = {120, 1100, 1200, 252},
     .tab_index = 6,
     .initial_value = 1},
    {.name = "OptionD2",
     .kind = ControlKind::OptionButton,
     .container = kNoContainer,
     .caption = "D2",
     .rect = {120, 1400, 1200, 252},
     .tab_index = 7},
    {.name = "Scroll",
     .kind = ControlKind::HScrollBar,
     .container = kNoContainer,
     .caption = "",
     .rect = {120, 1800, 2400, 252},
     .tab_index = 8,
     .initial_value = 50,
     .minimum = 0,
     .maximum = 100,
     .small_step = 1,
     .large_step = 10},
    {.name = "Label",
     .kind = ControlKind::Label,
     .container = FrameA,
     .caption = "Black && White",
     .rect = {1440, 240, 900, 252},
     .tab_index = 9,
     .text_color = {ColorSource::Fixed, rgb(255, 0, 0)},
     .back_color = {ColorSource::Transparent}},
    {.name = "Link",
     .kind = ControlKind::Label,
     .container = kNoContainer,
     .caption = "link",
     .rect = {2640, 1100, 900, 252},
     .tab_index = 10,
     .back_color = {ColorSource::Fixed, rgb(1, 2, 3)},
     .hand_pointer = true},
};
// 4224 by 3000 twips is 282 by 200 pixels at 96 dpi. The default button answers Enter and the
// cancel row, here a label, answers Esc, as dialog_reports_clicks_and_closing checks.
const FormDesign kTestForm = {.name = "TestForm",
                              .caption = "Layer test dialog",
                              .client_width_twips = 4224,
                              .client_height_twips = 3000,
                              .controls = kTestControls,
                              .default_button = Button,
                              .cancel_button = Link};

void layout_from_the_table() {
    // A control's rectangle is relative to its frame.
    const PixelBox option = control_box(kTestForm, OptionA2, 96, 96);
    // OptionA2 lies at 120 + 120 = 240 and 120 + 480 = 600 twips within the dialog, which is 16
    // and 40 pixels at 96 dpi; its width is the rounded right edge less the rounded left edge, 96
    // - 16 = 80.
    CHECK_EQ(option.left, twips_to_pixels(240, 96));
    CHECK_EQ(option.top, twips_to_pixels(600, 96));
    CHECK_EQ(option.width, twips_to_pixels(1440, 96) - twips_to_pixels(240, 96));
    // At 192 dpi, Button's 1440 and 2400 twips become 192 and 320 pixels.
    const PixelBox big = control_box(kTestForm, Button, 192, 192);
    CHECK_EQ(big.left, 192);
    CHECK_EQ(big.top, 320);

    CHECK(!never_shown(kTestForm, OptionA1));
    CHECK(never_shown(kTestForm, FrameB));
    CHECK(never_shown(kTestForm, CheckB));  // inside a hidden frame

    // starts_group takes a position in the tab order; it is true here for Button, OptionD1 and the
    // scroll bar, and false for the second option of each group.
    const std::vector<int> order = tab_order(kTestForm);
    CHECK_EQ(order.size(), std::size_t{kRows});
    CHECK_EQ(order.front(), int{Button});
    CHECK(starts_group(kTestForm, order, 0));
    CHECK(!starts_group(kTestForm, order, 3));  // OptionA2 after OptionA1 in FrameA
    CHECK(starts_group(kTestForm, order, 6));   // OptionD1: first of the dialog's own options
    CHECK(!starts_group(kTestForm, order, 7));
    CHECK(starts_group(kTestForm, order, 8));
}

// --- System services

void files_are_replaced_whole() {
    Win32WindowLayer& layer = *g_layer;
    const std::string folder = temp_folder();
    const std::string path = folder + "\\settings.txt";
    CHECK(!layer.file_exists(path));
    // A missing file reads as an empty optional.
    CHECK(!layer.read_file(path, 100).has_value());
    CHECK(layer.write_file(path, " 4145 \r\n 50 \r\n"));
    CHECK(layer.file_exists(path));
    // value_or turns a failed read into empty text, so the comparison fails instead of throwing.
    // The text, with its blanks and CRLF line ends, must come back byte for byte.
    CHECK_EQ(layer.read_file(path, 100).value_or(""), std::string(" 4145 \r\n 50 \r\n"));
    CHECK(layer.write_file(path, "new"));
    CHECK_EQ(layer.read_file(path, 100).value_or(""), std::string("new"));
    CHECK_EQ(layer.read_file(path, 2).value_or(""), std::string("ne"));  // the size cap
    CHECK_EQ(files_in(folder).size(), std::size_t{1});  // no temporary file left behind

    // Writing fails when the folder is missing or when the path names a folder; neither leaves a
    // file, so the folder holds only settings.txt and taken.
    CHECK(!layer.write_file(folder + "\\missing\\x.txt", "x"));
    CreateDirectoryA((folder + "\\taken").c_str(), nullptr);
    CHECK(!layer.write_file(folder + "\\taken", "x"));  // a folder is in the way
    CHECK_EQ(files_in(folder).size(), std::size_t{2});
    remove_folder(folder);
}

void only_normal_files_exist() {
    Win32WindowLayer& layer = *g_layer;
    const std::string folder = temp_folder();
    struct Case {
        const char* name;
        DWORD attributes;
        bool exists;
    };
    // Only normal files count: a read-only file exists, while hidden and system files do not,
    // though each was written successfully.
    const Case cases[] = {
        {"plain", FILE_ATTRIBUTE_NORMAL, true},
        {"readonly", FILE_ATTRIBUTE_READONLY, true},
        {"hidden", FILE_ATTRIBUTE_HIDDEN, false},
        {"system", FILE_ATTRIBUTE_SYSTEM, false},
    };
    for (const Case& c : cases) {
        const std::string path = folder + "\\" + c.name;
        CHECK(layer.write_file(path, "x"));
        SetFileAttributesA(path.c_str(), c.attributes);
        CHECK_EQ(layer.file_exists(path), c.exists);
    }
    // A folder at the path does not count as an existing file either.
    CreateDirectoryA((folder + "\\folder").c_str(), nullptr);
    CHECK(!layer.file_exists(folder + "\\folder"));
    remove_folder(folder);
}

void folders_of_the_program() {
    Win32WindowLayer& layer = *g_layer;
    char module[MAX_PATH];
    GetModuleFileNameA(nullptr, module, MAX_PATH);
    const std::string folder = layer.program_folder();
    CHECK(!folder.empty());
    // program_folder is a prefix of the module path followed by a separator. It ends without a
    // separator unless it is a drive root of three characters.
    CHECK_EQ(std::string(module).rfind(folder + "\\", 0), std::size_t{0});
    CHECK(folder.back() != '\\' || folder.size() == 3);

    const std::string user = layer.user_data_folder();
    // The per-user folder ends in a fixed 13-character name and exists as a folder once
    // user_data_folder has returned.
    CHECK(user.size() > 13 && user.substr(user.size() - 13) == "\\Corvane Vuzi");
    const DWORD attributes = GetFileAttributesA(user.c_str());
    CHECK(attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY));
}

void clock_and_process() {
    Win32WindowLayer& layer = *g_layer;
    const CalendarDate date = layer.today();
    CHECK(date.month >= 1 && date.month <= 12);
    CHECK(date.day >= 1 && date.day <= 31);
    const double seconds = layer.seconds_since_midnight();
    CHECK(seconds >= 0 && seconds < 86400);
    CHECK_EQ(layer.process_id(), static_cast<std::int32_t>(GetCurrentProcessId()));
    // This layer holds the single-instance mutex, so it sees no other instance, while a second
    // layer made now sees the first; the second goes away at the end of this case.
    CHECK(!layer.another_instance_running());
    Win32WindowLayer second(GetModuleHandleA(nullptr), "");
    CHECK(second.another_instance_running());
}

void registry_reads() {
    Win32WindowLayer& layer = *g_layer;
    const char* key = "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion";
    // read_registry returns a status, a type and the raw bytes; for a REG_SZ value the bytes
    // include the terminating NUL. A cap of one byte gives ERROR_MORE_DATA and no data, and a
    // missing value gives ERROR_FILE_NOT_FOUND.
    const RegistryValue version = layer.read_registry(key, "CurrentVersion", 1024);
    CHECK_EQ(version.status, long{ERROR_SUCCESS});
    CHECK_EQ(version.type, std::uint32_t{REG_SZ});
    CHECK(version.data.size() >= 2 && version.data.back() == '\0');  // the NUL is counted

    CHECK_EQ(layer.read_registry(key, "NoSuchValue", 1024).status, long{ERROR_FILE_NOT_FOUND});
    CHECK(layer.read_registry("SOFTWARE\\No Such Key", "x", 1024).status != ERROR_SUCCESS);
    const RegistryValue small = layer.read_registry(key, "CurrentVersion", 1);
    CHECK_EQ(small.status, long{ERROR_MORE_DATA});
    CHECK(small.data.empty());
}

void programs_that_cannot_start() {
    // start_program returns false for a path that does not exist and for an empty one.
    CHECK(!g_layer->start_program("C:\\no such folder\\no such program.exe"));
    CHECK(!g_layer->start_program(""));
}

// --- Windows

HWND plain_window(int left, int top, int width, int height) {
    return CreateWindowExA(0, "STATIC", "plain", WS_POPUP | WS_VISIBLE, left, top, width, height,
                           nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
}

// The layer takes windows as 32-bit numbers; this narrows the HWND to that form, and the casts
// elsewhere go the other way.
std::int32_t handle_of(HWND window) {
    return static_cast<std::int32_t>(reinterpret_cast<INT_PTR>(window));
}

void other_windows_by_handle() {
    Win32WindowLayer& layer = *g_layer;
    HWND host = plain_window(30, 40, 152, 112);
    // window_rect gives left, top, right and bottom in screen pixels: 30 + 152 = 182 and 40 + 112
    // = 152.
    const auto rect = layer.window_rect(handle_of(host));
    CHECK(rect.has_value());
    if (rect) {
        CHECK_EQ(rect->left, 30);
        CHECK_EQ(rect->top, 40);
        CHECK_EQ(rect->right, 182);
        CHECK_EQ(rect->bottom, 152);
    }
    // A new Image reads black wherever nothing was set, which the check at (5, 5) relies on.
    // copy_to_window puts the image at the window's top left, and set_window_pixel sets one pixel.
    Image image(152, 112);
    image.set_pixel(3, 4, rgb(255, 0, 0));
    layer.copy_to_window(handle_of(host), image, 152, 112);
    layer.set_window_pixel(handle_of(host), 144, 108, rgb(29, 156, 203));
    HDC dc = GetWindowDC(host);
    CHECK_EQ(GetPixel(dc, 144, 108), COLORREF{rgb(29, 156, 203)});
    CHECK_EQ(GetPixel(dc, 3, 4), COLORREF{rgb(255, 0, 0)});
    CHECK_EQ(GetPixel(dc, 5, 5), COLORREF{0});
    ReleaseDC(host, dc);

    // A window that has gone, and numbers that never were windows, are passed over.
    DestroyWindow(host);
    // Each of the three calls is made for a destroyed window, zero and two numbers that were never
    // windows; window_rect must come back empty.
    for (std::int32_t gone : {handle_of(host), 0, 1234, -1}) {
        CHECK(!layer.window_rect(gone).has_value());
        layer.copy_to_window(gone, image, 152, 112);
        layer.set_window_pixel(gone, 144, 108, 0);
    }
}

void the_hidden_form_fits_the_preview() {
    Win32WindowLayer& layer = *g_layer;
    // Before fit_hidden the surface has the screen's size, and the window counts as maximized
    // though it is hidden.
    CHECK_EQ(layer.surface().width(), GetSystemMetrics(SM_CXSCREEN));
    CHECK_EQ(layer.surface().height(), GetSystemMetrics(SM_CYSCREEN));
    CHECK(layer.is_maximized());  // as designed, before anything is shown
    CHECK(!layer.is_visible());
    // The rectangle is left, top, right, bottom: 252 - 100 = 152 wide and 232 - 120 = 112 high.
    // The window takes that place, stops being maximized and stays hidden.
    layer.fit_hidden({100, 120, 252, 232});
    CHECK_EQ(layer.surface().width(), 152);
    CHECK_EQ(layer.surface().height(), 112);
    CHECK(!layer.is_maximized());
    CHECK(!layer.is_visible());
    const auto placed = layer.window_rect(layer.window_handle());
    CHECK(placed && placed->left == 100 && placed->top == 120 && placed->right == 252 &&
          placed->bottom == 232);
    layer.fit_hidden({0, 0, 0, 0});  // the rectangle of a host that was not there
    CHECK_EQ(layer.surface().width(), 0);
    // Back to the screen's size, since later cases show this same layer full screen.
    layer.fit_hidden({0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)});
}

// --- Dialogs

struct Recorder final : FormEvents {
    std::vector<int> clicked;
    int activations = 0;
    int closes = 0;
    void button_clicked(int control) override { clicked.push_back(control); }
    void activated() override { ++activations; }
    void closed_by_user() override { ++closes; }
};

// Finds an open test dialog by its class and caption. Every design here uses the same caption, so
// it finds whichever one is open, and null when none is.
HWND dialog_window() {
    return FindWindowA("CorvaneVuziDialog", kTestForm.caption.data());
}

// Dialog controls carry the id 1000 plus their row; a row with no window gives null.
HWND control(HWND dialog, int row) {
    return GetDlgItem(dialog, 1000 + row);
}

// Dispatches every waiting message for this thread and returns without blocking; with no
// TranslateMessage, keys give no character messages here.
void pump() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
}

void dialog_frame_and_controls() {
    Recorder events;
    Form form(kTestForm, events);
    g_layer->show_modeless(form);
    pump();
    HWND dialog = dialog_window();
    CHECK(dialog != nullptr);
    CHECK(g_layer->is_showing(form));
    // The dialog is owned by the layer's window; its frame has a caption and a system menu but
    // cannot be minimized, maximized or resized.
    CHECK_EQ(GetWindow(dialog, GW_OWNER),
             reinterpret_cast<HWND>(static_cast<INT_PTR>(g_layer->window_handle())));
    const LONG style = GetWindowLongA(dialog, GWL_STYLE);
    CHECK((style & WS_CAPTION) == WS_CAPTION && (style & WS_SYSMENU));
    CHECK(!(style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME)));
    CHECK(GetWindowLongA(dialog, GWL_EXSTYLE) & WS_EX_DLGMODALFRAME);

    HDC screen = GetDC(nullptr);
    // The expected sizes use the screen's dpi: the client area is 4224 by 3000 twips at that dpi,
    // and the frame's centre lies within a pixel of the screen's centre.
    const int dpi_x = GetDeviceCaps(screen, LOGPIXELSX), dpi_y = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    RECT client, frame;
    GetClientRect(dialog, &client);
    GetWindowRect(dialog, &frame);
    CHECK_EQ(client.right, twips_to_pixels(4224, dpi_x));
    CHECK_EQ(client.bottom, twips_to_pixels(3000, dpi_y));
    const int centre_x = (frame.left + frame.right) / 2, centre_y = (frame.top + frame.bottom) / 2;
    CHECK(std::abs(centre_x - GetSystemMetrics(SM_CXSCREEN) / 2) <= 1);
    CHECK(std::abs(centre_y - GetSystemMetrics(SM_CYSCREEN) / 2) <= 1);

    // Hidden rows, and rows inside hidden frames, get no window at all.
    CHECK(control(dialog, FrameB) == nullptr);
    CHECK(control(dialog, CheckB) == nullptr);
    HWND option = control(dialog, OptionA2);
    RECT placed;
    GetWindowRect(option, &placed);
    // Maps both corners of OptionA2's window into dialog client coordinates, to compare with
    // control_box at the same dpi.
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&placed), 2);
    const PixelBox box = control_box(kTestForm, OptionA2, dpi_x, dpi_y);
    CHECK_EQ(placed.left, box.left);
    CHECK_EQ(placed.top, box.top);
    CHECK_EQ(placed.right - placed.left, box.width);

    // Tab order is the table's.
    CHECK_EQ(GetNextDlgTabItem(dialog, nullptr, FALSE), control(dialog, Button));
    // close destroys the window, so the search finds nothing afterwards.
    g_layer->close(form);
    CHECK(!g_layer->is_showing(form));
    CHECK(dialog_window() == nullptr);
}

void a_new_resolution_lays_the_dialog_out_again() {
    Recorder events;
    Form form(kTestForm, events);
    g_layer->show_modeless(form);
    HWND dialog = dialog_window();
    RECT suggested = {10, 20, 10 + 600, 20 + 500};
    // WM_DPICHANGED carries the new dpi in both halves of wParam and a suggested frame in lParam.
    // The dialog moves to exactly that frame and lays its controls out again at 192 dpi.
    SendMessageA(dialog, WM_DPICHANGED, MAKEWPARAM(192, 192), reinterpret_cast<LPARAM>(&suggested));
    RECT frame, placed;
    GetWindowRect(dialog, &frame);
    CHECK(frame.left == 10 && frame.top == 20 && frame.right == 610 && frame.bottom == 520);
    GetWindowRect(control(dialog, OptionA2), &placed);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&placed), 2);
    const PixelBox box = control_box(kTestForm, OptionA2, 192, 192);
    CHECK_EQ(placed.left, box.left);
    CHECK_EQ(placed.top, box.top);
    CHECK_EQ(placed.bottom - placed.top, box.height);
    // The font is made again as well: a negative lfHeight is a character height, here 8 × 192 / 72
    // = 21.33, rounded to 21.
    LOGFONTA font = {};
    GetObjectA(reinterpret_cast<HFONT>(SendMessageA(control(dialog, OptionA2), WM_GETFONT, 0, 0)),
               sizeof font, &font);
    CHECK_EQ(font.lfHeight, LONG{-21});  // 8 points at 192 pixels per inch
    g_layer->close(form);
}

void dialog_values_both_ways() {
    Recorder events;
    Form form(kTestForm, events);
    g_layer->show_modeless(form);
    HWND dialog = dialog_window();
    auto checked = [&](int row) { return SendMessageA(control(dialog, row), BM_GETCHECK, 0, 0); };
    CHECK_EQ(checked(OptionA1), LRESULT{BST_CHECKED});
    CHECK_EQ(checked(OptionD1), LRESULT{BST_CHECKED});

    // The user's clicks go into the form; an option clears only its own group.
    SendMessageA(control(dialog, OptionA2), BM_CLICK, 0, 0);
    CHECK_EQ(form.value(OptionA2), 1);
    CHECK_EQ(form.value(OptionA1), 0);
    CHECK_EQ(form.value(OptionD1), 1);
    CHECK_EQ(checked(OptionA1), LRESULT{BST_UNCHECKED});
    CHECK_EQ(checked(OptionA2), LRESULT{BST_CHECKED});

    // The program's changes reach the native controls.
    form.select(OptionD2);
    CHECK_EQ(checked(OptionD1), LRESULT{BST_UNCHECKED});
    CHECK_EQ(checked(OptionD2), LRESULT{BST_CHECKED});

    // The scroll bar: steps, pages, the ends, and its range.
    HWND bar = control(dialog, Scroll);
    struct Step {
        int request;
        int value;
    };
    // With a small step of 1 and a large step of 10 from 50: 51, 61, 60, 50. The far ends give 0
    // and 100, and a further step past either end stays there, in both the form's value and the
    // bar's position.
    const Step steps[] = {{SB_LINERIGHT, 51}, {SB_PAGERIGHT, 61}, {SB_LINELEFT, 60},
                          {SB_PAGELEFT, 50},  {SB_LEFT, 0},       {SB_LINELEFT, 0},
                          {SB_RIGHT, 100},    {SB_PAGERIGHT, 100}};
    for (const Step& step : steps) {
        SendMessageA(dialog, WM_HSCROLL, MAKEWPARAM(step.request, 0),
                     reinterpret_cast<LPARAM>(bar));
        CHECK_EQ(form.value(Scroll), step.value);
        CHECK_EQ(GetScrollPos(bar, SB_CTL), step.value);
    }
    form.set_value(Scroll, 42);
    CHECK_EQ(GetScrollPos(bar, SB_CTL), 42);
    g_layer->close(form);

    // A window made again shows the values the form kept.
    g_layer->show_modeless(form);
    dialog = dialog_window();
    CHECK_EQ(checked(OptionA2), LRESULT{BST_CHECKED});
    CHECK_EQ(GetScrollPos(control(dialog, Scroll), SB_CTL), 42);
    g_layer->close(form);
}

void check_boxes_show_three_states() {
    static const ControlDesign controls[] = {
        {.name = "Check",
         .kind = ControlKind::CheckBox,
         .container = kNoContainer,
         .caption = "c",
         .rect = {120, 120, 1200, 252},
         .tab_index = 0},
    };
    static const FormDesign design = {.name = "Checks",
                                      .caption = "Layer test dialog",
                                      .client_width_twips = 2000,
                                      .client_height_twips = 1000,
                                      .controls = controls};
    Recorder events;
    Form form(design, events);
    g_layer->show_modeless(form);
    // The design has a single row, so row 0 is the check box.
    HWND box = control(dialog_window(), 0);
    struct Case {
        int value;
        LRESULT shown;
        int after_click;
    };
    // Values 0, 1 and 2 show as unchecked, checked and indeterminate; a click turns 0 into 1, 1
    // into 0 and 2 into 1, so none of these clicks reaches 2.
    const Case cases[] = {{0, BST_UNCHECKED, 1}, {1, BST_CHECKED, 0}, {2, BST_INDETERMINATE, 1}};
    for (const Case& c : cases) {
        form.set_value(0, c.value);
        CHECK_EQ(SendMessageA(box, BM_GETCHECK, 0, 0), c.shown);
        SendMessageA(box, BM_CLICK, 0, 0);
        CHECK_EQ(form.value(0), c.after_click);
    }
    g_layer->close(form);
}

void dialog_reports_clicks_and_closing() {
    Recorder events;
    Form form(kTestForm, events);
    g_layer->show_modeless(form);
    HWND dialog = dialog_window();
    SendMessageA(control(dialog, Button), BM_CLICK, 0, 0);
    // A label reports its click as STN_CLICKED in WM_COMMAND, with its id in the low word; it is
    // recorded as a click on that row.
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(1000 + Link, STN_CLICKED),
                 reinterpret_cast<LPARAM>(control(dialog, Link)));
    SendMessageA(dialog, WM_COMMAND, IDOK, 0);      // Enter: the default button
    SendMessageA(dialog, WM_COMMAND, IDCANCEL, 0);  // Esc: the cancel row
    // IDOK and IDCANCEL come out as clicks on the default button and on the cancel row, so four
    // clicks are recorded.
    CHECK_EQ(events.clicked, (std::vector<int>{Button, Link, Button, Link}));
    // DM_GETDEFID gives the default button's id in its low word.
    CHECK_EQ(LOWORD(SendMessageA(dialog, DM_GETDEFID, 0, 0)), WORD{1000 + Button});

    // Closing through the frame is reported; the program decides what goes.
    SendMessageA(dialog, WM_CLOSE, 0, 0);
    CHECK_EQ(events.closes, 1);
    // WM_CLOSE only reports the close, and the dialog stays shown; hide then keeps the window,
    // while close destroys it.
    CHECK(g_layer->is_showing(form));
    g_layer->hide(form);
    CHECK(!g_layer->is_showing(form));
    CHECK(IsWindow(dialog));
    g_layer->close(form);
    CHECK(!IsWindow(dialog));
}

void label_colours() {
    Recorder events;
    Form form(kTestForm, events);
    // FrameA gets a fixed green background before the dialog is shown, for the transparent label
    // inside it to take.
    form.set_look(FrameA, {{}, {ColorSource::Fixed, rgb(0, 128, 0)}, false});
    g_layer->show_modeless(form);
    HWND dialog = dialog_window();
    // WM_CTLCOLORSTATIC takes any DC here; the dialog sets text colour, background and mode on it
    // and returns a brush, whose colour is read back through GetObjectA.
    HDC dc = CreateCompatibleDC(nullptr);
    auto brush_colour = [](LRESULT brush) {
        LOGBRUSH logical = {};
        GetObjectA(reinterpret_cast<HBRUSH>(brush), sizeof logical, &logical);
        return logical.lbColor;
    };
    // A transparent label shows its frame's colour, in its own text colour.
    LRESULT brush = SendMessageA(dialog, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                                 reinterpret_cast<LPARAM>(control(dialog, Label)));
    CHECK_EQ(brush_colour(brush), COLORREF{rgb(0, 128, 0)});
    CHECK_EQ(GetTextColor(dc), COLORREF{rgb(255, 0, 0)});
    CHECK_EQ(GetBkMode(dc), TRANSPARENT);
    // A label with its own background.
    brush = SendMessageA(dialog, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                         reinterpret_cast<LPARAM>(control(dialog, Link)));
    CHECK_EQ(brush_colour(brush), COLORREF{rgb(1, 2, 3)});
    CHECK_EQ(GetBkColor(dc), COLORREF{rgb(1, 2, 3)});
    CHECK_EQ(GetBkMode(dc), OPAQUE);
    // With no text colour of its own, the label draws in the system button-text colour.
    CHECK_EQ(GetTextColor(dc), GetSysColor(COLOR_BTNTEXT));
    // The look changes at run time.
    form.set_look(Link, {{ColorSource::Fixed, rgb(0, 0, 255)}, {ColorSource::Transparent}, true});
    SendMessageA(dialog, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                 reinterpret_cast<LPARAM>(control(dialog, Link)));
    CHECK_EQ(GetTextColor(dc), COLORREF{rgb(0, 0, 255)});
    LOGFONTA font = {};
    GetObjectA(reinterpret_cast<HFONT>(SendMessageA(control(dialog, Link), WM_GETFONT, 0, 0)),
               sizeof font, &font);
    // The third field of the look, true here, gave the label a bold font.
    CHECK_EQ(font.lfWeight, LONG{FW_BOLD});
    // set_text changes the native control's text at once.
    form.set_text(Link, "other");
    char text[32] = {};
    GetWindowTextA(control(dialog, Link), text, sizeof text);
    CHECK_EQ(std::string(text), std::string("other"));
    DeleteDC(dc);
    g_layer->close(form);
}

// A link laid on a coloured panel label, as on the information screen: it shows the
// panel's colour around its text and takes the clicks there, through the panel.
void a_link_on_a_panel() {
    enum Row { Frame, Panel, Link, Partly, Under, Beside, kPanelRows };
    const ControlColor transparent = {ColorSource::Transparent};
    // Builds a transparent label; the rows below differ only in container, rectangle and tab
    // index.
    auto label = [&](const char* name, int container, TwipsRect rect, int tab) {
        return ControlDesign{.name = name,
                             .kind = ControlKind::Label,
                             .container = container,
                             .caption = name,
                             .rect = rect,
                             .tab_index = tab,
                             .back_color = transparent};
    };
    ControlDesign controls[kPanelRows] = {
        {.name = "Frame",
         .kind = ControlKind::Frame,
         .container = kNoContainer,
         .caption = "",
         .rect = {0, 0, 3600, 2000},
         .tab_index = 0},
        label("Panel", Frame, {120, 120, 3000, 900}, 2),
        label("Link", Frame, {120, 700, 2800, 252}, 3),
        label("Partly", Frame, {120, 900, 2800, 252}, 4),         // reaches out of the panel
        label("Under", Frame, {240, 240, 1000, 252}, 1),          // comes before the panel
        label("Beside", kNoContainer, {240, 400, 1000, 252}, 5),  // another container
    };
    controls[Panel].back_color = {ColorSource::Fixed, rgb(255, 208, 64)};
    controls[Link].hand_pointer = true;
    const FormDesign design = {.name = "Panel",
                               .caption = "Layer test dialog",
                               .client_width_twips = 3600,
                               .client_height_twips = 2400,
                               .controls = controls};

    struct Case {
        int row;
        int lies_on;
    };
    // Link (x 120 to 2920, y 700 to 952) lies wholly inside Panel (x 120 to 3120, y 120 to 1020)
    // and comes later in tab order, so it lies on Panel. Partly reaches y 1152, past the panel.
    // Under is inside the panel but has tab index 1, before the panel's 2. Beside has another
    // container. Each of these, like Panel itself, gives its own container.
    const Case cases[] = {{Link, Panel},          {Partly, Frame}, {Under, Frame},
                          {Beside, kNoContainer}, {Panel, Frame},  {Frame, kNoContainer}};
    for (const Case& c : cases) CHECK_EQ(lies_on(design, c.row), c.lies_on);

    Recorder events;
    Form form(design, events);
    // The frame gets a dark background, so Partly, lying on the frame, shows it, while Link shows
    // the panel's colour.
    form.set_look(Frame, {{}, {ColorSource::Fixed, rgb(0, 64, 48)}, false});
    g_layer->show_modeless(form);
    pump();
    HWND dialog = dialog_window();
    HDC dc = CreateCompatibleDC(nullptr);
    auto brush_colour = [&](int row) {
        LOGBRUSH logical = {};
        const LRESULT brush = SendMessageA(dialog, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                                           reinterpret_cast<LPARAM>(control(dialog, row)));
        GetObjectA(reinterpret_cast<HBRUSH>(brush), sizeof logical, &logical);
        return logical.lbColor;
    };
    CHECK_EQ(brush_colour(Link), COLORREF{rgb(255, 208, 64)});
    CHECK_EQ(brush_colour(Partly), COLORREF{rgb(0, 64, 48)});
    DeleteDC(dc);

    // Only the link answers the pointer, so a click on it reaches it through the panel.
    auto hit = [&](int row) { return SendMessageA(control(dialog, row), WM_NCHITTEST, 0, 0); };
    // The panel is transparent to hit tests, so WindowFromPoint at the link's middle finds the
    // link and not the panel.
    CHECK_EQ(hit(Panel), LRESULT{HTTRANSPARENT});
    CHECK_EQ(hit(Link), LRESULT{HTCLIENT});
    RECT link;
    GetWindowRect(control(dialog, Link), &link);
    const POINT middle = {(link.left + link.right) / 2, (link.top + link.bottom) / 2};
    CHECK_EQ(WindowFromPoint(middle), control(dialog, Link));
    // There the pointer is a hand (the system's, as this program carries none of its own).
    SetCursor(LoadCursorA(nullptr, IDC_ARROW));
    CHECK_EQ(SendMessageA(dialog, WM_SETCURSOR, reinterpret_cast<WPARAM>(control(dialog, Link)),
                          MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)),
             LRESULT{TRUE});
    CHECK_EQ(GetCursor(), LoadCursorA(nullptr, IDC_HAND));
    g_layer->close(form);
}

// --- The screensaver form's events

struct SaverRecorder final : ScreensaverEvents {
    std::vector<std::string> seen;
    void key_down(int key_code) override { seen.push_back("key " + std::to_string(key_code)); }
    void mouse_down() override { seen.push_back("down"); }
    void mouse_move(float x, float y) override {
        seen.push_back("move " + std::to_string(static_cast<int>(x)) + " " +
                       std::to_string(static_cast<int>(y)));
    }
    void click() override { seen.push_back("click"); }
    void activated() override { seen.push_back("activated"); }
    void preview_time_limit() override { seen.push_back("time"); }
    void closed() override { seen.push_back("closed"); }
};

// The layer keeps its listener for good, so every case listens through this one.
SaverRecorder g_saver_events;

void saver_messages_become_events() {
    Win32WindowLayer& layer = *g_layer;
    SaverRecorder& events = g_saver_events;
    layer.listen(events);
    // The layer's own window; the messages below are sent to it directly.
    HWND saver = reinterpret_cast<HWND>(static_cast<INT_PTR>(layer.window_handle()));
    struct Case {
        UINT message;
        WPARAM wparam;
        LPARAM lparam;
        const char* event;  // null: none
    };
    // Key codes come from wParam and pointer positions from lParam's low and high words. A button
    // release counts as a click only after a press, for either button. WM_TIMER with id 2 is the
    // preview time limit.
    const Case cases[] = {
        {WM_KEYDOWN, VK_SHIFT, 0, "key 16"},
        {WM_SYSKEYDOWN, VK_MENU, 0, "key 18"},
        {WM_KEYDOWN, VK_SPACE, 0, "key 32"},
        {WM_MOUSEMOVE, 0, MAKELPARAM(12, 34), "move 12 34"},
        {WM_LBUTTONUP, 0, 0, nullptr},  // no press before it: not a click
        {WM_RBUTTONDOWN, MK_RBUTTON, 0, "down"},
        {WM_RBUTTONUP, 0, 0, "click"},
        {WM_LBUTTONDOWN, MK_LBUTTON, 0, "down"},
        {WM_LBUTTONUP, 0, 0, "click"},
        {WM_CLOSE, 0, 0, "closed"},
        {WM_TIMER, 2, 0, "time"},
    };
    for (const Case& c : cases) {
        // Each message is checked alone, for exactly the event it should raise.
        events.seen.clear();
        SendMessageA(saver, c.message, c.wparam, c.lparam);
        CHECK_EQ(events.seen,
                 c.event ? std::vector<std::string>{c.event} : std::vector<std::string>{});
    }
    CHECK(IsWindow(saver));  // closing is the program's decision

    // The timer itself, through yield().
    events.seen.clear();
    // A 50 ms timer is waited on through yield for up to two seconds; KillTimer then stops it, so
    // later cases see no further time events.
    layer.start_preview_timer(50);
    const DWORD until = GetTickCount() + 2000;
    while (events.seen.empty() && GetTickCount() < until) layer.yield();
    CHECK_EQ(events.seen, std::vector<std::string>{"time"});
    KillTimer(saver, 2);
}

void activated_only_when_back_from_a_dialog() {
    Win32WindowLayer& layer = *g_layer;
    SaverRecorder& events = g_saver_events;
    events.seen.clear();
    layer.listen(events);
    // Shown full screen and maximized; being shown raises no activation event.
    layer.show_full_screen();
    layer.yield();
    CHECK(layer.is_visible());
    CHECK(layer.is_maximized());
    auto activations = [&] {
        long count = 0;
        for (const std::string& event : events.seen) count += event == "activated";
        return count;
    };
    CHECK_EQ(activations(), 0L);  // being shown is not a re-activation

    Recorder dialog_events;
    Form form(kTestForm, dialog_events);
    layer.show_modeless(form);
    // While the dialog is in front, the dialog gets the activation and the saver gets none.
    layer.yield();
    CHECK(dialog_events.activations >= 1);
    CHECK_EQ(activations(), 0L);
    layer.hide(form);
    layer.yield();
    // Hiding the dialog gives activation back to the saver window, which raises one event.
    CHECK_EQ(activations(), 1L);
    CHECK_EQ(GetActiveWindow(),
             reinterpret_cast<HWND>(static_cast<INT_PTR>(layer.window_handle())));

    // Closed instead of hidden: the same.
    layer.show_modeless(form);
    layer.yield();
    layer.close(form);
    layer.yield();
    CHECK_EQ(activations(), 2L);
    // Leaves the saver window hidden, as the case found it.
    ShowWindow(reinterpret_cast<HWND>(static_cast<INT_PTR>(layer.window_handle())), SW_HIDE);
}

// Full screen, what was drawn reaches the window through yield(), and a repaint (after a
// dialog has covered the window) shows the whole surface, not only what changed since.
void the_surface_reaches_the_screen() {
    Win32WindowLayer& layer = *g_layer;
    HWND saver = reinterpret_cast<HWND>(static_cast<INT_PTR>(layer.window_handle()));
    layer.show_full_screen();
    layer.yield();
    // The next yield after a pause sends what changed on the surface to the window, so the pixel
    // can be read back from the window's DC.
    Image& surface = layer.surface();
    surface.set_pixel(7, 8, rgb(4, 5, 6));
    Sleep(50);  // more than a display refresh
    layer.yield();
    HDC dc = GetDC(saver);
    CHECK_EQ(GetPixel(dc, 7, 8), COLORREF{rgb(4, 5, 6)});

    surface.set_pixel(5, 6, rgb(1, 2, 3));
    surface.take_changed();  // as if shown already: only a repaint brings it now
    // Invalidating and updating forces a paint now, and that paint must draw the whole surface,
    // pixel (5, 6) included.
    InvalidateRect(saver, nullptr, FALSE);
    UpdateWindow(saver);
    CHECK_EQ(GetPixel(dc, 5, 6), COLORREF{rgb(1, 2, 3)});
    ReleaseDC(saver, dc);
    ShowWindow(saver, SW_HIDE);
}

// A named case; run reports its failures only through g_failures_in_case.
struct NamedCase {
    const char* name;
    void (*run)();
};

// Cases run in this order against the one shared layer, so state carries over: the hidden-form
// case puts the surface back to screen size, and the saver listener stays set once the first saver
// case sets it.
const NamedCase kCases[] = {
    {"command line after the program's name", command_line_after_program_name},
    {"folder of a path", folder_of_a_path},
    {"messages asked for at most once an interval", messages_asked_for_at_most_once_an_interval},
    {"twips become pixels", twips_become_pixels},
    {"layout from the table", layout_from_the_table},
    {"files are replaced whole", files_are_replaced_whole},
    {"only normal files exist", only_normal_files_exist},
    {"folders of the program", folders_of_the_program},
    {"clock and process", clock_and_process},
    {"registry reads", registry_reads},
    {"programs that cannot start", programs_that_cannot_start},
    {"other windows by handle", other_windows_by_handle},
    {"the hidden form fits the preview", the_hidden_form_fits_the_preview},
    {"dialog frame and controls", dialog_frame_and_controls},
    {"a new resolution lays the dialog out again", a_new_resolution_lays_the_dialog_out_again},
    {"dialog values both ways", dialog_values_both_ways},
    {"check boxes show three states", check_boxes_show_three_states},
    {"dialog reports clicks and closing", dialog_reports_clicks_and_closing},
    {"label colours", label_colours},
    {"a link on a panel", a_link_on_a_panel},
    {"saver messages become events", saver_messages_become_events},
    {"the surface reaches the screen", the_surface_reaches_the_screen},
    {"activated only when back from a dialog", activated_only_when_back_from_a_dialog},
};

}  // namespace

// Runs every case, printing ok or FAIL with its name, then the totals; the exit status is 1 when
// any case failed.
int main() {
    // Made before any case, so it holds the single-instance mutex before clock_and_process makes a
    // second layer.
    Win32WindowLayer layer(GetModuleHandleA(nullptr), "");
    g_layer = &layer;
    int passed = 0, failed = 0;
    for (const NamedCase& c : kCases) {
        g_failures_in_case = 0;
        c.run();
        std::printf("%s %s\n", g_failures_in_case ? "FAIL" : "ok  ", c.name);
        (g_failures_in_case ? failed : passed) += 1;
    }
    std::printf("%d passed, %d failed\n", passed, failed);
    std::fflush(stdout);
    return failed ? 1 : 0;
}
