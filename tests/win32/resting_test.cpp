// Resting while nobody can see the screensaver: the system's reports (display power,
// session lock and connection), sent to the screensaver window from another thread as the
// system sends them, stop the driver's frames until the screen can be seen again; input
// still reaches the program meanwhile.

#include <cstddef>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "frontends/win32/unseen_watch.h"
#include "port/driver.h"
#include "settings/settings.h"
#include "win32/layer_fixture.h"

namespace corvane::win32 {
namespace {

// Runs a piece of work on a thread of its own while the test's thread runs frames.
class Elsewhere {
public:
    explicit Elsewhere(std::function<void()> work)
        : work_(std::move(work)), thread_(CreateThread(nullptr, 0, run, this, 0, nullptr)) {}
    ~Elsewhere() {
        WaitForSingleObject(thread_, INFINITE);
        CloseHandle(thread_);
    }
    Elsewhere(const Elsewhere&) = delete;
    Elsewhere& operator=(const Elsewhere&) = delete;

    bool done() const { return WaitForSingleObject(thread_, 0) == WAIT_OBJECT_0; }

private:
    static DWORD WINAPI run(void* self) {
        static_cast<Elsewhere*>(self)->work_();
        return 0;
    }

    std::function<void()> work_;
    HANDLE thread_;
};

// The reports, as the system sends them.
void send_power_setting(HWND window, const GUID& setting, DWORD state) {
    struct {
        GUID setting;
        DWORD length;
        DWORD state;
    } report = {setting, sizeof(DWORD), state};
    static_assert(offsetof(decltype(report), state) == offsetof(POWERBROADCAST_SETTING, Data));
    SendMessageA(window, WM_POWERBROADCAST, PBT_POWERSETTINGCHANGE,
                 reinterpret_cast<LPARAM>(&report));
}

void send_session_change(HWND window, WPARAM change) {
    SendMessageA(window, WM_WTSSESSION_CHANGE, change, 0);
}

constexpr DWORD kOff = 0, kOn = 1, kDimmed = 2;

// The program's part: frames counted where the other thread can read it, keys recorded,
// until the other thread is done.
class CountingProgram final : public Program {
public:
    explicit CountingProgram(const Elsewhere*& elsewhere) : elsewhere_(elsewhere) {}
    std::vector<Key> keys;
    volatile LONG frames = 0;

    Next start() override { return Next::GoOn; }
    Next step() override {
        InterlockedIncrement(&frames);
        return elsewhere_ && elsewhere_->done() ? Next::End : Next::GoOn;
    }
    void reshape(int, int) override {}
    int frames_per_second(bool) const override { return kClassicSpeed; }
    bool ended() const override { return false; }
    void key_down(Key key) override { keys.push_back(key); }
    void mouse_down() override {}
    void mouse_move(float, float) override {}
    void click() override {}
    void activated() override {}
    void preview_time_limit() override {}
    void closed() override {}
    void forget_mouse_position() override {}

private:
    const Elsewhere*& elsewhere_;
};

// The frames run on the driver over the window's port, as in the program.
class RestingTest : public LayerTest {
protected:
    void SetUp() override { screen_.show_full_screen(); }
    void TearDown() override { ShowWindow(saver(), SW_HIDE); }

    void run_frames_until_done(const Elsewhere& elsewhere) {
        elsewhere_ = &elsewhere;
        Driver driver(port_, screen_.surface(), program_);
        driver.run(port_);
        elsewhere_ = nullptr;
    }
    LONG frames() { return InterlockedCompareExchange(&program_.frames, 0, 0); }

    // Frames run for a while, the screen goes out of sight: the count of frames then, after
    // half a second, and a moment after it can be seen again.
    struct Counts {
        LONG before = 0, unseen = 0, after_half_a_second = 0, seen_again = 0;
    };
    Counts count_frames_around(const std::function<void()>& go_unseen,
                               const std::function<void()>& come_back) {
        Counts counts;
        Elsewhere elsewhere([&] {
            Sleep(200);
            counts.before = frames();
            go_unseen();
            counts.unseen = frames();
            Sleep(500);
            counts.after_half_a_second = frames();
            come_back();
            Sleep(200);
            counts.seen_again = frames();
        });
        run_frames_until_done(elsewhere);
        return counts;
    }

    const Elsewhere* elsewhere_ = nullptr;
    CountingProgram program_{elsewhere_};
};

struct UnseenCase {
    const char* name;
    std::function<void(HWND)> go_unseen;
    std::function<void(HWND)> come_back;
};

void PrintTo(const UnseenCase& c, std::ostream* out) {
    *out << c.name;
}

class Unseen : public RestingTest, public testing::WithParamInterface<UnseenCase> {};

TEST_P(Unseen, NoFrameRunsUntilTheScreenCanBeSeenAgain) {
    HWND window = saver();
    const Counts counts = count_frames_around([&] { GetParam().go_unseen(window); },
                                              [&] { GetParam().come_back(window); });
    EXPECT_GT(counts.before, 0);
    EXPECT_EQ(counts.after_half_a_second, counts.unseen);
    EXPECT_GT(counts.seen_again, counts.after_half_a_second);
}

INSTANTIATE_TEST_SUITE_P(
    Reports, Unseen,
    testing::Values(
        UnseenCase{"DisplayOff", [](HWND w) { send_power_setting(w, kConsoleDisplayState, kOff); },
                   [](HWND w) { send_power_setting(w, kConsoleDisplayState, kOn); }},
        UnseenCase{"MonitorPowerOff", [](HWND w) { send_power_setting(w, kMonitorPowerOn, kOff); },
                   [](HWND w) { send_power_setting(w, kMonitorPowerOn, kOn); }},
        UnseenCase{"SessionLocked", [](HWND w) { send_session_change(w, WTS_SESSION_LOCK); },
                   [](HWND w) { send_session_change(w, WTS_SESSION_UNLOCK); }},
        UnseenCase{"ConsoleDisconnected",
                   [](HWND w) { send_session_change(w, WTS_CONSOLE_DISCONNECT); },
                   [](HWND w) { send_session_change(w, WTS_CONSOLE_CONNECT); }},
        UnseenCase{"RemoteDisconnected",
                   [](HWND w) { send_session_change(w, WTS_REMOTE_DISCONNECT); },
                   [](HWND w) { send_session_change(w, WTS_REMOTE_CONNECT); }}),
    [](const testing::TestParamInfo<UnseenCase>& info) { return std::string(info.param.name); });

TEST_F(RestingTest, ADimmedDisplayIsStillSeen) {
    HWND window = saver();
    const Counts counts =
        count_frames_around([&] { send_power_setting(window, kConsoleDisplayState, kDimmed); },
                            [&] { send_power_setting(window, kConsoleDisplayState, kOn); });
    EXPECT_GT(counts.after_half_a_second, counts.unseen);
}

TEST_F(RestingTest, RestsUntilEveryReasonHasGone) {
    HWND window = saver();
    LONG unlocked_in_the_dark = 0, in_the_dark_later = 0;
    const Counts counts = count_frames_around(
        [&] {
            send_power_setting(window, kConsoleDisplayState, kOff);
            send_session_change(window, WTS_SESSION_LOCK);
        },
        [&] {
            send_session_change(window, WTS_SESSION_UNLOCK);
            unlocked_in_the_dark = frames();
            Sleep(300);
            in_the_dark_later = frames();
            send_power_setting(window, kConsoleDisplayState, kOn);
        });
    EXPECT_EQ(counts.after_half_a_second, counts.unseen);
    EXPECT_EQ(in_the_dark_later, unlocked_in_the_dark);
    EXPECT_GT(counts.seen_again, in_the_dark_later);
}

// Input while resting reaches the program's handlers at once, so every way out works.
TEST_F(RestingTest, KeysReachTheProgramWhileResting) {
    HWND window = saver();
    LONG at_the_key = 0;
    const Counts counts = count_frames_around(
        [&] {
            send_power_setting(window, kConsoleDisplayState, kOff);
            SendMessageA(window, WM_KEYDOWN, 'A', 0);
            at_the_key = frames();
        },
        [&] { send_power_setting(window, kConsoleDisplayState, kOn); });
    EXPECT_EQ(program_.keys, std::vector<Key>{Key::Other});
    EXPECT_EQ(at_the_key, counts.unseen);
    EXPECT_EQ(counts.after_half_a_second, counts.unseen);
}

// Any program can post the window a power report with any lParam: the report is the
// system's only when sent, so a posted one is never read, whatever its lParam holds (a
// made-up number, or even the address of a well-formed "display off" report).
TEST_F(RestingTest, PostedPowerReportsAreNeverRead) {
    HWND window = saver();
    struct {
        GUID setting;
        DWORD length;
        DWORD state;
    } display_off = {kConsoleDisplayState, sizeof(DWORD), kOff};
    const LPARAM made_up[] = {0x1244,     1,
                              0x7FFF0000, static_cast<LPARAM>(0xDEADBEEF),
                              -1,         reinterpret_cast<LPARAM>(&display_off)};
    const Counts counts = count_frames_around(
        [&] {
            for (LPARAM lparam : made_up)
                PostMessageA(window, WM_POWERBROADCAST, PBT_POWERSETTINGCHANGE, lparam);
        },
        [] {});
    EXPECT_GT(counts.after_half_a_second, counts.unseen);
}

// A sent report whose data is shorter than a display state, or whose address leads
// nowhere, changes nothing.
TEST_F(RestingTest, MalformedSentPowerReportsChangeNothing) {
    HWND window = saver();
    struct {
        GUID setting;
        DWORD length;
        DWORD state;
    } short_report = {kConsoleDisplayState, 1, kOff};
    const Counts counts = count_frames_around(
        [&] {
            SendMessageA(window, WM_POWERBROADCAST, PBT_POWERSETTINGCHANGE,
                         reinterpret_cast<LPARAM>(&short_report));
            for (LPARAM nowhere : {LPARAM{0x1244}, LPARAM{0x10}})
                SendMessageA(window, WM_POWERBROADCAST, PBT_POWERSETTINGCHANGE, nowhere);
        },
        [] {});
    EXPECT_GT(counts.after_half_a_second, counts.unseen);
}

// A preview goes on: its time limit ends it soon anyway.
TEST_F(RestingTest, APreviewGoesOn) {
    preview_.fit_hidden({0, 0, 152, 112});
    HWND window = saver();
    const Counts counts =
        count_frames_around([&] { send_power_setting(window, kConsoleDisplayState, kOff); },
                            [&] { send_power_setting(window, kConsoleDisplayState, kOn); });
    EXPECT_GT(counts.after_half_a_second, counts.unseen);
}

}  // namespace
}  // namespace corvane::win32
