// The generic dialog builder, driven through its native controls: the frame, places and
// tab order, a change of resolution, values both ways, clicks and closing, colours, and a
// link laid on a panel.

#include <cstdlib>
#include <string>
#include <vector>

#include "port/dialog_layout.h"
#include "port/test_forms.h"
#include "settings/form2_design.h"
#include "win32/layer_fixture.h"

namespace corvane::win32 {
namespace {

using namespace test_forms;

// A form shown modeless over the screensaver form for each case, closed after it.
class DialogTest : public LayerTest {
protected:
    explicit DialogTest(const FormDesign& design = kForm) : form_(design, events_) {}
    void SetUp() override {
        dialogs_.show_modeless(form_);
        pump();
        ASSERT_NE(dialog(), nullptr);
    }
    void TearDown() override { dialogs_.close(form_); }

    HWND dialog() const { return FindWindowA("CorvaneVuziDialog", "Layer test dialog"); }
    HWND control(int row) const { return GetDlgItem(dialog(), 1000 + row); }
    LRESULT checked(int row) const { return SendMessageA(control(row), BM_GETCHECK, 0, 0); }
    // The control's rectangle in the dialog's client area.
    RECT placed(int row) const {
        RECT r;
        GetWindowRect(control(row), &r);
        MapWindowPoints(nullptr, dialog(), reinterpret_cast<POINT*>(&r), 2);
        return r;
    }
    LONG weight_of(int row) const {
        LOGFONTA font = {};
        GetObjectA(reinterpret_cast<HFONT>(SendMessageA(control(row), WM_GETFONT, 0, 0)),
                   sizeof font, &font);
        return font.lfWeight;
    }

    FormRecorder events_;
    Form form_;
};

// Asks the dialog how it colours a static control, as the system asks before drawing it.
class ControlColours {
public:
    explicit ControlColours(HWND dialog) : dialog_(dialog) {}
    ~ControlColours() { DeleteDC(dc_); }
    ControlColours(const ControlColours&) = delete;
    ControlColours& operator=(const ControlColours&) = delete;

    COLORREF brush(HWND control) {
        const LRESULT brush =
            SendMessageA(dialog_, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc_),
                         reinterpret_cast<LPARAM>(control));
        LOGBRUSH logical = {};
        GetObjectA(reinterpret_cast<HBRUSH>(brush), sizeof logical, &logical);
        return logical.lbColor;
    }
    HDC dc() const { return dc_; }

private:
    HWND dialog_;
    HDC dc_ = CreateCompatibleDC(nullptr);
};

TEST_F(DialogTest, FrameAndControls) {
    EXPECT_TRUE(dialogs_.is_showing(form_));
    EXPECT_EQ(GetWindow(dialog(), GW_OWNER), saver());
    const LONG style = GetWindowLongA(dialog(), GWL_STYLE);
    EXPECT_EQ(style & WS_CAPTION, WS_CAPTION);
    EXPECT_TRUE(style & WS_SYSMENU);
    EXPECT_FALSE(style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME));
    EXPECT_TRUE(GetWindowLongA(dialog(), GWL_EXSTYLE) & WS_EX_DLGMODALFRAME);

    HDC screen = GetDC(nullptr);
    const int dpi_x = GetDeviceCaps(screen, LOGPIXELSX), dpi_y = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    RECT client, frame;
    GetClientRect(dialog(), &client);
    GetWindowRect(dialog(), &frame);
    EXPECT_EQ(client.right, twips_to_pixels(4224, dpi_x));
    EXPECT_EQ(client.bottom, twips_to_pixels(3000, dpi_y));
    const int centre_x = (frame.left + frame.right) / 2, centre_y = (frame.top + frame.bottom) / 2;
    EXPECT_LE(std::abs(centre_x - GetSystemMetrics(SM_CXSCREEN) / 2), 1);
    EXPECT_LE(std::abs(centre_y - GetSystemMetrics(SM_CYSCREEN) / 2), 1);

    // Hidden rows, and rows inside hidden frames, get no window at all.
    EXPECT_EQ(control(FrameB), nullptr);
    EXPECT_EQ(control(CheckB), nullptr);
    const RECT option = placed(OptionA2);
    const PixelBox box = control_box(kForm, OptionA2, dpi_x, dpi_y);
    EXPECT_EQ(option.left, box.left);
    EXPECT_EQ(option.top, box.top);
    EXPECT_EQ(option.right - option.left, box.width);

    // Tab order is the table's.
    EXPECT_EQ(GetNextDlgTabItem(dialog(), nullptr, FALSE), control(Button));
    dialogs_.close(form_);
    EXPECT_FALSE(dialogs_.is_showing(form_));
    EXPECT_EQ(dialog(), nullptr);
}

// A dialog is painted whole, controls included, by the time it shows: nothing of it
// waits for the message loop, while what lies beneath would show through.
TEST_F(DialogTest, ShowsOnlyOncePainted) {
    dialogs_.close(form_);
    dialogs_.show_modeless(form_);  // no messages dispatched in between
    ASSERT_TRUE(IsWindowVisible(dialog()));
    EXPECT_FALSE(GetUpdateRect(dialog(), nullptr, FALSE));
    for (int row = 0; row < kRows; ++row) {
        if (!control(row)) continue;
        EXPECT_FALSE(GetUpdateRect(control(row), nullptr, FALSE)) << row;
    }
}

TEST_F(DialogTest, ANewResolutionLaysTheDialogOutAgain) {
    RECT suggested = {10, 20, 10 + 600, 20 + 500};
    SendMessageA(dialog(), WM_DPICHANGED, MAKEWPARAM(192, 192),
                 reinterpret_cast<LPARAM>(&suggested));
    RECT frame;
    GetWindowRect(dialog(), &frame);
    EXPECT_EQ((std::vector{frame.left, frame.top, frame.right, frame.bottom}),
              (std::vector<LONG>{10, 20, 610, 520}));
    const RECT option = placed(OptionA2);
    const PixelBox box = control_box(kForm, OptionA2, 192, 192);
    EXPECT_EQ(option.left, box.left);
    EXPECT_EQ(option.top, box.top);
    EXPECT_EQ(option.bottom - option.top, box.height);
    LOGFONTA font = {};
    GetObjectA(reinterpret_cast<HFONT>(SendMessageA(control(OptionA2), WM_GETFONT, 0, 0)),
               sizeof font, &font);
    EXPECT_EQ(font.lfHeight, LONG{-21});  // 8 points at 192 pixels per inch
}

// A resolution report any program can post, or a suggestion that is no place for the
// dialog: the dialog keeps its centre and takes its size at the new resolution; a
// resolution no monitor has changes nothing.
TEST_F(DialogTest, MadeUpResolutionReportsKeepTheDialogWhole) {
    RECT absurd = {0, 0, 100000, 3};
    const struct {
        const char* name;
        bool posted;
        WPARAM dpis;
        LPARAM suggestion;
        int dpi;  // of the client area after it
    } cases[] = {
        {"posted, pointing nowhere", true, MAKEWPARAM(192, 192), 0x1254, 192},
        {"posted, no suggestion", true, MAKEWPARAM(144, 144), 0, 144},
        {"sent, an absurd suggestion", false, MAKEWPARAM(96, 96), reinterpret_cast<LPARAM>(&absurd),
         96},
        {"posted, no such resolution", true, static_cast<WPARAM>(0xffffffff), 0x1254, 96},
        {"posted, no resolution", true, 0, 0, 96},
    };
    for (const auto& c : cases) {
        RECT before;
        GetWindowRect(dialog(), &before);
        if (c.posted)
            PostMessageA(dialog(), WM_DPICHANGED, c.dpis, c.suggestion);
        else
            SendMessageA(dialog(), WM_DPICHANGED, c.dpis, c.suggestion);
        pump();
        RECT after, client;
        GetWindowRect(dialog(), &after);
        GetClientRect(dialog(), &client);
        EXPECT_EQ(client.right, twips_to_pixels(4224, c.dpi)) << c.name;
        EXPECT_EQ(client.bottom, twips_to_pixels(3000, c.dpi)) << c.name;
        EXPECT_LE(std::abs((after.left + after.right) - (before.left + before.right)), 2) << c.name;
        EXPECT_LE(std::abs((after.top + after.bottom) - (before.top + before.bottom)), 2) << c.name;
        EXPECT_EQ(placed(OptionA2).top, control_box(kForm, OptionA2, c.dpi, c.dpi).top) << c.name;
    }
}

// A control of the dialog that follows the mouse (a scroll bar pressed) lets it go when
// the dialog is hidden or closed, so that its tracking ends with the dialog.
TEST_F(DialogTest, HidingOrClosingEndsAControlsHoldOnTheMouse) {
    SetCapture(control(Scroll));
    dialogs_.hide(form_);
    EXPECT_EQ(GetCapture(), nullptr);
    dialogs_.show_modeless(form_);
    SetCapture(control(Scroll));
    dialogs_.close(form_);
    EXPECT_EQ(GetCapture(), nullptr);
}

// Modal in look: shown, it returns at once, its owner (the screensaver window) taking no
// input until it is hidden or closed; shown again meanwhile, it still goes at one hide.
TEST_F(DialogTest, AModalDialogHoldsItsOwnersInputUntilItGoes) {
    dialogs_.close(form_);
    for (const bool by_close : {false, true}) {
        SCOPED_TRACE(by_close ? "closed" : "hidden");
        ASSERT_TRUE(IsWindowEnabled(saver()));
        dialogs_.show_modal(form_);
        EXPECT_TRUE(dialogs_.is_showing(form_));
        EXPECT_FALSE(IsWindowEnabled(saver()));
        dialogs_.show_modal(form_);
        if (by_close)
            dialogs_.close(form_);
        else
            dialogs_.hide(form_);
        EXPECT_FALSE(dialogs_.is_showing(form_));
        EXPECT_TRUE(IsWindowEnabled(saver()));
    }
}

TEST_F(DialogTest, OptionValuesGoBothWays) {
    EXPECT_EQ(checked(OptionA1), LRESULT{BST_CHECKED});
    EXPECT_EQ(checked(OptionD1), LRESULT{BST_CHECKED});

    // The user's clicks go into the form; an option clears only its own group.
    SendMessageA(control(OptionA2), BM_CLICK, 0, 0);
    EXPECT_EQ(form_.value(OptionA2), 1);
    EXPECT_EQ(form_.value(OptionA1), 0);
    EXPECT_EQ(form_.value(OptionD1), 1);
    EXPECT_EQ(checked(OptionA1), LRESULT{BST_UNCHECKED});
    EXPECT_EQ(checked(OptionA2), LRESULT{BST_CHECKED});

    // The program's changes reach the native controls.
    form_.select(OptionD2);
    EXPECT_EQ(checked(OptionD1), LRESULT{BST_UNCHECKED});
    EXPECT_EQ(checked(OptionD2), LRESULT{BST_CHECKED});
}

TEST_F(DialogTest, TheScrollBarStepsWithinItsRange) {
    HWND bar = control(Scroll);
    struct Step {
        int request;
        int value;
    };
    const Step steps[] = {{SB_LINERIGHT, 51}, {SB_PAGERIGHT, 61}, {SB_LINELEFT, 60},
                          {SB_PAGELEFT, 50},  {SB_LEFT, 0},       {SB_LINELEFT, 0},
                          {SB_RIGHT, 100},    {SB_PAGERIGHT, 100}};
    for (const Step& step : steps) {
        SendMessageA(dialog(), WM_HSCROLL, MAKEWPARAM(step.request, 0),
                     reinterpret_cast<LPARAM>(bar));
        EXPECT_EQ(form_.value(Scroll), step.value) << "request " << step.request;
        EXPECT_EQ(GetScrollPos(bar, SB_CTL), step.value) << "request " << step.request;
    }
    form_.set_value(Scroll, 42);
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), 42);
}

TEST_F(DialogTest, AWindowMadeAgainShowsTheValuesTheFormKept) {
    SendMessageA(control(OptionA2), BM_CLICK, 0, 0);
    form_.set_value(Scroll, 42);
    dialogs_.close(form_);
    dialogs_.show_modeless(form_);
    EXPECT_EQ(checked(OptionA2), LRESULT{BST_CHECKED});
    EXPECT_EQ(GetScrollPos(control(Scroll), SB_CTL), 42);
}

TEST_F(DialogTest, ReportsClicksAndClosing) {
    SendMessageA(control(Button), BM_CLICK, 0, 0);
    SendMessageA(dialog(), WM_COMMAND, MAKEWPARAM(1000 + Link, STN_CLICKED),
                 reinterpret_cast<LPARAM>(control(Link)));
    SendMessageA(dialog(), WM_COMMAND, IDOK, 0);      // Enter: the default button
    SendMessageA(dialog(), WM_COMMAND, IDCANCEL, 0);  // Esc: the cancel row
    EXPECT_EQ(events_.clicked, (std::vector<int>{Button, Link, Button, Link}));
    EXPECT_EQ(LOWORD(SendMessageA(dialog(), DM_GETDEFID, 0, 0)), WORD{1000 + Button});

    // Closing through the frame is reported; the program decides what goes.
    HWND window = dialog();
    SendMessageA(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(events_.closes, 1);
    EXPECT_TRUE(dialogs_.is_showing(form_));
    dialogs_.hide(form_);
    EXPECT_FALSE(dialogs_.is_showing(form_));
    EXPECT_TRUE(IsWindow(window));
    dialogs_.close(form_);
    EXPECT_FALSE(IsWindow(window));
}

TEST_F(DialogTest, LabelColours) {
    form_.set_look(FrameA, {{}, {ColorSource::Fixed, rgb(0, 128, 0)}, false});
    ControlColours colours(dialog());
    // A transparent label shows its frame's colour, in its own text colour.
    EXPECT_EQ(colours.brush(control(Label)), COLORREF{rgb(0, 128, 0)});
    EXPECT_EQ(GetTextColor(colours.dc()), COLORREF{rgb(255, 0, 0)});
    EXPECT_EQ(GetBkMode(colours.dc()), TRANSPARENT);
    // A label with its own background.
    EXPECT_EQ(colours.brush(control(Link)), COLORREF{rgb(1, 2, 3)});
    EXPECT_EQ(GetBkColor(colours.dc()), COLORREF{rgb(1, 2, 3)});
    EXPECT_EQ(GetBkMode(colours.dc()), OPAQUE);
    EXPECT_EQ(GetTextColor(colours.dc()), GetSysColor(COLOR_BTNTEXT));
}

TEST_F(DialogTest, ALabelsLookAndTextChangeAtRunTime) {
    form_.set_look(Link, {{ColorSource::Fixed, rgb(0, 0, 255)}, {ColorSource::Transparent}, true});
    ControlColours colours(dialog());
    colours.brush(control(Link));
    EXPECT_EQ(GetTextColor(colours.dc()), COLORREF{rgb(0, 0, 255)});
    EXPECT_EQ(weight_of(Link), LONG{FW_BOLD});
    form_.set_text(Link, "other");
    char text[32] = {};
    GetWindowTextA(control(Link), text, sizeof text);
    EXPECT_STREQ(text, "other");
}

// One check box shows the three values a check box holds.
inline constexpr ControlDesign kCheckRows[] = {
    check("Check", kNoContainer, "c", {120, 120, 1200, 252}, 0)};
inline constexpr FormDesign kChecks = {.name = "Checks",
                                       .caption = "Layer test dialog",
                                       .client_width_twips = 2000,
                                       .client_height_twips = 1000,
                                       .controls = kCheckRows};

class CheckBoxTest : public DialogTest {
protected:
    CheckBoxTest() : DialogTest(kChecks) {}
};

// Esc on a dialog without a cancel button closes it as its frame's close does.
TEST_F(CheckBoxTest, EscWithoutACancelButtonIsTheFramesClose) {
    SendMessageA(dialog(), WM_COMMAND, IDCANCEL, 0);
    EXPECT_EQ(events_.closes, 1);
    EXPECT_TRUE(events_.clicked.empty());
}

TEST_F(CheckBoxTest, ShowsThreeStates) {
    struct Case {
        int value;
        LRESULT shown;
        int after_click;
    };
    const Case cases[] = {{0, BST_UNCHECKED, 1}, {1, BST_CHECKED, 0}, {2, BST_INDETERMINATE, 1}};
    for (const Case& c : cases) {
        form_.set_value(0, c.value);
        EXPECT_EQ(checked(0), c.shown) << "value " << c.value;
        SendMessageA(control(0), BM_CLICK, 0, 0);
        EXPECT_EQ(form_.value(0), c.after_click) << "value " << c.value;
    }
}

// A link laid on a coloured panel label, as on the information screen: it shows the
// panel's colour around its text and takes the clicks there, through the panel.
class PanelTest : public DialogTest {
protected:
    PanelTest() : DialogTest(panel::kForm) {}
    void SetUp() override {
        form_.set_look(panel::Frame, {{}, {ColorSource::Fixed, rgb(0, 64, 48)}, false});
        DialogTest::SetUp();
    }
};

TEST_F(PanelTest, ALinkShowsThePanelsColour) {
    ControlColours colours(dialog());
    EXPECT_EQ(colours.brush(control(panel::Link)), COLORREF{panel::kPanelColor});
    EXPECT_EQ(colours.brush(control(panel::Partly)), COLORREF{rgb(0, 64, 48)});
}

TEST_F(PanelTest, OnlyTheLinkAnswersThePointer) {
    auto hit = [&](int row) { return SendMessageA(control(row), WM_NCHITTEST, 0, 0); };
    EXPECT_EQ(hit(panel::Panel), LRESULT{HTTRANSPARENT});
    EXPECT_EQ(hit(panel::Link), LRESULT{HTCLIENT});
    // So a click on the link reaches it through the panel.
    RECT link;
    GetWindowRect(control(panel::Link), &link);
    const POINT middle = {(link.left + link.right) / 2, (link.top + link.bottom) / 2};
    EXPECT_EQ(WindowFromPoint(middle), control(panel::Link));
    // There the pointer is a hand (the system's, as this program carries none of its own).
    SetCursor(LoadCursorA(nullptr, IDC_ARROW));
    EXPECT_EQ(SendMessageA(dialog(), WM_SETCURSOR, reinterpret_cast<WPARAM>(control(panel::Link)),
                           MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)),
              LRESULT{TRUE});
    EXPECT_EQ(GetCursor(), LoadCursorA(nullptr, IDC_HAND));
}

// The properties dialog by keyboard: each frame's options that show are one group with
// one tab stop, at its selected option; the arrow keys move and select within a group;
// Enter on the focused OK presses it, although OK is not the default button.
class KeyboardTest : public LayerTest {
protected:
    void SetUp() override {
        dialogs_.show_modeless(form_);
        pump();
        ASSERT_NE(dialog(), nullptr);
    }
    void TearDown() override { dialogs_.close(form_); }

    HWND dialog() const { return FindWindowA("CorvaneVuziDialog", "Corvane Vuzi properties"); }
    HWND control(int row) const { return GetDlgItem(dialog(), 1000 + row); }
    int row_of(HWND window) const { return window ? GetDlgCtrlID(window) - 1000 : -1; }

    // The rows that Tab visits from OK until it comes back.
    std::vector<int> tab_stops() const {
        std::vector<int> rows;
        HWND at = control(OKButton);
        do {
            rows.push_back(row_of(at));
            at = GetNextDlgTabItem(dialog(), at, FALSE);
        } while (at && at != control(OKButton) && rows.size() <= kForm2ControlCount);
        return rows;
    }
    // The rows that Down visits from the row until it comes back.
    std::vector<int> group_of(int row) const {
        std::vector<int> rows;
        HWND at = control(row);
        do {
            rows.push_back(row_of(at));
            at = GetNextDlgGroupItem(dialog(), at, FALSE);
        } while (at && at != control(row) && rows.size() <= kForm2ControlCount);
        return rows;
    }
    // A key as the dialog's loop hands it over: to the control with the focus.
    bool press(WPARAM key) {
        MSG msg = {GetFocus(), WM_KEYDOWN, key, 1, static_cast<DWORD>(GetMessageTime()), {}};
        const bool handled = IsDialogMessageA(dialog(), &msg);
        msg.message = WM_KEYUP;
        IsDialogMessageA(dialog(), &msg);
        pump();
        return handled;
    }

    FormRecorder events_;
    Form form_{kForm2Design, events_};
};

constexpr int kStyles[] = {Option1, Option2, Option3, Option4};
constexpr int kSchemes[] = {Option6,  Option7,  Option8,  Option9,  Option10,
                            Option11, Option14, Option15, Option16, Option17};

TEST_F(KeyboardTest, EachFramesOptionsAreOneGroupWithOneTabStop) {
    EXPECT_EQ(tab_stops(),
              (std::vector<int>{OKButton, Option1, Option6, Check1, HScroll1, HScroll2}));
    EXPECT_EQ(group_of(Option1), std::vector<int>(std::begin(kStyles), std::end(kStyles)));
    EXPECT_EQ(group_of(Option6), std::vector<int>(std::begin(kSchemes), std::end(kSchemes)));
    for (int hidden : {Option5, Option12, Option13, Check2, Check3})
        EXPECT_EQ(control(hidden), nullptr) << hidden;
}

// Picked with the mouse, an option of the last four takes its group's tab stop, and the
// whole group stays one.
TEST_F(KeyboardTest, AClickedOptionTakesTheTabStop) {
    SendMessageA(control(Option14), BM_CLICK, 0, 0);
    EXPECT_EQ(form_.value(Option14), 1);
    EXPECT_EQ(tab_stops(),
              (std::vector<int>{OKButton, Option1, Option14, Check1, HScroll1, HScroll2}));
    EXPECT_EQ(group_of(Option6), std::vector<int>(std::begin(kSchemes), std::end(kSchemes)));
}

// A scheme that only the settings file selects does not show: Tab comes to the group's
// first option, without selecting it.
TEST_F(KeyboardTest, WithAHiddenSchemeTabComesToTheFirst) {
    form_.select(Option12);
    EXPECT_EQ(tab_stops(),
              (std::vector<int>{OKButton, Option1, Option6, Check1, HScroll1, HScroll2}));
    EXPECT_EQ(form_.value(Option12), 1);
}

TEST_F(KeyboardTest, ArrowKeysMoveAndSelectWithinAGroup) {
    struct Step {
        WPARAM key;
        int focus;
    };
    SetFocus(control(Option6));
    const Step steps[] = {{VK_DOWN, Option7}, {VK_DOWN, Option8}, {VK_RIGHT, Option9},
                          {VK_UP, Option8},   {VK_LEFT, Option7}, {VK_UP, Option6},
                          {VK_UP, Option17},  {VK_DOWN, Option6}};
    for (const Step& step : steps) {
        EXPECT_TRUE(press(step.key));
        EXPECT_EQ(row_of(GetFocus()), step.focus) << "key " << step.key;
        for (int scheme : kSchemes)
            EXPECT_EQ(form_.value(scheme), scheme == step.focus ? 1 : 0) << scheme;
        EXPECT_EQ(form_.value(Option1), 1);  // the other group keeps its choice
    }
}

TEST_F(KeyboardTest, EnterOrSpaceOnTheFocusedOkPressesIt) {
    EXPECT_EQ(SendMessageA(dialog(), DM_GETDEFID, 0, 0), LRESULT{0});  // no default button
    SetFocus(control(Option1));
    press(VK_RETURN);
    EXPECT_TRUE(events_.clicked.empty());
    SetFocus(control(OKButton));
    press(VK_RETURN);
    EXPECT_EQ(events_.clicked, std::vector<int>{OKButton});
    press(VK_SPACE);
    EXPECT_EQ(events_.clicked, (std::vector<int>{OKButton, OKButton}));
}

}  // namespace
}  // namespace corvane::win32
