// The render loop on the simulated platform, driven a frame at a time: the set-up, the
// order and number of a frame's random draws, the snowfall's rhythm, the trees, the
// preview copy, a frame without a figure, and the two ways a frame is cut short.
#include "render/render_loop.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/image.h"
#include "common/random.h"
#include "frontends/sim/sim_window_layer.h"
#include "render/holiday_pictures.h"
#include "render/motion.h"
#include "settings/automatic_change.h"
#include "settings/dialog_controls.h"
#include "settings/settings.h"
#include "settings/settings_print.h"

namespace corvane {
namespace {

// Small, so that thousands of frames take no time, and large enough for a whole tree.
constexpr int kWidth = 160;
constexpr int kHeight = 120;
constexpr int kFlakes = kSnowflakeCount;
constexpr int kSnowfallEvery = kFramesPerSnowfall;
constexpr int kSetUpDrawsWithSnow = 2 * kFlakes;
constexpr int kQuietFrameDraws = 3;  // restart, automatic change, tree test
constexpr std::int32_t kHostWindow = 77;

// Form1 as the loop sees it: the live settings, and a record of saves, changes shown
// and restarts.
class FakeHost final : public RenderHost {
public:
    Settings& load_settings_if_needed() override {
        // The first read loads the dialog, which may show the first-run screen.
        if (while_loading) std::exchange(while_loading, nullptr)();
        return settings;
    }
    bool settings_wait() const override { return waiting; }
    void save_settings() override { ++saves; }
    void settings_changed() override { changes.push_back(settings); }
    bool restart_startup() override {
        ++restarts;
        return restart_starts_over;
    }
    bool ended() const override { return false; }

    // No figure unless a test chooses a style, so the surface shows only the extras.
    Settings settings = {.style = DrawStyle::Ellipses};
    int saves = 0;
    std::vector<Settings> changes;  // as the dialog was told of them
    int restarts = 0;
    bool restart_starts_over = false;  // as in preview mode
    std::function<void()> while_loading;
    bool waiting = false;  // the load waits for the first run's screen
};

// One step as the driver runs it: a frame that went on to its end hands over to the
// system (`system.yield()`: the simulated time passes and the scripted events come).
template <class System>
Next step(RenderLoop& loop, System& system) {
    const Next next = loop.step();
    if (next == Next::GoOn) system.yield();
    return next;
}

// One frame whole, as two steps of the driver run it: up to its end, the hand-over to the
// system, then the rest when it went on. True when it went on.
template <class System>
bool whole_frame(RenderLoop& loop, System& system) {
    const bool went_on = loop.frame() == Next::GoOn;
    if (!went_on) return false;
    system.yield();
    loop.finish_frame();
    return true;
}

// How many numbers `loop` has drawn beyond `mirror` (negative: fewer), when near.
std::optional<int> draws_ahead(const Random& loop, const Random& mirror) {
    constexpr int kReach = 100;
    constexpr int kCompared = 4;
    for (int k = 0; k <= 2 * kReach; ++k) {
        const int d = (k % 2 == 1 ? 1 : -1) * ((k + 1) / 2);  // 0, 1, -1, 2, -2, ...
        Random a = loop, b = mirror;
        for (int i = 0; i < -d; ++i) a.next();
        for (int i = 0; i < d; ++i) b.next();
        bool same = true;
        for (int i = 0; i < kCompared && same; ++i) same = a.next() == b.next();
        if (same) return d;
    }
    return std::nullopt;
}

// The loop over a simulated screensaver form, and a second generator with the same seed
// that the test advances by the draws it expects.
struct Rig {
    explicit Rig(std::uint64_t seed = 1) : random(seed), mirror(seed) {}

    Settings& settings() { return host.settings; }
    // The three check boxes as the dialog holds them: 0, 1 or 2 (grey).
    void set_check_boxes(int automatic_change, int snowflakes, int trees) {
        settings() = testing::with_check_boxes(settings(), automatic_change, snowflakes, trees);
    }
    void skip(int draws) {
        for (int i = 0; i < draws; ++i) mirror.next();
    }
    ::testing::AssertionResult in_step() const {
        const std::optional<int> ahead = draws_ahead(random, mirror);
        if (ahead == 0) return ::testing::AssertionSuccess();
        if (!ahead) return ::testing::AssertionFailure() << "the draws are far out of step";
        return ::testing::AssertionFailure()
               << "the loop drew " << std::abs(*ahead) << (*ahead > 0 ? " more" : " fewer")
               << " than expected";
    }
    // Preview mode with a host window that records what it receives.
    void preview() {
        state.preview_host = kHostWindow;
        layer.windows[kHostWindow] = {};
    }

    sim::SimWindowLayer layer{kWidth, kHeight, "unused", "unused"};
    RenderState state;
    Random random;
    Random mirror;
    FakeHost host;
    RenderLoop loop{layer, &layer, state, random, host};
};

using Positions = std::vector<std::pair<float, float>>;  // Left, Top of each flake

Positions positions(const RenderLoop& loop) {
    Positions p;
    for (const Snowflake& flake : loop.snowfall().flakes()) p.emplace_back(flake.left, flake.top);
    return p;
}

// Where the set-up puts each flake: a column where it fits, at or above the top edge.
Positions placed_from(Random& mirror) {
    Positions p;
    for (int i = 0; i < kFlakes; ++i) {
        const float left = mirror.next() * static_cast<float>(kWidth - kSnowflakeSide);
        const float top = -mirror.next() * static_cast<float>(kHeight - kSnowflakeSide);
        p.emplace_back(left, top);
    }
    return p;
}

int non_black_pixels(const Image& image) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) n += image.at(x, y) != 0;
    return n;
}

int differing_pixels(const Image& a, const Image& b) {
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) n += a.at(x, y) != b.at(x, y);
    return n;
}

bool shows_tree_at(const Image& surface, int x, int y) {
    const Image& tree = tree_picture();
    for (int ty = 0; ty < tree.height(); ++ty)
        for (int tx = 0; tx < tree.width(); ++tx)
            if (surface.at(x + tx, y + ty) != tree.at(tx, ty)) return false;
    return true;
}

// A seed under which nothing rare happens in the given draws: no restart, no automatic
// change, no tree.
std::uint64_t quiet_seed(int skipped, int draws) {
    for (std::uint64_t seed = 1;; ++seed) {
        Random r(seed);
        for (int i = 0; i < skipped; ++i) r.next();
        bool quiet = true;
        for (int i = 0; i < draws && quiet; ++i) quiet = r.next() >= kTreeOdds;
        if (quiet) return seed;
    }
}

// --- Draw counts

struct CountCase {
    const char* name;
    int check1, check2, check3;
    int set_up_draws;
};

class DrawCountTest : public ::testing::TestWithParam<CountCase> {};

// Through two snowfalls; no flake is near the bottom yet, so none wraps.
TEST_P(DrawCountTest, SetUpAndQuietFramesDrawAFixedCount) {
    constexpr int kFrames = 2 * kSnowfallEvery;
    const CountCase& c = GetParam();
    Rig rig(quiet_seed(c.set_up_draws, kQuietFrameDraws * kFrames));
    rig.set_check_boxes(c.check1, c.check2, c.check3);

    rig.loop.set_up();
    rig.skip(c.set_up_draws);
    EXPECT_TRUE(rig.in_step()) << "after the set-up";
    for (int frame = 1; frame <= kFrames; ++frame) {
        ASSERT_TRUE(whole_frame(rig.loop, rig.layer));
        rig.skip(kQuietFrameDraws);
        ASSERT_TRUE(rig.in_step()) << "after frame " << frame;
    }
    EXPECT_EQ(rig.host.restarts, 0);
    EXPECT_EQ(rig.host.saves, 0);
    EXPECT_TRUE(rig.host.changes.empty());
}

INSTANTIATE_TEST_SUITE_P(Settings, DrawCountTest,
                         ::testing::Values(CountCase{"AllOff", 0, 0, 0, 0},
                                           CountCase{"AutomaticChangeTicked", 1, 0, 0, 0},
                                           CountCase{"AutomaticChangeGrey", 2, 0, 0, 0},
                                           CountCase{"Snowflakes", 0, 1, 0, kSetUpDrawsWithSnow},
                                           CountCase{"SnowflakesGrey", 0, 2, 0,
                                                     kSetUpDrawsWithSnow},
                                           CountCase{"Trees", 0, 0, 1, 0},
                                           CountCase{"Everything", 1, 1, 1, kSetUpDrawsWithSnow}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- The order of a frame's draws

// A frame's draws in order, a letter each:
//   r R  the random restart, at or above its odds / below them
//   a A  the automatic change's trigger, likewise
//   c C  a trial of the automatic change that fails / fires, in the trials' order
//   t T  the tree test, likewise
//   x y  the tree's column and row
// Flakes that wrap draw between the automatic change and the tree test (see below).
struct DrawsCase {
    const char* name;
    int check1, check2, check3;
    std::string draws;
    int saves;
};

void PrintTo(const DrawsCase& c, std::ostream* os) {
    *os << c.name << " \"" << c.draws << '"';
}

std::string failed_trials(std::size_t count) {
    return std::string(count, 'c');
}

// Whether a draw fits its letter; `trial` counts the automatic change's trials.
bool fits(char letter, float draw, std::size_t& trial) {
    switch (letter) {
        case 'r':
            return draw >= kRestartOdds;
        case 'R':
            return draw < kRestartOdds;
        case 'a':
            return draw >= kAutoChangeOdds;
        case 'A':
            return draw < kAutoChangeOdds;
        case 'c':
            return draw >= kAutoChangeTrials[trial++].threshold;
        case 'C':
            return draw < kAutoChangeTrials[trial++].threshold;
        case 't':
            return draw >= kTreeOdds;
        case 'T':
            return draw < kTreeOdds;
        default:
            return true;
    }
}

// The first seed whose draws after `skipped` fit the letters.
std::uint64_t seed_for(const std::string& letters, int skipped) {
    for (std::uint64_t seed = 1;; ++seed) {
        Random r(seed);
        for (int i = 0; i < skipped; ++i) r.next();
        std::size_t trial = 0;
        bool fit = true;
        for (std::size_t i = 0; i < letters.size() && fit; ++i)
            fit = fits(letters[i], r.next(), trial);
        if (fit) return seed;
    }
}

class FrameDrawsTest : public ::testing::TestWithParam<DrawsCase> {};

// The first frame after the set-up, on a seed whose draws fit the case: the frame makes
// exactly those draws, and each decides what its letter says.
TEST_P(FrameDrawsTest, AFrameDrawsInTheFixedOrder) {
    const DrawsCase& c = GetParam();
    const int set_up_draws = c.check2 > 0 ? kSetUpDrawsWithSnow : 0;
    Rig rig(seed_for(c.draws, set_up_draws));
    rig.set_check_boxes(c.check1, c.check2, c.check3);
    rig.loop.set_up();
    rig.skip(set_up_draws);
    const Positions placed = positions(rig.loop);
    std::vector<float> draws;
    for (std::size_t i = 0; i < c.draws.size(); ++i) draws.push_back(rig.mirror.next());
    const Settings before = rig.settings();
    Settings want = before;
    const std::size_t first_trial = c.draws.find_first_of("cC");
    const std::size_t trials =
        first_trial == std::string::npos ? 0 : c.draws.find_last_of("cC") - first_trial + 1;
    if (c.draws.find('C') != std::string::npos) {
        choose(want, kAutoChangeTrials[trials - 1].outcome);
    } else if (trials == kAutoChangeTrials.size()) {
        choose(want, kAutoChangeFallback);
    }

    ASSERT_TRUE(whole_frame(rig.loop, rig.layer));
    EXPECT_TRUE(rig.in_step());
    EXPECT_EQ(rig.host.restarts, c.draws[0] == 'R' ? 1 : 0);
    EXPECT_EQ(rig.host.saves, c.saves);
    EXPECT_EQ(rig.settings(), want);
    EXPECT_EQ(rig.host.changes.size(), want != before ? 1u : 0u) << "each change shown once";
    EXPECT_EQ(positions(rig.loop), placed) << "no snowfall in the first frame";
    const std::size_t x = c.draws.find('x');
    if (x == std::string::npos) {
        EXPECT_EQ(non_black_pixels(rig.layer.surface()), 0);
    } else {
        const float column = draws[x] * static_cast<float>(kWidth - kTreeWidth);
        const float row = draws[x + 1] * static_cast<float>(kHeight - kTreeHeight);
        EXPECT_TRUE(shows_tree_at(rig.layer.surface(), static_cast<int>(std::floor(column)),
                                  static_cast<int>(std::floor(row))));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Frames, FrameDrawsTest,
    ::testing::Values(DrawsCase{"Quiet", 0, 0, 0, "rat", 0},
                      DrawsCase{"QuietWithEverything", 1, 1, 1, "rat", 0},
                      DrawsCase{"RestartThatGoesOn", 0, 0, 0, "Rat", 0},
                      DrawsCase{"RestartAndTree", 0, 0, 1, "RaTxy", 0},
                      DrawsCase{"ChangeByTheFirstTrial", 1, 0, 0, "rACt", 0},
                      DrawsCase{"ChangeByTheSecondTrial", 1, 0, 0, "rAcCt", 0},
                      DrawsCase{"ChangeByTheLastTrial", 1, 0, 0,
                                "rA" + failed_trials(kAutoChangeTrials.size() - 1) + "Ct", 0},
                      DrawsCase{"ChangeByNoTrialIsSaved", 1, 0, 0,
                                "rA" + failed_trials(kAutoChangeTrials.size()) + "t", 1},
                      DrawsCase{"ChangeAndTree", 1, 0, 1, "rACTxy", 0},
                      DrawsCase{"ChangeTriggerWithTheChangeOff", 0, 0, 0, "rAt", 0},
                      DrawsCase{"ChangeTriggerWithTheChangeGrey", 2, 0, 0, "rAt", 0},
                      DrawsCase{"Tree", 0, 0, 1, "raTxy", 0},
                      DrawsCase{"TreeGrey", 0, 0, 2, "raTxy", 0},
                      DrawsCase{"TreeWithEverything", 1, 1, 1, "raTxy", 0},
                      DrawsCase{"TreeTestWithTreesOff", 1, 1, 0, "raT", 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Each flake that passes the bottom in a snowfall draws its new column and height, in
// flake order, between the automatic change and the tree test; with the automatic change
// and the trees off, every other frame draws three numbers whatever they are.
TEST(SnowfallDrawsTest, EveryFlakeThatWrapsDrawsItsPlaceInFlakeOrder) {
    constexpr int kFrames = 3000;
    Rig rig;
    rig.set_check_boxes(0, 1, 0);
    rig.loop.set_up();
    rig.skip(kSetUpDrawsWithSnow);
    int wrapped = 0;
    for (int frame = 1; frame <= kFrames; ++frame) {
        const Positions before = positions(rig.loop);
        Random draws = rig.mirror;
        ASSERT_TRUE(whole_frame(rig.loop, rig.layer));
        const Positions now = positions(rig.loop);
        draws.next();
        draws.next();
        rig.skip(kQuietFrameDraws);
        for (int i = 0; i < kFlakes; ++i) {
            if (now[i].second >= before[i].second) continue;  // fell, or stayed
            ++wrapped;
            const float left = draws.next() * static_cast<float>(kWidth - kSnowflakeSide);
            const float top = -draws.next() * static_cast<float>(kHeight - kSnowflakeSide);
            ASSERT_EQ(now[i], std::make_pair(left, top)) << "flake " << i << ", frame " << frame;
            rig.skip(2);
        }
        ASSERT_TRUE(rig.in_step()) << "frame " << frame;
    }
    EXPECT_GE(wrapped, kFlakes) << "as many wraps as flakes at least";
}

// --- Set-up

class SnowflakeSetUpTest : public ::testing::TestWithParam<int> {};

TEST_P(SnowflakeSetUpTest, EverySetUpPlacesThirtyFlakesAnew) {
    Rig rig;
    rig.set_check_boxes(0, GetParam(), 0);
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE("set-up " + std::to_string(run));
        rig.loop.set_up();
        EXPECT_EQ(positions(rig.loop), placed_from(rig.mirror));
        EXPECT_TRUE(rig.in_step());
    }
}

INSTANTIATE_TEST_SUITE_P(SnowflakesBox, SnowflakeSetUpTest, ::testing::Values(1, 2),
                         [](const auto& info) { return info.param == 1 ? "Ticked" : "Grey"; });

TEST(SetUpTest, EverySetUpRecomputesTheColourRate) {
    Rig rig;
    const struct {
        int density;
        float rate;
    } cases[] = {{50, 0.5587855f}, {100, 55.891186f}, {0, color_rate(0)}, {55, 0.885635376f}};
    for (const auto& c : cases) {
        rig.settings().density = c.density;
        whole_frame(rig.loop, rig.layer);
        EXPECT_NE(rig.state.color_rate, c.rate) << "frames leave the rate alone";
        rig.loop.set_up();
        EXPECT_EQ(rig.state.color_rate, c.rate) << "density " << c.density;
    }
}

// --- The snowfall's rhythm

TEST(SnowfallRhythmTest, FlakesFallOnePixelOnEveryEleventhFrame) {
    Rig rig;
    rig.settings().snowflakes = true;
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE("set-up " + std::to_string(run));
        rig.loop.set_up();
        EXPECT_EQ(rig.loop.snow_tick(), 0);
        const Positions start = positions(rig.loop);
        std::vector<float> tops;
        for (const auto& [left, top] : start) tops.push_back(top);
        for (int frame = 1; frame <= 3 * kSnowfallEvery; ++frame) {
            whole_frame(rig.loop, rig.layer);
            if (frame % kSnowfallEvery == 0)
                for (float& top : tops) top += 1.0f;
            EXPECT_EQ(rig.loop.snow_tick(), frame % kSnowfallEvery) << "frame " << frame;
            const Positions now = positions(rig.loop);
            for (int i = 0; i < kFlakes; ++i) {
                ASSERT_EQ(now[i].second, tops[i]) << "flake " << i << ", frame " << frame;
                if (frame < kSnowfallEvery) {
                    ASSERT_EQ(now[i].first, start[i].first);
                }
            }
        }
        // A few frames more, so that the next set-up has a count to start again.
        for (int frame = 0; frame < 5; ++frame) whole_frame(rig.loop, rig.layer);
    }
}

TEST(SnowfallRhythmTest, WithoutSnowflakesTheCountStillRunsAndNothingFalls) {
    Rig rig;
    rig.loop.set_up();
    EXPECT_TRUE(rig.loop.snowfall().flakes().empty());
    rig.settings().snowflakes = true;  // too late: flakes are decided at the set-up
    for (int frame = 1; frame <= 3 * kSnowfallEvery; ++frame) {
        ASSERT_TRUE(whole_frame(rig.loop, rig.layer));
        rig.skip(kQuietFrameDraws);
        ASSERT_TRUE(rig.in_step()) << "frame " << frame;
        EXPECT_EQ(rig.loop.snow_tick(), frame % kSnowfallEvery) << "frame " << frame;
    }
    EXPECT_TRUE(rig.loop.snowfall().flakes().empty());
    EXPECT_EQ(non_black_pixels(rig.layer.surface()), 0);
}

TEST(SnowfallRhythmTest, FlakesMadeEarlierStayStillWhenASetUpFindsSnowflakesOff) {
    Rig rig;
    rig.settings().snowflakes = true;
    rig.loop.set_up();
    rig.settings().snowflakes = false;
    rig.loop.set_up();
    const Positions start = positions(rig.loop);
    ASSERT_EQ(start.size(), static_cast<std::size_t>(kFlakes));
    for (int frame = 1; frame <= 2 * kSnowfallEvery; ++frame) whole_frame(rig.loop, rig.layer);
    EXPECT_EQ(positions(rig.loop), start);
    EXPECT_EQ(non_black_pixels(rig.layer.surface()), 0);
}

// --- Trees

// The first frame of some seed whose tree test fires, with the tree's place; floor and
// rounding disagree on at least one of its coordinates.
struct TreeFrame {
    std::uint64_t seed;
    int frame;
    int x, y;
};

TreeFrame find_tree_frame() {
    constexpr int kMaxFrames = 300;
    for (std::uint64_t seed = 1;; ++seed) {
        Random r(seed);
        for (int frame = 1; frame <= kMaxFrames; ++frame) {
            r.next();
            r.next();
            if (r.next() >= kTreeOdds) continue;
            const float x = r.next() * static_cast<float>(kWidth - kTreeWidth);
            const float y = r.next() * static_cast<float>(kHeight - kTreeHeight);
            if (x - std::floor(x) >= 0.5f || y - std::floor(y) >= 0.5f)
                return {seed, frame, static_cast<int>(std::floor(x)),
                        static_cast<int>(std::floor(y))};
            break;
        }
    }
}

struct TreeCase {
    const char* name;
    int check3;
    bool stamps;
};

class LoopTreeTest : public ::testing::TestWithParam<TreeCase> {};

TEST_P(LoopTreeTest, StampsTheTreeWhereItsTwoDrawsSay) {
    const TreeCase& c = GetParam();
    const TreeFrame when = find_tree_frame();
    Rig rig(when.seed);
    rig.loop.set_up();
    rig.set_check_boxes(0, 0, c.check3);  // read live, not at the set-up
    for (int frame = 1; frame < when.frame; ++frame) whole_frame(rig.loop, rig.layer);
    EXPECT_EQ(non_black_pixels(rig.layer.surface()), 0);

    whole_frame(rig.loop, rig.layer);
    Image want(kWidth, kHeight);
    if (c.stamps) {
        const Image& tree = tree_picture();
        blit(want, when.x, when.y, tree, 0, 0, tree.width(), tree.height(), BlitOp::Copy);
    }
    EXPECT_EQ(differing_pixels(rig.layer.surface(), want), 0)
        << "tree expected at " << when.x << ", " << when.y;
    rig.skip(kQuietFrameDraws * when.frame + (c.stamps ? 2 : 0));
    EXPECT_TRUE(rig.in_step());
}

INSTANTIATE_TEST_SUITE_P(TreesBox, LoopTreeTest,
                         ::testing::Values(TreeCase{"Off", 0, false}, TreeCase{"Ticked", 1, true},
                                           TreeCase{"Grey", 2, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- The preview copy

std::string copy_call(std::int32_t window, int width, int height, bool of_the_form) {
    std::ostringstream call;
    call << "copy to " << window << ' ' << width << 'x' << height
         << (of_the_form ? " of the form" : " of something else");
    return call.str();
}

std::string pixel_call(std::int32_t window, int x, int y, ColorRef color) {
    std::ostringstream call;
    call << "pixel in " << window << " at " << x << ',' << y << " 0x" << std::hex << color;
    return call.str();
}

// The simulated platform, with a log of the calls that present a frame, in their order.
class PresentationLog final : public Screen, public PreviewHost {
public:
    explicit PresentationLog(sim::SimWindowLayer& sim) : sim_(sim) {}
    std::vector<std::string> calls;
    std::vector<Image> copied;  // what each copy showed

    // The frame's end, where the driver hands over to the system.
    void yield() {
        calls.emplace_back("yield");
        sim_.yield();
    }
    void copy_to_window(std::int32_t window, const Image& image, int width, int height) override {
        calls.push_back(copy_call(window, width, height, &image == &sim_.surface()));
        copied.push_back(image);
        sim_.copy_to_window(window, image, width, height);
    }
    void set_window_pixel(std::int32_t window, int x, int y, ColorRef color) override {
        calls.push_back(pixel_call(window, x, y, color));
        sim_.set_window_pixel(window, x, y, color);
    }

    Image& surface() override { return sim_.surface(); }
    void show_full_screen() override { sim_.show_full_screen(); }
    bool is_visible() override { return sim_.is_visible(); }
    bool is_maximized() override { return sim_.is_maximized(); }
    std::optional<ScreenRect> window_rect(std::int32_t window) override {
        return sim_.window_rect(window);
    }
    void fit_hidden(const ScreenRect& rect) override { sim_.fit_hidden(rect); }
    void start_preview_timer(int ms) override { sim_.start_preview_timer(ms); }

private:
    sim::SimWindowLayer& sim_;
};

struct PreviewCase {
    const char* name;
    bool form_visible;
    std::int32_t parent;
    bool presents;
};

class PreviewTest : public ::testing::TestWithParam<PreviewCase> {};

TEST_P(PreviewTest, CopiesTheFormAfterTheYieldThenSetsTheMarker) {
    constexpr int kFrames = 3;
    const PreviewCase& c = GetParam();
    sim::SimWindowLayer sim(kWidth, kHeight, "unused", "unused");
    sim.visible = c.form_visible;
    PresentationLog log(sim);
    RenderState state;
    state.preview_host = c.parent;
    Random random(1);
    FakeHost host;
    RenderLoop loop(log, &log, state, random, host);

    loop.set_up();
    for (int frame = 0; frame < kFrames; ++frame) whole_frame(loop, log);

    std::vector<std::string> want;
    for (int frame = 0; frame < kFrames; ++frame) {
        want.emplace_back("yield");
        if (c.presents) {
            want.push_back(copy_call(kHostWindow, kWidth, kHeight, true));
            want.push_back(
                pixel_call(kHostWindow, kPreviewMarkerX, kPreviewMarkerY, kPreviewMarkerColor));
        }
    }
    EXPECT_EQ(log.calls, want);
}

INSTANTIATE_TEST_SUITE_P(Modes, PreviewTest,
                         ::testing::Values(PreviewCase{"PreviewWithHostWindow", false, kHostWindow,
                                                       true},
                                           PreviewCase{"PreviewWithoutHostWindow", false, 0, false},
                                           PreviewCase{"FullScreen", true, kHostWindow, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The copy comes before the extras, so a tree reaches the host window a frame later.
TEST(PreviewCopyTest, ShowsAFramesExtrasWithTheNextFramesCopy) {
    const TreeFrame when = find_tree_frame();
    sim::SimWindowLayer sim(kWidth, kHeight, "unused", "unused");
    PresentationLog log(sim);
    RenderState state;
    state.preview_host = kHostWindow;
    Random random(when.seed);
    FakeHost host;
    host.settings.trees = true;
    RenderLoop loop(log, &log, state, random, host);

    loop.set_up();
    for (int frame = 1; frame <= when.frame; ++frame) whole_frame(loop, log);
    ASSERT_EQ(log.copied.size(), static_cast<std::size_t>(when.frame));
    EXPECT_EQ(non_black_pixels(log.copied.back()), 0);
    ASSERT_TRUE(shows_tree_at(sim.surface(), when.x, when.y));

    whole_frame(loop, log);
    EXPECT_TRUE(shows_tree_at(log.copied.back(), when.x, when.y));
}

// --- Frames cut short

// The form's activation handler as the screensaver form wires it.
class StartOverOnActivation final : public ScreensaverEvents {
public:
    explicit StartOverOnActivation(RenderLoop& loop) : loop_(loop) {}
    bool ended() const override { return false; }
    void activated() override { loop_.start_over(); }
    void key_down(Key) override {}
    void mouse_down() override {}
    void mouse_move(float, float) override {}
    void click() override {}
    void preview_time_limit() override {}
    void closed() override {}

private:
    RenderLoop& loop_;
};

// The activation comes in the yield of the frame that would have let the flakes fall.
TEST(StartOverTest, AnActivationInTheYieldEndsTheFrameAndSetsUpAgain) {
    constexpr long kActivationYield = kSnowfallEvery;
    constexpr long kLastYield = kActivationYield + 4;
    constexpr int kCutFrameDraws = 2;  // restart and automatic change, before the yield
    Rig rig;
    rig.settings().snowflakes = true;
    rig.preview();
    StartOverOnActivation handler(rig.loop);
    rig.layer.listen(handler);
    rig.layer.at(kActivationYield, sim::Activate{});

    while (rig.layer.yields < kLastYield) ASSERT_NE(step(rig.loop, rig.layer), Next::End);

    // Frames 1..10 whole, 11 cut after its yield, the set-up, three whole frames, and the
    // last one stopped in its yield.
    const int whole_after = static_cast<int>(kLastYield - kActivationYield - 1);
    rig.skip(kSetUpDrawsWithSnow + kQuietFrameDraws * (kSnowfallEvery - 1) + kCutFrameDraws);
    EXPECT_EQ(positions(rig.loop), placed_from(rig.mirror)) << "the second set-up's places";
    rig.skip(kQuietFrameDraws * whole_after + kCutFrameDraws);
    EXPECT_TRUE(rig.in_step());
    EXPECT_EQ(rig.layer.copies.size(), static_cast<std::size_t>(kSnowfallEvery - 1 + whole_after));
    EXPECT_EQ(rig.layer.pixels_set.size(), rig.layer.copies.size());
    EXPECT_EQ(rig.loop.snow_tick(), whole_after);
    EXPECT_EQ(non_black_pixels(rig.layer.surface()), 0) << "no snowfall in the cut frame";
}

TEST(StartOverTest, AnActivationWhileTheSetUpRunsIsAnsweredByThatSetUp) {
    // Closing the first-run screen activates the screensaver form again while the set-up
    // is still loading the dialog; the set-up under way already has the newest settings.
    Rig rig;
    rig.preview();
    rig.host.while_loading = [&] { rig.loop.start_over(); };
    rig.loop.set_up();
    EXPECT_TRUE(whole_frame(rig.loop, rig.layer)) << "the first frame runs to its end";
    EXPECT_EQ(rig.layer.copies.size(), 1u);
}

// While the settings' load waits for the first run's screen, a step draws nothing and the
// set-up stays due; once the screen has gone, one step sets up and runs a frame.
TEST(SetUpTest, WhileTheSettingsWaitAStepDrawsNothingAndTheSetUpStaysDue) {
    Rig rig;
    rig.settings().snowflakes = true;
    rig.host.waiting = true;
    for (int n = 0; n < 3; ++n) EXPECT_EQ(step(rig.loop, rig.layer), Next::Wait);
    EXPECT_TRUE(rig.in_step()) << "nothing drawn";
    EXPECT_TRUE(positions(rig.loop).empty());
    EXPECT_EQ(non_black_pixels(rig.layer.surface()), 0);
    EXPECT_EQ(rig.layer.yields, 0);

    rig.host.waiting = false;
    EXPECT_NE(step(rig.loop, rig.layer), Next::Wait);
    EXPECT_EQ(positions(rig.loop), placed_from(rig.mirror)) << "the set-up, once";
    EXPECT_EQ(rig.layer.yields, 1) << "and a frame";
}

struct RestartCase {
    const char* name;
    bool starts_over;
    bool snowflakes;
};

class RandomRestartTest : public ::testing::TestWithParam<RestartCase> {};

// A restart that starts the loop over sets it up anew at the next step: the flakes are
// placed again. One that returns goes on with the flakes where they were.
TEST_P(RandomRestartTest, RunsTheStartUpAndGoesOnOrStartsOver) {
    const RestartCase& c = GetParam();
    Rig rig(seed_for("R", c.snowflakes ? kSetUpDrawsWithSnow : 0));
    rig.preview();
    rig.settings().snowflakes = c.snowflakes;
    rig.host.restart_starts_over = c.starts_over;
    rig.loop.set_up();
    const Positions placed = c.snowflakes ? placed_from(rig.mirror) : Positions{};
    ASSERT_EQ(positions(rig.loop), placed);

    EXPECT_EQ(whole_frame(rig.loop, rig.layer), !c.starts_over);
    EXPECT_EQ(rig.host.restarts, 1);
    const bool went_on = !c.starts_over;
    EXPECT_EQ(rig.layer.yields, went_on ? 1 : 0);
    EXPECT_EQ(rig.layer.copies.size(), went_on ? 1u : 0u);
    rig.skip(went_on ? kQuietFrameDraws : 1);
    EXPECT_TRUE(rig.in_step());

    step(rig.loop, rig.layer);
    if (went_on || !c.snowflakes) {
        EXPECT_EQ(positions(rig.loop), placed);
    } else {
        EXPECT_EQ(positions(rig.loop), placed_from(rig.mirror)) << "placed anew";
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, RandomRestartTest,
                         ::testing::Values(RestartCase{"StartUpReturns", false, false},
                                           RestartCase{"StartUpStartsTheLoopOver", true, false},
                                           RestartCase{"StartUpReturnsWithSnowflakes", false, true},
                                           RestartCase{"StartUpStartsTheLoopOverWithSnowflakes",
                                                       true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- What a frame draws

// "Web Safe" draws in its own levels, but the stored colour goes on from where the frame
// started, moved by one drift step.
TEST(FrameColourTest, ASchemesOverwriteLastsForTheDrawingOnly) {
    Rig rig;
    rig.settings().style = DrawStyle::Lines;
    rig.settings().scheme = ColorScheme::WebSafe;
    rig.loop.set_up();
    RenderState& s = rig.state;
    s.x1 = 10, s.y1 = 10, s.x2 = 50, s.y2 = 10;
    s.red = 100.3f, s.green = 200.7f, s.blue = 30.2f;
    s.red_drift = 0.4f, s.green_drift = -0.3f, s.blue_drift = 0.2f;
    RenderState want = s;
    drift_color(want, {s.red, s.green, s.blue});

    whole_frame(rig.loop, rig.layer);
    EXPECT_EQ(rig.layer.surface().at(10, 10), rgb(102, 204, 51));
    EXPECT_EQ(s.red, want.red);
    EXPECT_EQ(s.green, want.green);
    EXPECT_EQ(s.blue, want.blue);
}

// No figure (Ellipses), while motion, drift, the draws and the snowfall go on.
TEST(NoStyleTest, DrawsNothingButEverythingElseRuns) {
    Rig rig;
    rig.settings().style = DrawStyle::Ellipses;
    rig.settings().snowflakes = true;
    rig.loop.set_up();
    rig.skip(kSetUpDrawsWithSnow);
    RenderState& s = rig.state;
    s.x1 = 40, s.y1 = 30, s.x2 = 100, s.y2 = 90;
    s.vx1 = 0.1f, s.vy1 = -0.05f, s.vx2 = 0.125f, s.vy2 = 0.07f;
    s.red = 200, s.green = 150, s.blue = 100;
    s.red_drift = 0.3f, s.green_drift = -0.2f, s.blue_drift = 0.1f;
    RenderState want = s;
    const Positions start = positions(rig.loop);

    for (int frame = 1; frame <= kSnowfallEvery; ++frame) {
        whole_frame(rig.loop, rig.layer);
        move_endpoints(want, kWidth, kHeight);
        drift_color(want, {want.red, want.green, want.blue});
        rig.skip(kQuietFrameDraws);
        SCOPED_TRACE("frame " + std::to_string(frame));
        EXPECT_TRUE(rig.in_step());
        EXPECT_EQ(s.x1, want.x1);
        EXPECT_EQ(s.y1, want.y1);
        EXPECT_EQ(s.x2, want.x2);
        EXPECT_EQ(s.y2, want.y2);
        EXPECT_EQ(s.red, want.red);
        EXPECT_EQ(s.green, want.green);
        EXPECT_EQ(s.blue, want.blue);
        if (frame < kSnowfallEvery) {
            EXPECT_EQ(non_black_pixels(rig.layer.surface()), 0);
        }
    }
    const Positions now = positions(rig.loop);
    for (int i = 0; i < kFlakes; ++i) EXPECT_EQ(now[i].second, start[i].second + 1.0f);
}

}  // namespace
}  // namespace corvane
