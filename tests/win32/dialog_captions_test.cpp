// The program's two dialogs, in and out of the holiday season, as the system at hand draws
// them: every caption fits its control, measured with the font the control was given, and
// the holiday edition's bold shows bold wherever the font has a bold face. CTest runs this
// with and without Tahoma in the prefix, at 96 and at 144 pixels per inch.

#include <string>
#include <vector>

#include "about/information_screen.h"
#include "settings/properties_dialog.h"
#include "win32/layer_fixture.h"

namespace corvane::win32 {
namespace {

struct Control {
    HWND window;
    std::string text;
};

BOOL CALLBACK add_control(HWND child, LPARAM controls) {
    char text[512] = {};
    GetWindowTextA(child, text, sizeof text);
    if (IsWindowVisible(child) && text[0])
        reinterpret_cast<std::vector<Control>*>(controls)->push_back({child, text});
    return TRUE;
}

std::vector<Control> controls_of(HWND dialog) {
    std::vector<Control> controls;
    EnumChildWindows(dialog, add_control, reinterpret_cast<LPARAM>(&controls));
    return controls;
}

std::string class_of(HWND window) {
    char name[64] = {};
    GetClassNameA(window, name, sizeof name);
    return name;
}

// The room a caption needs in its control: labels wrap at word breaks within their width,
// buttons and frame titles keep to one line, and a check box or an option puts its mark
// before the caption.
struct Measure {
    explicit Measure(HWND control) : control(control), dc(GetDC(control)) {
        original =
            SelectObject(dc, reinterpret_cast<HFONT>(SendMessageA(control, WM_GETFONT, 0, 0)));
        GetClientRect(control, &box);
        GetTextMetricsA(dc, &metrics);
    }
    ~Measure() {
        SelectObject(dc, original);
        ReleaseDC(control, dc);
    }
    Measure(const Measure&) = delete;
    Measure& operator=(const Measure&) = delete;

    SIZE text(const std::string& caption, UINT flags) {
        RECT r = {0, 0, box.right, 0};
        DrawTextA(dc, caption.c_str(), -1, &r, flags | DT_CALCRECT);
        return {r.right, r.bottom};
    }
    SIZE needed(const std::string& caption) {
        if (class_of(control) != "Button") return text(caption, DT_WORDBREAK);
        const SIZE line = text(caption, DT_SINGLELINE);
        const LONG type = GetWindowLongA(control, GWL_STYLE) & BS_TYPEMASK;
        const bool marked = type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON ||
                            type == BS_CHECKBOX || type == BS_3STATE || type == BS_AUTO3STATE ||
                            type == BS_AUTOCHECKBOX;
        const LONG mark = marked ? GetSystemMetrics(SM_CXMENUCHECK) : 0;
        return {line.cx + mark, type == BS_GROUPBOX ? 0 : line.cy};
    }

    HWND control;
    HDC dc;
    HGDIOBJ original;
    RECT box;
    TEXTMETRICA metrics = {};
};

struct SeasonCase {
    const char* name;
    bool holiday_season;
};

class DialogCaptions : public LayerTest, public testing::WithParamInterface<SeasonCase> {
protected:
    void expect_captions_fit(const char* title) {
        pump();
        HWND dialog = FindWindowA("CorvaneVuziDialog", title);
        ASSERT_NE(dialog, nullptr) << title;
        const std::vector<Control> controls = controls_of(dialog);
        ASSERT_FALSE(controls.empty()) << title;
        for (const Control& c : controls) {
            Measure measure(c.window);
            const SIZE needed = measure.needed(c.text);
            EXPECT_LE(needed.cx, measure.box.right) << title << ": \"" << c.text << "\"";
            EXPECT_LE(needed.cy, measure.box.bottom) << title << ": \"" << c.text << "\"";
        }
    }

    // Settings beside the program, so that no first-run screen comes before the dialog.
    void SetUp() override {
        ASSERT_TRUE(
            files_.write_file(files_.path(Place::ProgramFolder, "fhkoyknr.iqn"),
                              season_ ? " 4145 \r\n 1981 \r\n 50 \r\n" : " 4145 \r\n 50 \r\n"));
        form2_.set_holiday_season(season_);
    }

    bool season_ = GetParam().holiday_season;
    InformationScreen frmAbout_{dialogs_, files_, services_};
    Settings settings_;
    PropertiesDialog form2_{&dialogs_, &files_, &frmAbout_, settings_};
};

TEST_P(DialogCaptions, EveryCaptionOfThePropertiesFitsItsControl) {
    form2_.show_modeless();
    expect_captions_fit("Corvane Vuzi properties");
}

TEST_P(DialogCaptions, EveryCaptionOfTheInformationScreenFitsItsControl) {
    frmAbout_.show_modeless(season_);
    expect_captions_fit("About Corvane Vuzi");
}

TEST_P(DialogCaptions, TheHolidayEditionsBoldShowsBold) {
    if (!season_) GTEST_SKIP() << "the bold dresses the holiday edition only";
    frmAbout_.show_modeless(season_);
    pump();
    HWND dialog = FindWindowA("CorvaneVuziDialog", "About Corvane Vuzi");
    ASSERT_NE(dialog, nullptr);
    int bold = 0;
    for (const Control& c : controls_of(dialog)) {
        LOGFONTA asked = {};
        GetObjectA(reinterpret_cast<HFONT>(SendMessageA(c.window, WM_GETFONT, 0, 0)), sizeof asked,
                   &asked);
        if (asked.lfWeight < FW_BOLD) continue;
        ++bold;
        Measure measure(c.window);
        EXPECT_GE(measure.metrics.tmWeight, FW_BOLD) << "\"" << c.text << "\" drawn regular";
    }
    EXPECT_GT(bold, 0) << "no bold caption in the holiday edition";
}

INSTANTIATE_TEST_SUITE_P(Seasons, DialogCaptions,
                         testing::Values(SeasonCase{"InTheHolidaySeason", true},
                                         SeasonCase{"OutOfTheSeason", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace corvane::win32
