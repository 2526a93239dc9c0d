#include "frontends/win32/dialog_window.h"

#include <algorithm>
#include <string>

#include "frontends/win32/caption_fit.h"
#include "frontends/win32/message_data.h"
#include "frontends/win32/owned_window.h"
#include "port/dialog_layout.h"

namespace corvane::win32 {

namespace {
constexpr char kDialogClass[] = "CorvaneVuziDialog";
constexpr int kFirstControlId = 1000;       // clear of IDOK and IDCANCEL
constexpr WORD kHandPointerResource = 101;  // the link label's pointer, in assets/version.rc
constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU;
constexpr DWORD kExStyle = WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT;
// The resolutions a monitor can have, from 50 % to 500 %: a report of any other is made up.
constexpr int kLowestDpi = 48, kHighestDpi = 480;

// A suggested side is taken when it lies within half and twice the one worked out.
bool about(LONG suggested, LONG worked_out) {
    return suggested >= worked_out / 2 && suggested <= worked_out * 2;
}

// The window's size for the form's inner area at a resolution.
SIZE frame_size(const FormDesign& design, int dpi_x, int dpi_y) {
    RECT frame = {0, 0, twips_to_pixels(design.client_width_twips, dpi_x),
                  twips_to_pixels(design.client_height_twips, dpi_y)};
    AdjustWindowRectEx(&frame, kStyle, FALSE, kExStyle);
    return {frame.right - frame.left, frame.bottom - frame.top};
}

// How each kind of row is made; null for kinds that get no window of their own.
// Check boxes are drawn by the form's values, not by themselves, so that a grey one can
// show; options show the form's values too, which their own checking agrees with, since
// their groups are the table's (by container).
const char* native_class(ControlKind kind) {
    switch (kind) {
        case ControlKind::PushButton:
        case ControlKind::Frame:
        case ControlKind::OptionButton:
        case ControlKind::CheckBox:
            return "BUTTON";
        case ControlKind::Label:
            return "STATIC";
        case ControlKind::HScrollBar:
            return "SCROLLBAR";
        case ControlKind::Picture:
        case ControlKind::WebBrowser:
            break;
    }
    return nullptr;
}

DWORD native_style(const FormDesign& design, int row) {
    const ControlDesign& c = design.controls[row];
    switch (c.kind) {
        case ControlKind::PushButton:
            return WS_TABSTOP | (row == design.default_button ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
        case ControlKind::Frame:
            return BS_GROUPBOX;
        case ControlKind::OptionButton:
            // Automatic, so that the arrow keys select as they move within the group; the
            // group is the row's container (keyboard_order), and its tab stop is set by
            // the form's values (option_tab_stops).
            return BS_AUTORADIOBUTTON;
        case ControlKind::CheckBox:
            return WS_TABSTOP | BS_3STATE;
        case ControlKind::Label: {
            // Only a link answers the pointer; other labels let it through to what lies
            // beneath, as text painted on its panel does (the link lies under one).
            const DWORD alignment = c.centred ? SS_CENTER : SS_LEFT;
            return c.hand_pointer ? SS_NOTIFY | alignment : alignment;
        }
        case ControlKind::HScrollBar:
            return WS_TABSTOP | SBS_HORZ;
        case ControlKind::Picture:
        case ControlKind::WebBrowser:
            break;
    }
    return 0;
}

WPARAM check_state(int value) {
    return value == 1 ? BST_CHECKED : value == 2 ? BST_INDETERMINATE : BST_UNCHECKED;
}

std::string window_text(HWND window) {
    std::string text(static_cast<std::size_t>(GetWindowTextLengthA(window)) + 1, '\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextA(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

void set_text_if_changed(HWND window, const std::string& text) {
    if (window_text(window) != text) SetWindowTextA(window, text.c_str());
}

bool options_of_one_container(const ControlDesign& a, const ControlDesign& b) {
    return a.kind == ControlKind::OptionButton && b.kind == ControlKind::OptionButton &&
           a.container == b.container;
}

// The order the dialog keys walk: tab order, except that the options of a container follow
// one another, in their tab order, where the first of them comes. So each frame's options
// are one group for the arrow keys and one place for Tab, wherever the table's tab indexes
// put them. shown: the rows that get a window, in tab order.
std::vector<int> keyboard_order(const FormDesign& design, const std::vector<int>& shown) {
    std::vector<int> order;
    order.reserve(shown.size());
    for (int row : shown) {
        const ControlDesign& c = design.controls[row];
        const bool placed = std::any_of(order.begin(), order.end(), [&](int other) {
            return options_of_one_container(design.controls[other], c);
        });
        if (placed) continue;
        order.push_back(row);
        if (c.kind != ControlKind::OptionButton) continue;
        for (int other : shown)
            if (other != row && options_of_one_container(design.controls[other], c))
                order.push_back(other);
    }
    return order;
}
}  // namespace

DialogWindow::DialogWindow(HINSTANCE instance, Form& form) : instance_(instance), form_(form) {
    WNDCLASSEXA wc = {};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = owned_window_proc<DialogWindow>;
    wc.cbWndExtra = DLGWINDOWEXTRA;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.lpszClassName = kDialogClass;
    RegisterClassExA(&wc);  // fails harmlessly when another dialog registered it already
}

DialogWindow::~DialogWindow() {
    destroy();
}

bool DialogWindow::create(HWND owner) {
    if (window_) return true;
    HDC screen = GetDC(nullptr);
    dpi_x_ = GetDeviceCaps(screen, LOGPIXELSX);
    dpi_y_ = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);

    const SIZE frame = frame_size(form_.design(), dpi_x_, dpi_y_);
    const int width = frame.cx, height = frame.cy;
    const int left = (GetSystemMetrics(SM_CXSCREEN) - width) / 2;
    const int top = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
    // The owner keeps the dialog out of the taskbar and above the screensaver.
    CreateWindowExA(kExStyle, kDialogClass, form_.caption().c_str(), kStyle, left, top, width,
                    height, owner, nullptr, instance_, this);
    if (!window_) return false;
    create_controls();
    form_.attach(this);
    for (std::size_t row = 0; row < controls_.size(); ++row) value_changed(static_cast<int>(row));
    return true;
}

void DialogWindow::create_controls() {
    const FormDesign& design = form_.design();
    controls_.assign(design.controls.size(), nullptr);
    std::vector<int> shown;
    for (int row : tab_order(design))
        if (!never_shown(design, row) && native_class(design.controls[row].kind))
            shown.push_back(row);
    shown = keyboard_order(design, shown);

    // Created in the order the dialog keys walk.
    for (std::size_t position = 0; position < shown.size(); ++position) {
        const int row = shown[position];
        const ControlDesign& c = design.controls[row];
        DWORD style = WS_CHILD | WS_VISIBLE | native_style(design, row);
        if (starts_group(design, shown, position)) style |= WS_GROUP;
        const PixelBox box = control_box(design, row, dpi_x_, dpi_y_);
        HWND control =
            CreateWindowExA(0, native_class(c.kind), form_.text(row).c_str(), style, box.left,
                            box.top, box.width, box.height, window_,
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(kFirstControlId + row)),
                            instance_, nullptr);
        if (!control) continue;
        if (c.kind == ControlKind::HScrollBar) {
            SCROLLINFO info = {};
            info.cbSize = sizeof info;
            info.fMask = SIF_RANGE | SIF_PAGE;
            info.nMin = c.minimum;
            info.nMax = c.maximum;
            SetScrollInfo(control, SB_CTL, &info, FALSE);
        }
        controls_[row] = control;
    }
    refresh_fonts();
}

void DialogWindow::show() {
    if (!window_) return;
    // Over the full-screen screensaver, which is topmost, the dialog must be topmost too.
    HWND owner = GetWindow(window_, GW_OWNER);
    const bool over_topmost =
        owner && IsWindowVisible(owner) && (GetWindowLongA(owner, GWL_EXSTYLE) & WS_EX_TOPMOST);
    SetWindowPos(window_, over_topmost ? HWND_TOPMOST : HWND_TOP, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
    // Painted whole here, controls included, rather than as the loop that runs next hands
    // out its paint messages: until then what lies beneath (the growing pattern) would
    // show through the opened dialog.
    RedrawWindow(window_, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    SetForegroundWindow(window_);
}

void DialogWindow::hide() {
    if (!window_) return;
    end_tracking();
    ShowWindow(window_, SW_HIDE);
}

void DialogWindow::destroy() {
    if (!window_) return;
    end_tracking();
    DestroyWindow(window_);
}

// A control of the dialog that holds the mouse (a scroll bar follows it from a button-down
// until the button comes up) lets it go: its tracking ends with the dialog.
void DialogWindow::end_tracking() {
    HWND captured = GetCapture();
    if (captured && (captured == window_ || IsChild(window_, captured))) ReleaseCapture();
}

bool DialogWindow::is_showing() const {
    return window_ && IsWindowVisible(window_);
}

// The control lies where its row puts it, which for the information screen is below the
// client area, and it is made on the first page only: most showings never open one.
bool DialogWindow::open_page(const std::string& path) {
    if (!window_) return false;
    const FormDesign& design = form_.design();
    for (int row = 0; row < static_cast<int>(design.controls.size()); ++row) {
        if (design.controls[row].kind != ControlKind::WebBrowser) continue;
        const PixelBox box = control_box(design, row, dpi_x_, dpi_y_);
        const RECT place = {box.left, box.top, box.left + box.width, box.top + box.height};
        return browser_.create(window_, place) && browser_.navigate(path);
    }
    return false;
}

void DialogWindow::value_changed(int control) {
    if (control < 0 || static_cast<std::size_t>(control) >= controls_.size() || !controls_[control])
        return;
    HWND native = controls_[control];
    const int value = form_.value(control);
    switch (form_.design().controls[control].kind) {
        case ControlKind::OptionButton:
            SendMessageA(native, BM_SETCHECK, value ? BST_CHECKED : BST_UNCHECKED, 0);
            option_tab_stops(form_.design().controls[control].container);
            break;
        case ControlKind::CheckBox:
            SendMessageA(native, BM_SETCHECK, check_state(value), 0);
            break;
        case ControlKind::HScrollBar: {
            SCROLLINFO info = {};
            info.cbSize = sizeof info;
            info.fMask = SIF_POS;
            info.nPos = value;
            SetScrollInfo(native, SB_CTL, &info, TRUE);
            break;
        }
        default:
            break;
    }
}

// Tab comes to a group of options at its selected one, or at its first when none that
// shows is selected (a choice only the settings file makes).
void DialogWindow::option_tab_stops(int container) {
    const FormDesign& design = form_.design();
    int stop = -1;
    for (int row : tab_order(design)) {
        const ControlDesign& c = design.controls[row];
        if (!controls_[row] || c.kind != ControlKind::OptionButton || c.container != container)
            continue;
        if (stop < 0 || form_.is_selected(row)) stop = row;
        if (form_.is_selected(row)) break;
    }
    for (std::size_t row = 0; row < controls_.size(); ++row) {
        const ControlDesign& c = design.controls[row];
        if (!controls_[row] || c.kind != ControlKind::OptionButton || c.container != container)
            continue;
        const LONG style = GetWindowLongA(controls_[row], GWL_STYLE);
        const LONG wanted =
            static_cast<int>(row) == stop ? style | WS_TABSTOP : style & ~WS_TABSTOP;
        if (wanted != style) SetWindowLongA(controls_[row], GWL_STYLE, wanted);
    }
}

void DialogWindow::appearance_changed() {
    if (!window_) return;
    set_text_if_changed(window_, form_.caption());
    for (std::size_t row = 0; row < controls_.size(); ++row)
        if (controls_[row]) set_text_if_changed(controls_[row], form_.text(static_cast<int>(row)));
    refresh_fonts();
    InvalidateRect(window_, nullptr, TRUE);
}

// The layouts were made for the classic dialog font. Where the system draws it with a
// wider face, the fonts step down a pixel at a time until every caption fits its box.
void DialogWindow::refresh_fonts() {
    look_.set_step_down(0);
    give_fonts();
    while (!captions_fit() && look_.can_step_down(dpi_y_)) {
        look_.set_step_down(look_.step_down() + 1);
        give_fonts();
    }
}

void DialogWindow::give_fonts() {
    const std::vector<HFONT> old_fonts = look_.take_fonts();
    for (std::size_t row = 0; row < controls_.size(); ++row) {
        if (!controls_[row]) continue;
        HFONT font = look_.control_font(form_, static_cast<int>(row), dpi_y_);
        SendMessageA(controls_[row], WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    }
    DialogLook::delete_fonts(old_fonts);
}

bool DialogWindow::captions_fit() {
    HDC dc = GetDC(window_);
    if (!dc) return true;
    HGDIOBJ original = GetCurrentObject(dc, OBJ_FONT);
    bool fit = true;
    for (std::size_t row = 0; fit && row < controls_.size(); ++row) {
        if (!controls_[row]) continue;
        const int r = static_cast<int>(row);
        SelectObject(dc, look_.control_font(form_, r, dpi_y_));
        fit = caption_fits(dc, form_.design().controls[row], form_.text(r),
                           control_box(form_.design(), r, dpi_x_, dpi_y_));
    }
    SelectObject(dc, original);
    ReleaseDC(window_, dc);
    return fit;
}

void DialogWindow::lay_out_controls() {
    for (std::size_t row = 0; row < controls_.size(); ++row) {
        if (!controls_[row]) continue;
        const PixelBox box = control_box(form_.design(), static_cast<int>(row), dpi_x_, dpi_y_);
        SetWindowPos(controls_[row], nullptr, box.left, box.top, box.width, box.height,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }
    refresh_fonts();
}

// Moved to a monitor of another resolution, the dialog takes the place the system suggests
// and lays itself out again from its twips. The system sends the suggestion from the
// dialog's own thread, which InSendMessageEx cannot tell from a message posted by any
// program with any numbers: so it is read only where all of it can be read and its size
// is about the one the new resolution gives; otherwise the dialog keeps its centre and
// takes that size.
void DialogWindow::resolution_changed(WPARAM dpis, LPARAM suggestion) {
    const int dpi_x = LOWORD(dpis), dpi_y = HIWORD(dpis);
    if (dpi_x < kLowestDpi || dpi_x > kHighestDpi || dpi_y < kLowestDpi || dpi_y > kHighestDpi)
        return;
    dpi_x_ = dpi_x;
    dpi_y_ = dpi_y;
    const SIZE frame = frame_size(form_.design(), dpi_x_, dpi_y_);
    RECT place;
    const auto* suggested = reinterpret_cast<const RECT*>(suggestion);
    if (suggested && readable(suggested, sizeof *suggested) &&
        about(suggested->right - suggested->left, frame.cx) &&
        about(suggested->bottom - suggested->top, frame.cy)) {
        place = *suggested;
    } else {
        RECT now;
        GetWindowRect(window_, &now);
        place.left = (now.left + now.right - frame.cx) / 2;
        place.top = (now.top + now.bottom - frame.cy) / 2;
        place.right = place.left + frame.cx;
        place.bottom = place.top + frame.cy;
    }
    SetWindowPos(window_, nullptr, place.left, place.top, place.right - place.left,
                 place.bottom - place.top, SWP_NOZORDER | SWP_NOACTIVATE);
    lay_out_controls();
    InvalidateRect(window_, nullptr, TRUE);
}

LRESULT DialogWindow::handle(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
        case WM_NCCREATE:
            window_ = window;
            break;
        case WM_COMMAND:
            command(LOWORD(wparam), HIWORD(wparam));
            return 0;
        case WM_HSCROLL:
            if (lparam) scroll(reinterpret_cast<HWND>(lparam), LOWORD(wparam));
            return 0;
        case DM_GETDEFID: {
            const int row = form_.design().default_button;
            return row >= 0 ? MAKELRESULT(kFirstControlId + row, DC_HASDEFID) : 0;
        }
        case WM_ACTIVATE:
            if (LOWORD(wparam) == WA_INACTIVE) {
                HWND focus = GetFocus();
                if (focus && IsChild(window, focus)) last_focus_ = focus;
            } else {
                if (last_focus_ && IsWindow(last_focus_) && IsChild(window, last_focus_))
                    SetFocus(last_focus_);
                else
                    focus_first_control();
                form_.events().activated();
            }
            return 0;
        case WM_CLOSE:
            form_.events().closed_by_user();
            return 0;
        case kPopUpSystemMenu:
            // The user opens the window's menu with Alt+Space or its icon, which come as
            // WM_SYSCOMMAND; this message is the taskbar's, which has no button for a
            // dialog of ours. Posted by another program, it would start a menu loop that
            // Wine does not always leave.
            return 0;
        case WM_DPICHANGED:
            resolution_changed(wparam, lparam);
            return 0;
        case WM_ERASEBKGND:
            erase(reinterpret_cast<HDC>(wparam));
            return 1;
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLORBTN:
            if (HBRUSH brush =
                    control_colors(reinterpret_cast<HDC>(wparam), reinterpret_cast<HWND>(lparam),
                                   message == WM_CTLCOLORBTN))
                return reinterpret_cast<LRESULT>(brush);
            break;
        case WM_SETCURSOR: {
            const int row = row_of(reinterpret_cast<HWND>(wparam));
            if (row >= 0 && form_.design().controls[row].hand_pointer) {
                HCURSOR hand = LoadCursorA(instance_, MAKEINTRESOURCEA(kHandPointerResource));
                SetCursor(hand ? hand : LoadCursorA(nullptr, IDC_HAND));
                return TRUE;
            }
            break;
        }
        case WM_NCDESTROY:
            window_ = nullptr;
            controls_.clear();
            last_focus_ = nullptr;
            browser_.forget();
            form_.attach(nullptr);
            look_.release();
            break;
        default:
            break;
    }
    return DefWindowProcA(window, message, wparam, lparam);
}

void DialogWindow::command(int id, int code) {
    const FormDesign& design = form_.design();
    const int rows = static_cast<int>(design.controls.size());
    // Enter and Esc, as the dialog keys report them. Without a default button, Enter on a
    // focused push button presses it, as Space does.
    if (id == IDOK && design.default_button < 0) {
        const int focused = row_of(GetFocus());
        if (focused >= 0 && design.controls[focused].kind == ControlKind::PushButton)
            form_.events().button_clicked(focused);
        return;
    }
    // Esc without a cancel button closes the dialog as its frame's close does.
    if (id == IDCANCEL && design.cancel_button < 0) {
        form_.events().closed_by_user();
        return;
    }
    if (id == IDOK || id == IDCANCEL) {
        const int row = id == IDOK ? design.default_button : design.cancel_button;
        if (row >= 0 && row < rows) form_.events().button_clicked(row);
        return;
    }
    const int row = id - kFirstControlId;
    if (row < 0 || row >= rows || code != BN_CLICKED) return;  // STN_CLICKED is the same code
    switch (design.controls[row].kind) {
        case ControlKind::PushButton:
        case ControlKind::Label:
            form_.events().button_clicked(row);
            break;
        case ControlKind::OptionButton:
            form_.select(row);
            form_.events().value_changed_by_user(row);
            break;
        case ControlKind::CheckBox:
            form_.set_value(row, form_.value(row) == 1 ? 0 : 1);
            form_.events().value_changed_by_user(row);
            break;
        default:
            break;
    }
}

void DialogWindow::scroll(HWND bar, int request) {
    const int row = row_of(bar);
    if (row < 0) return;
    const ControlDesign& c = form_.design().controls[row];
    int value = form_.value(row);
    switch (request) {
        case SB_LINELEFT:
            value -= c.small_step;
            break;
        case SB_LINERIGHT:
            value += c.small_step;
            break;
        case SB_PAGELEFT:
            value -= c.large_step;
            break;
        case SB_PAGERIGHT:
            value += c.large_step;
            break;
        case SB_LEFT:
            value = c.minimum;
            break;
        case SB_RIGHT:
            value = c.maximum;
            break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: {
            SCROLLINFO info = {};
            info.cbSize = sizeof info;
            info.fMask = SIF_TRACKPOS;
            if (GetScrollInfo(bar, SB_CTL, &info)) value = info.nTrackPos;
            break;
        }
        default:
            return;
    }
    value = std::clamp(value, c.minimum, c.maximum);
    if (value != form_.value(row) && form_.set_value(row, value))
        form_.events().value_changed_by_user(row);
}

HBRUSH DialogWindow::control_colors(HDC dc, HWND control, bool push_button) {
    const int row = row_of(control);
    if (row < 0) return nullptr;
    const int container = form_.design().controls[row].container;
    // A push button paints its own face; what it asks for is the ground around it.
    if (push_button)
        return look_.brush(container >= 0 ? look_.back_color(form_, container)
                                          : look_.window_color(form_));
    const COLORREF back = look_.back_color(form_, row);
    SetTextColor(dc, look_.text_color(form_, row));
    if (look_.is_transparent(form_, row)) {
        SetBkMode(dc, TRANSPARENT);
    } else {
        SetBkMode(dc, OPAQUE);
        SetBkColor(dc, back);
    }
    return look_.brush(back);
}

// The window's background, then every frame's inside in its own background, outer frames
// first: frames are panels that the controls in them stand on.
void DialogWindow::erase(HDC dc) {
    RECT client;
    GetClientRect(window_, &client);
    FillRect(dc, &client, look_.brush(look_.window_color(form_)));
    const auto& controls = form_.design().controls;
    auto depth = [&](int row) {
        int d = 0;
        const int rows = static_cast<int>(controls.size());
        for (int c = controls[row].container; c >= 0 && c < rows && d <= rows;
             c = controls[c].container)
            ++d;
        return d;
    };
    std::vector<int> frames;
    for (std::size_t row = 0; row < controls_.size(); ++row)
        if (controls_[row] && controls[row].kind == ControlKind::Frame)
            frames.push_back(static_cast<int>(row));
    std::stable_sort(frames.begin(), frames.end(),
                     [&](int a, int b) { return depth(a) < depth(b); });
    for (int row : frames) {
        if (look_.is_transparent(form_, row)) continue;
        RECT inside;
        GetWindowRect(controls_[row], &inside);
        MapWindowPoints(nullptr, window_, reinterpret_cast<POINT*>(&inside), 2);
        FillRect(dc, &inside, look_.brush(look_.back_color(form_, row)));
    }
}

int DialogWindow::row_of(HWND control) const {
    if (!control) return -1;
    const int row = GetDlgCtrlID(control) - kFirstControlId;
    if (row < 0 || static_cast<std::size_t>(row) >= controls_.size() || controls_[row] != control)
        return -1;
    return row;
}

void DialogWindow::focus_first_control() {
    HWND first = GetNextDlgTabItem(window_, nullptr, FALSE);
    SetFocus(first ? first : window_);
}

}  // namespace corvane::win32
