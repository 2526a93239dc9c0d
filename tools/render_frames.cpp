// render_frames: runs the screensaver full screen on the simulated platform and prints, for
// each run of a fixed table, a hash of the picture it drew; with --time, the CPU time per
// frame of each draw style at 1920 x 1080, in a slow and a quick colour scheme. It is built
// natively and for 32-bit Windows, and both builds must print the same hashes: they share one
// rasterizer and must draw the same pixels.
//
//   render_frames           one line per run: its name and the picture's hash
//   render_frames --time    one line per draw style and scheme: microseconds of CPU time
//                           per frame
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>

#include <ctime>
#endif

#include "host/screensaver_form.h"
#include "frontends/sim/sim_window_layer.h"
#include "settings/settings.h"

namespace {

using namespace corvane;
namespace fs = std::filesystem;

struct Run {
    std::string_view name;
    DrawStyle style;
    ColorScheme scheme;
    int density;
    int seed;
    long frames;
    int width, height;
    bool automatic;  // the automatic change of style and scheme
    bool holiday;    // in the season, with snowflakes and trees
};

// Long runs of every style, slow and fast colours, restarts, automatic changes and the
// holiday extras drawing over the figures.
constexpr Run kRuns[] = {
    {"lines-millions", DrawStyle::Lines, ColorScheme::MillionsOfColors, 50, 1, 200000, 320, 240,
     false, false},
    {"lines-the-blues-holiday", DrawStyle::Lines, ColorScheme::TheBlues, 50, 11, 100000, 640, 480,
     false, true},
    {"boxes-starburst", DrawStyle::Boxes, ColorScheme::Starburst, 50, 2, 200000, 320, 240, false,
     false},
    {"boxes-web-safe-fast", DrawStyle::Boxes, ColorScheme::WebSafe, 100, 3, 200000, 320, 240, false,
     false},
    {"boxes-black-and-white-slow", DrawStyle::Boxes, ColorScheme::BlackAndWhite, 0, 4, 200000, 320,
     240, false, false},
    {"boxes-traditional-holiday", DrawStyle::Boxes, ColorScheme::HolidayTraditional, 50, 7, 200000,
     320, 240, false, true},
    {"boxes-old-school-automatic", DrawStyle::Boxes, ColorScheme::OldSchool, 30, 9, 200000, 320,
     240, true, false},
    {"boxes-contemporary-full-hd", DrawStyle::Boxes, ColorScheme::HolidayContemporary, 50, 12,
     100000, 1920, 1080, false, false},
    {"crosshatch-corvane", DrawStyle::Crosshatch, ColorScheme::Corvane, 50, 5, 200000, 320, 240,
     false, false},
    {"crosshatch-greens-automatic-holiday", DrawStyle::Crosshatch, ColorScheme::Greens, 50, 8,
     200000, 320, 240, true, true},
    {"webs-underwater", DrawStyle::Webs, ColorScheme::Underwater, 50, 6, 100000, 320, 240, false,
     false},
    {"webs-red-and-gold-full-hd", DrawStyle::Webs, ColorScheme::RedAndGold, 70, 10, 20000, 1920,
     1080, false, false},
};

struct NamedStyle {
    std::string_view name;
    DrawStyle style;
};
constexpr NamedStyle kStyles[] = {{"lines", DrawStyle::Lines},
                                  {"boxes", DrawStyle::Boxes},
                                  {"crosshatch", DrawStyle::Crosshatch},
                                  {"webs", DrawStyle::Webs}};
constexpr long kTimedFrames = 100000;

Settings settings_for(const Run& run) {
    return {.style = run.style,
            .scheme = run.scheme,
            .automatic_change = run.automatic,
            .snowflakes = run.holiday,
            .trees = run.holiday,
            .density = run.density};
}

std::uint64_t picture_hash(const Image& image) {
    std::uint64_t hash = 14695981039346656037u;  // FNV-1a
    auto add = [&](std::uint32_t word) {
        for (int byte = 0; byte < 4; ++byte, word >>= 8) {
            hash ^= word & 0xFFu;
            hash *= 1099511628211u;
        }
    };
    add(static_cast<std::uint32_t>(image.width()));
    add(static_cast<std::uint32_t>(image.height()));
    const std::size_t count = static_cast<std::size_t>(image.width()) * image.height();
    for (std::size_t i = 0; i < count; ++i) add(image.pixels()[i]);
    return hash;
}

long process_id() {
#ifdef _WIN32
    return static_cast<long>(GetCurrentProcessId());
#else
    return static_cast<long>(getpid());
#endif
}

double cpu_seconds() {
#ifdef _WIN32
    FILETIME created, exited, kernel, user;
    if (!GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user)) return 0;
    const auto ticks = (static_cast<std::uint64_t>(user.dwHighDateTime) << 32) | user.dwLowDateTime;
    return static_cast<double>(ticks) / 1e7;
#else
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
#endif
}

// Runs the screensaver for the run's frames; false when it ended early.
bool render(const Run& run, const fs::path& folder, std::uint64_t& hash) {
    sim::SimWindowLayer layer(run.width, run.height, folder / "program", folder / "user");
    layer.args = "/s";
    layer.date = run.holiday ? CalendarDate{12, 12} : CalendarDate{6, 15};
    layer.clock_seconds = run.seed;
    layer.frame_limit = run.frames;
    ScreensaverForm form1(layer.roles(), layer.args, settings_for(run));
    layer.listen(form1);
    if (layer.run(form1) != sim::Ending::FrameLimit) return false;
    hash = picture_hash(layer.surface());
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const bool timing = argc > 1 && std::string_view(argv[1]) == "--time";
    std::error_code error;
    const fs::path folder =
        fs::temp_directory_path(error) / ("render-frames-" + std::to_string(process_id()));
    fs::create_directories(folder / "program", error);
    if (error) {
        std::fprintf(stderr, "render_frames: cannot make a scratch folder\n");
        return 1;
    }
    int status = 0;
    if (timing) {
        // A slow colour ("Millions of Colors") and a quick one ("Starburst").
        struct NamedScheme {
            std::string_view name;
            ColorScheme scheme;
        };
        const NamedScheme schemes[] = {{"millions", ColorScheme::MillionsOfColors},
                                       {"starburst", ColorScheme::Starburst}};
        for (const NamedScheme& scheme : schemes) {
            for (const NamedStyle& style : kStyles) {
                const Run run{style.name,   style.style, scheme.scheme, 50,    42,
                              kTimedFrames, 1920,        1080,          false, false};
                std::uint64_t hash = 0;
                const double start = cpu_seconds();
                if (!render(run, folder, hash)) status = 1;
                const double seconds = cpu_seconds() - start;
                std::printf("%-12s %-10s %8.2f us/frame\n", style.name.data(), scheme.name.data(),
                            seconds * 1e6 / static_cast<double>(kTimedFrames));
            }
        }
    } else {
        for (const Run& run : kRuns) {
            std::uint64_t hash = 0;
            if (!render(run, folder, hash)) {
                std::fprintf(stderr, "render_frames: %s ended early\n", run.name.data());
                status = 1;
                continue;
            }
            std::printf("%s %016" PRIx64 "\n", run.name.data(), hash);
        }
    }
    fs::remove_all(folder, error);
    return status;
}
