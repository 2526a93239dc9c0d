// The screensaver form and other programs' windows: events from the form's messages, the
// preview's hidden form, drawing into a window by handle, and presenting the surface.

#include <exception>
#include <string>
#include <vector>

#include "port/test_forms.h"
#include "win32/layer_fixture.h"

namespace corvane::win32 {
namespace {

struct SaverRecorder final : ScreensaverEvents {
    std::vector<std::string> seen;
    bool ended() const override { return false; }
    void key_down(Key key) override {
        seen.push_back(key == Key::Space ? "key Space" : key == Key::F1 ? "key F1" : "key other");
    }
    void mouse_down() override { seen.push_back("down"); }
    void mouse_move(float x, float y) override {
        seen.push_back("move " + std::to_string(static_cast<int>(x)) + " " +
                       std::to_string(static_cast<int>(y)));
    }
    void click() override { seen.push_back("click"); }
    void activated() override { seen.push_back("activated"); }
    void preview_time_limit() override { seen.push_back("time"); }
    void closed() override { seen.push_back("closed"); }

    long count(const std::string& event) const {
        long n = 0;
        for (const std::string& e : seen) n += e == event;
        return n;
    }
};

class SaverWindowTest : public LayerTest {
protected:
    SaverRecorder events_;
};

struct MessageCase {
    const char* name;
    UINT message;
    WPARAM wparam;
    LPARAM lparam;
    const char* event;  // null: none
};

class SaverMessages : public SaverWindowTest, public testing::WithParamInterface<MessageCase> {};

TEST_P(SaverMessages, BecomeEvents) {
    const MessageCase& c = GetParam();
    if (c.message == WM_LBUTTONUP && c.event)  // a click needs its press first
        SendMessageA(saver(), WM_LBUTTONDOWN, MK_LBUTTON, 0);
    take_events(events_);
    events_.seen.clear();
    SendMessageA(saver(), c.message, c.wparam, c.lparam);
    take_events(events_);
    EXPECT_EQ(events_.seen,
              c.event ? std::vector<std::string>{c.event} : std::vector<std::string>{});
    EXPECT_TRUE(IsWindow(saver()));  // closing is the program's decision
}

INSTANTIATE_TEST_SUITE_P(
    Messages, SaverMessages,
    testing::Values(MessageCase{"Shift", WM_KEYDOWN, VK_SHIFT, 0, "key other"},
                    MessageCase{"Alt", WM_SYSKEYDOWN, VK_MENU, 0, "key other"},
                    MessageCase{"Space", WM_KEYDOWN, VK_SPACE, 0, "key Space"},
                    MessageCase{"F1", WM_KEYDOWN, VK_F1, 0, "key F1"},
                    MessageCase{"Move", WM_MOUSEMOVE, 0, MAKELPARAM(12, 34), "move 12 34"},
                    MessageCase{"ReleaseWithoutPress", WM_LBUTTONUP, 0, 0, nullptr},
                    MessageCase{"RightPress", WM_RBUTTONDOWN, MK_RBUTTON, 0, "down"},
                    MessageCase{"LeftPress", WM_LBUTTONDOWN, MK_LBUTTON, 0, "down"},
                    MessageCase{"ReleaseAfterPress", WM_LBUTTONUP, 0, 0, "click"},
                    MessageCase{"Close", WM_CLOSE, 0, 0, "closed"},
                    MessageCase{"PreviewTimerNeverStarted", WM_TIMER, 2, 0, nullptr}),
    [](const testing::TestParamInfo<MessageCase>& info) { return std::string(info.param.name); });

TEST_F(SaverWindowTest, ARightPressAndReleaseIsAClick) {
    SendMessageA(saver(), WM_RBUTTONDOWN, MK_RBUTTON, 0);
    SendMessageA(saver(), WM_RBUTTONUP, 0, 0);
    take_events(events_);
    EXPECT_EQ(events_.seen, (std::vector<std::string>{"down", "click"}));
}

TEST_F(SaverWindowTest, ThePreviewTimerArrivesAsAnEvent) {
    preview_.start_preview_timer(50);
    const DWORD until = GetTickCount() + 2000;
    while (events_.seen.empty() && GetTickCount() < until) take_events(events_);
    EXPECT_EQ(events_.seen, std::vector<std::string>{"time"});
}

TEST_F(SaverWindowTest, ActivatedOnlyWhenBackFromADialog) {
    screen_.show_full_screen();
    take_events(events_);
    EXPECT_TRUE(screen_.is_visible());
    EXPECT_TRUE(screen_.is_maximized());
    EXPECT_EQ(events_.count("activated"), 0L);  // being shown is not a re-activation

    FormRecorder dialog_events;
    Form form(test_forms::kForm, dialog_events);
    dialogs_.show_modeless(form);
    take_events(events_);
    EXPECT_GE(dialog_events.activations, 1);
    EXPECT_EQ(events_.count("activated"), 0L);
    dialogs_.hide(form);
    take_events(events_);
    EXPECT_EQ(events_.count("activated"), 1L);
    EXPECT_EQ(GetActiveWindow(), saver());

    // Closed instead of hidden: the same.
    dialogs_.show_modeless(form);
    take_events(events_);
    dialogs_.close(form);
    take_events(events_);
    EXPECT_EQ(events_.count("activated"), 2L);
}

// Full screen, what was drawn reaches the window when presented, and a repaint (after a
// dialog has covered the window) shows the whole surface, not only what changed since.
TEST_F(SaverWindowTest, TheSurfaceReachesTheScreen) {
    screen_.show_full_screen();
    take_events(events_);
    Image& surface = screen_.surface();
    surface.set_pixel(7, 8, rgb(4, 5, 6));
    std::vector<PixelRect> areas;
    surface.take_changed_areas(areas);
    port_.present(surface, areas);
    HDC dc = GetDC(saver());
    EXPECT_EQ(GetPixel(dc, 7, 8), COLORREF{rgb(4, 5, 6)});

    surface.set_pixel(5, 6, rgb(1, 2, 3));
    surface.take_changed();  // as if shown already: only a repaint brings it now
    InvalidateRect(saver(), nullptr, FALSE);
    UpdateWindow(saver());
    EXPECT_EQ(GetPixel(dc, 5, 6), COLORREF{rgb(1, 2, 3)});
    ReleaseDC(saver(), dc);
}

// Messages any program can post, with numbers that point nowhere: the full-screen form
// stays over its monitor with its picture, and nothing reaches the program.
TEST_F(SaverWindowTest, MadeUpMessagesChangeNothing) {
    screen_.show_full_screen();
    take_events(events_);
    screen_.surface().set_pixel(3, 4, rgb(9, 8, 7));
    const int width = screen_.surface().width(), height = screen_.surface().height();
    const struct {
        const char* name;
        UINT message;
        WPARAM wparam;
        LPARAM lparam;
    } cases[] = {
        {"a display of 65535 x 65535", WM_DISPLAYCHANGE, 32, static_cast<LPARAM>(0xffffffff)},
        {"a display of 20000 x 20000", WM_DISPLAYCHANGE, 32, MAKELPARAM(20000, 20000)},
        {"a display of 0 x 0", WM_DISPLAYCHANGE, 32, 0},
        {"limits to fill nowhere", WM_GETMINMAXINFO, 0, 0x1254},
        {"a creation after the creation", WM_NCCREATE, 0, 0x1254},
        {"a preview timer never started", WM_TIMER, 2, 0},
        {"an activation by nothing", WM_ACTIVATE, WA_ACTIVE, 0x1254},
    };
    for (const auto& c : cases) {
        PostMessageA(saver(), c.message, c.wparam, c.lparam);
        take_events(events_);
        RECT r;
        GetWindowRect(saver(), &r);
        EXPECT_EQ(
            (std::vector<LONG>{r.left, r.top, r.right, r.bottom}),
            (std::vector<LONG>{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}))
            << c.name;
        EXPECT_EQ(screen_.surface().width(), width) << c.name;
        EXPECT_EQ(screen_.surface().height(), height) << c.name;
        EXPECT_EQ(screen_.surface().at(3, 4), rgb(9, 8, 7)) << c.name;
        // The pointer over the newly shown window may report where it is; nothing else.
        for (const std::string& event : events_.seen)
            EXPECT_EQ(event.rfind("move ", 0), 0u) << c.name << ": " << event;
    }
}

// Where the memory for a picture cannot be had, the old picture stays as it was.
TEST(Image, APictureThatCannotBeHadKeepsTheOldOne) {
    Image image(10, 20);
    image.set_pixel(3, 4, rgb(9, 8, 7));
    EXPECT_THROW(image.resize(Image::kMaxSide, Image::kMaxSide), std::exception);
    EXPECT_EQ(image.width(), 10);
    EXPECT_EQ(image.height(), 20);
    EXPECT_EQ(image.at(3, 4), rgb(9, 8, 7));
    image.set_pixel(9, 19, rgb(1, 2, 3));
    EXPECT_EQ(image.at(9, 19), rgb(1, 2, 3));
}

TEST_F(LayerTest, TheHiddenFormFitsThePreview) {
    EXPECT_EQ(screen_.surface().width(), GetSystemMetrics(SM_CXSCREEN));
    EXPECT_EQ(screen_.surface().height(), GetSystemMetrics(SM_CYSCREEN));
    EXPECT_TRUE(screen_.is_maximized());  // as designed, before anything is shown
    EXPECT_FALSE(screen_.is_visible());
    preview_.fit_hidden({100, 120, 252, 232});
    EXPECT_EQ(screen_.surface().width(), 152);
    EXPECT_EQ(screen_.surface().height(), 112);
    EXPECT_FALSE(screen_.is_maximized());
    EXPECT_FALSE(screen_.is_visible());
    const auto placed = preview_.window_rect(single_instance_.window_handle());
    ASSERT_TRUE(placed.has_value());
    EXPECT_EQ((std::vector{placed->left, placed->top, placed->right, placed->bottom}),
              (std::vector{100, 120, 252, 232}));
    preview_.fit_hidden({0, 0, 0, 0});  // the rectangle of a host that was not there
    EXPECT_EQ(screen_.surface().width(), 0);
}

// The preview host's window, as another program's window is reached: by its number.
class OtherWindowTest : public LayerTest {
protected:
    void TearDown() override {
        if (IsWindow(host_)) DestroyWindow(host_);
    }

    HWND host_ = CreateWindowExA(0, "STATIC", "plain", WS_POPUP | WS_VISIBLE, 30, 40, 152, 112,
                                 nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
};

TEST_F(OtherWindowTest, IsDrawnOnByHandle) {
    const auto rect = preview_.window_rect(handle_of(host_));
    ASSERT_TRUE(rect.has_value());
    EXPECT_EQ((std::vector{rect->left, rect->top, rect->right, rect->bottom}),
              (std::vector{30, 40, 182, 152}));
    Image image(152, 112);
    image.set_pixel(3, 4, rgb(255, 0, 0));
    preview_.copy_to_window(handle_of(host_), image, 152, 112);
    preview_.set_window_pixel(handle_of(host_), 144, 108, rgb(29, 156, 203));
    HDC dc = GetWindowDC(host_);
    EXPECT_EQ(GetPixel(dc, 144, 108), COLORREF{rgb(29, 156, 203)});
    EXPECT_EQ(GetPixel(dc, 3, 4), COLORREF{rgb(255, 0, 0)});
    EXPECT_EQ(GetPixel(dc, 5, 5), COLORREF{0});
    ReleaseDC(host_, dc);
}

// A window that has gone, and numbers that never were windows, are passed over.
TEST_F(OtherWindowTest, ThatHasGoneIsPassedOver) {
    DestroyWindow(host_);
    const Image image(152, 112);
    for (std::int32_t gone : {handle_of(host_), 0, 1234, -1}) {
        EXPECT_FALSE(preview_.window_rect(gone).has_value()) << gone;
        preview_.copy_to_window(gone, image, 152, 112);
        preview_.set_window_pixel(gone, 144, 108, 0);
    }
}

}  // namespace
}  // namespace corvane::win32
