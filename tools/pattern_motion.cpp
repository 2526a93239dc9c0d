// pattern_motion: how fast the picture changes for a viewer. It runs the screensaver full
// screen on the simulated platform at a given number of frames per simulated second, takes
// a picture every tenth of a simulated second, and prints:
//
//   - the share of the screen's pixels changed within 100 ms and within 2 s, average and
//     worst over the run. Within 100 ms: the pixels that differ between two pictures a
//     tenth of a second apart. Within 2 s: the pixels that differ in at least one of the
//     tenth-of-a-second steps of a two-second window (a pixel that changes and changes
//     back counts, which a comparison of the window's ends would miss); beside it, the
//     pixels that differ between the ends of two-second windows that start on a whole
//     second;
//   - general flashes per second, by a simplification of WCAG 2.x's general flash rule:
//     * a pixel makes a transition when its relative luminance (sRGB, 0.2126 R + 0.7152 G
//       + 0.0722 B of the linear components) has moved by at least 0.1 from its last
//       extreme, the other way from its previous transition, and the darker of the two
//       is below 0.80; between transitions the extreme follows the pixel (the highest
//       since a rise, the lowest since a fall), so slow ramps count as well;
//     * the screen makes a transition, up or down, at a picture where at least a quarter
//       of the pixels of some 341 x 256 area (the whole picture when smaller) make that
//       transition. The area is 341 x 256 pixels at every picture size, as WCAG gives it
//       for 1024 x 768: on a larger screen that is the stricter reading;
//     * the screen's transitions are taken in order, a transition the same way as the one
//       before it dropping out, and two in a row are a flash; the figure is the highest
//       number of flashes within any one second of the run (ten pictures in a row). Red
//       flashes are not counted. Ten pictures a second see up to five flashes a second,
//       above the three that the rule allows.
//
//   pattern_motion [--style S] [--scheme S] [--density 0..100] [--fps N] [--seconds S]
//                  [--size WxH] [--seed N] [--figures]
//
// --fps is the frames per simulated second (1000, the classic pace; any rate a driver
// reached, e.g. 84000.5), --seconds the simulated time (20; at least 2). --figures prints
// "name value" lines for scripts instead of the table. Every frame is the real program's, so
// the run takes fps x seconds frames: at an unlimited driver's 100,000 frames a second, a
// few simulated seconds are plenty.
#include <unistd.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "host/screensaver_form.h"
#include "port/option_values.h"
#include "frontends/sim/sim_window_layer.h"
#include "settings/option_tables.h"
#include "settings/settings.h"

namespace {

using namespace corvane;
namespace fs = std::filesystem;

constexpr int kPicturesPerSecond = 10;
constexpr int kShortWindow = 1;                   // pictures: 100 ms
constexpr int kLongWindow = 20;                   // pictures: 2 s
constexpr int kFlashWindow = kPicturesPerSecond;  // pictures: 1 s
constexpr float kLeastChange = 0.10f;             // of the highest relative luminance
constexpr float kDarkerBelow = 0.80f;
constexpr int kAreaWidth = 341;
constexpr int kAreaHeight = 256;

struct Options {
    Settings settings;
    double fps = 1000;
    double seconds = 20;
    int width = 1920;
    int height = 1080;
    long seed = 1;
    bool figures = false;
};

constexpr std::string_view kUsage =
    "usage: pattern_motion [--style S] [--scheme S] [--density 0..100] [--fps N]\n"
    "                      [--seconds S] [--size WxH] [--seed N] [--figures]\n"
    "The share of the screen changed within 100 ms and 2 s, and general flashes per second,\n"
    "of the screensaver at N frames per simulated second (1000) over S simulated seconds (20).\n";

std::optional<std::string> parse(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view option = argv[i];
        if (option == "--figures") {
            options.figures = true;
            continue;
        }
        if (i + 1 >= argc) return "missing value for " + std::string(option);
        const std::string_view value = argv[++i];
        bool ok = true;
        if (option == "--style") {
            ok = style_named(value, options.settings.style);
        } else if (option == "--scheme") {
            ok = scheme_named(value, options.settings.scheme);
        } else if (option == "--density") {
            ok = parse_number(value, options.settings.density, 0, 100);
        } else if (option == "--fps") {
            ok = parse_number(value, options.fps, 1.0, 1e8);
        } else if (option == "--seconds") {
            ok = parse_number(value, options.seconds, 2.0, 3600.0);
        } else if (option == "--seed") {
            ok = parse_number(value, options.seed, 0L, 2147483647L);
        } else if (option == "--size") {
            const auto x = value.find('x');
            ok = x != std::string_view::npos &&
                 parse_number(value.substr(0, x), options.width, 1, 16384) &&
                 parse_number(value.substr(x + 1), options.height, 1, 16384);
        } else {
            return "unknown option " + std::string(option);
        }
        if (!ok) return "bad value '" + std::string(value) + "' for " + std::string(option);
    }
    return std::nullopt;
}

// Relative luminance of each 8-bit sRGB component value, weighted for its channel.
struct Luminance {
    std::array<float, 256> red{}, green{}, blue{};
    Luminance() {
        for (int v = 0; v < 256; ++v) {
            const double c = v / 255.0;
            const double linear = c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
            red[v] = static_cast<float>(0.2126 * linear);
            green[v] = static_cast<float>(0.7152 * linear);
            blue[v] = static_cast<float>(0.0722 * linear);
        }
    }
    float of(std::uint32_t pixel) const {  // 0x00RRGGBB
        return red[(pixel >> 16) & 0xFF] + green[(pixel >> 8) & 0xFF] + blue[pixel & 0xFF];
    }
};

// Whether some area of the picture has at least a quarter of its pixels marked: one
// summed-area table, every placement of the area.
class AreaTest {
public:
    AreaTest(int width, int height)
        : width_(width),
          height_(height),
          area_width_(std::min(kAreaWidth, width)),
          area_height_(std::min(kAreaHeight, height)),
          least_((static_cast<long>(area_width_) * area_height_ + 3) / 4),
          sums_(static_cast<std::size_t>(width + 1) * (height + 1)) {}

    long least() const { return least_; }

    bool any(const std::vector<std::uint8_t>& marked) {
        const std::size_t stride = static_cast<std::size_t>(width_) + 1;
        for (int y = 0; y < height_; ++y) {
            std::int32_t row = 0;
            const std::uint8_t* in = &marked[static_cast<std::size_t>(y) * width_];
            std::int32_t* above = &sums_[static_cast<std::size_t>(y) * stride];
            std::int32_t* out = above + stride;
            for (int x = 0; x < width_; ++x) {
                row += in[x];
                out[x + 1] = above[x + 1] + row;
            }
        }
        for (int y = 0; y + area_height_ <= height_; ++y) {
            const std::int32_t* top = &sums_[static_cast<std::size_t>(y) * stride];
            const std::int32_t* bottom = top + static_cast<std::size_t>(area_height_) * stride;
            for (int x = 0; x + area_width_ <= width_; ++x) {
                const long count = static_cast<long>(bottom[x + area_width_]) - bottom[x] -
                                   top[x + area_width_] + top[x];
                if (count >= least_) return true;
            }
        }
        return false;
    }

private:
    int width_, height_, area_width_, area_height_;
    long least_;
    std::vector<std::int32_t> sums_;
};

struct Share {
    double sum = 0;
    double worst = 0;
    long count = 0;
    void add(double share) {
        sum += share;
        worst = std::max(worst, share);
        ++count;
    }
    double average() const { return count ? sum / static_cast<double>(count) : 0; }
};

// Everything measured from the pictures, one at a time.
class Watcher {
public:
    Watcher(int width, int height)
        : pixels_(static_cast<std::size_t>(width) * height),
          previous_(pixels_, 0),
          last_change_(pixels_, -kLongWindow - 1),
          extreme_(pixels_, 0.0f),
          direction_(pixels_, 0),
          rising_(pixels_, 0),
          falling_(pixels_, 0),
          area_(width, height) {}

    // The picture at the given index (0: the black screen before the first frame).
    void look(const Image& image, int index) {
        const std::uint32_t* now = image.pixels();
        long changed_now = 0, changed_long = 0, rises = 0, falls = 0;
        for (std::size_t i = 0; i < pixels_; ++i) {
            if (now[i] != previous_[i]) {
                previous_[i] = now[i];
                last_change_[i] = index;
            }
            if (last_change_[i] == index) ++changed_now;
            if (last_change_[i] > index - kLongWindow) ++changed_long;
            rising_[i] = falling_[i] = 0;
            const float l = luminance_.of(now[i]);
            float& extreme = extreme_[i];
            std::int8_t& direction = direction_[i];
            if (direction > 0 && l > extreme) extreme = l;  // rose further
            if (direction < 0 && l < extreme) extreme = l;  // fell further
            if (direction <= 0 && l - extreme >= kLeastChange && extreme < kDarkerBelow) {
                direction = 1;
                extreme = l;
                rising_[i] = 1;
                ++rises;
            } else if (direction >= 0 && extreme - l >= kLeastChange && l < kDarkerBelow) {
                direction = -1;
                extreme = l;
                falling_[i] = 1;
                ++falls;
            }
        }
        const double total = static_cast<double>(pixels_);
        if (index >= kShortWindow) in_100ms.add(changed_now / total);
        if (index >= kLongWindow) in_2s.add(changed_long / total);
        if (index % kPicturesPerSecond == 0) {
            // The ends of two-second windows that start on a whole second.
            constexpr std::size_t kKept = kLongWindow / kPicturesPerSecond;
            if (whole_seconds_.size() == kKept) {
                const std::vector<std::uint32_t>& then = whole_seconds_.front();
                long differing = 0;
                for (std::size_t i = 0; i < pixels_; ++i) differing += now[i] != then[i];
                across_2s.add(differing / total);
                whole_seconds_.erase(whole_seconds_.begin());
            }
            whole_seconds_.emplace_back(now, now + pixels_);
        }

        const bool up = rises >= area_.least() && area_.any(rising_);
        const bool down = falls >= area_.least() && area_.any(falling_);
        // Both at one picture (one area brighter, another darker): one transition, the
        // one that turns the sequence.
        if (up && down) {
            transition(index, last_direction_ > 0 ? -1 : 1);
        } else if (up) {
            transition(index, 1);
        } else if (down) {
            transition(index, -1);
        }
        // Transitions within the last second, pictures index-9 .. index.
        while (!transitions_.empty() && transitions_.front() <= index - kFlashWindow)
            transitions_.erase(transitions_.begin());
        if (index >= 1) {
            most_flashes = std::max(most_flashes, static_cast<long>(transitions_.size()) / 2);
        }
    }

    Share in_100ms, in_2s, across_2s;
    long most_flashes = 0;
    long screen_transitions = 0;

private:
    void transition(int index, int direction) {
        if (direction == last_direction_) return;
        last_direction_ = direction;
        transitions_.push_back(index);
        ++screen_transitions;
    }

    std::size_t pixels_;
    std::vector<std::uint32_t> previous_;
    std::vector<std::int32_t> last_change_;  // picture index of the pixel's last change
    std::vector<float> extreme_;             // luminance at or since the last transition
    std::vector<std::int8_t> direction_;     // of the last transition; 0: none yet
    std::vector<std::uint8_t> rising_, falling_;
    Luminance luminance_;
    AreaTest area_;
    int last_direction_ = 0;
    std::vector<int> transitions_;  // picture indexes, within the last second
    std::vector<std::vector<std::uint32_t>> whole_seconds_;  // the last two
};

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::string_view(argv[i]) == "--help") {
            std::fputs(kUsage.data(), stdout);
            return 0;
        }
    Options options;
    if (const auto error = parse(argc, argv, options)) {
        std::fprintf(stderr, "pattern_motion: %s\n%s", error->c_str(), kUsage.data());
        return 2;
    }

    std::error_code error;
    const fs::path folder =
        fs::temp_directory_path(error) / ("pattern-motion-" + std::to_string(getpid()));
    fs::create_directories(folder / "program", error);
    if (error) {
        std::fprintf(stderr, "pattern_motion: cannot make a scratch folder\n");
        return 1;
    }

    const int pictures = static_cast<int>(std::lround(options.seconds * kPicturesPerSecond));
    // The frame after which each picture is taken.
    const auto frame_of = [&](int picture) {
        return std::max(1L, std::lround(picture * options.fps / kPicturesPerSecond));
    };
    const long frames = frame_of(pictures);

    sim::SimWindowLayer layer(options.width, options.height, folder / "program", folder / "user");
    layer.args = "/s";
    layer.date = {6, 15};  // the holiday extras stay out of the picture
    layer.clock_seconds = static_cast<double>(options.seed);
    layer.milliseconds_per_yield = 1000.0 / options.fps;
    layer.frame_limit = frames;

    Watcher watcher(options.width, options.height);
    watcher.look(layer.surface(), 0);
    int next = 1;
    layer.on_yield = [&](long frame) {
        while (next <= pictures && frame >= frame_of(next)) watcher.look(layer.surface(), next++);
    };
    ScreensaverForm form1(layer.roles(), layer.args, options.settings);
    layer.listen(form1);
    const sim::Ending ending = layer.run(form1);
    fs::remove_all(folder, error);
    if (ending != sim::Ending::FrameLimit) {
        std::fprintf(stderr, "pattern_motion: the screensaver ended early\n");
        return 1;
    }

    const auto& style = row_of(options.settings.style);
    const auto& scheme = row_of(options.settings.scheme);
    const auto percent = [](double share) { return 100.0 * share; };
    if (options.figures) {
        std::printf(
            "frames %ld\nchanged_100ms_average %.3f\nchanged_100ms_worst %.3f\n"
            "changed_2s_average %.3f\nchanged_2s_worst %.3f\ndiffering_2s_average %.3f\n"
            "differing_2s_worst %.3f\nflashes_per_second %ld\nscreen_transitions %ld\n",
            frames, percent(watcher.in_100ms.average()), percent(watcher.in_100ms.worst),
            percent(watcher.in_2s.average()), percent(watcher.in_2s.worst),
            percent(watcher.across_2s.average()), percent(watcher.across_2s.worst),
            watcher.most_flashes, watcher.screen_transitions);
        return 0;
    }
    std::printf(
        "%s, %s, density %d, %dx%d, %.1f frames a simulated second, %.1f s (%ld frames), "
        "seed %ld\n",
        std::string(style.command_line_name).c_str(), std::string(scheme.command_line_name).c_str(),
        options.settings.density, options.width, options.height, options.fps, options.seconds,
        frames, options.seed);
    std::printf("  pixels changed within 100 ms   average %6.2f %%   worst %6.2f %%\n",
                percent(watcher.in_100ms.average()), percent(watcher.in_100ms.worst));
    std::printf("  pixels changed within 2 s      average %6.2f %%   worst %6.2f %%\n",
                percent(watcher.in_2s.average()), percent(watcher.in_2s.worst));
    std::printf("  pixels differing 2 s apart     average %6.2f %%   worst %6.2f %%\n",
                percent(watcher.across_2s.average()), percent(watcher.across_2s.worst));
    std::printf(
        "  general flashes per second     highest %ld   (%ld screen transitions in all; "
        "%d x %d area, 10 pictures a second)\n",
        watcher.most_flashes, watcher.screen_transitions, std::min(kAreaWidth, options.width),
        std::min(kAreaHeight, options.height));
    return 0;
}
