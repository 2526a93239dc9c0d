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
#include "platform/sim/sim_window_layer.h"
#include "settings/form2_design.h"
#include "settings/settings_file.h"

namespace {

using namespace corvane;
namespace fs = std::filesystem;

struct Run {
    std::string_view name;
    Form2Control style;
    Form2Control scheme;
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
    {"lines-millions", Option1, Option6, 50, 1, 200000, 320, 240, false, false},
    {"lines-the-blues-holiday", Option1, Option15, 50, 11, 100000, 640, 480, false, true},
    {"boxes-starburst", Option2, Option10, 50, 2, 200000, 320, 240, false, false},
    {"boxes-web-safe-fast", Option2, Option8, 100, 3, 200000, 320, 240, false, false},
    {"boxes-black-and-white-slow", Option2, Option11, 0, 4, 200000, 320, 240, false, false},
    {"boxes-traditional-holiday", Option2, Option12, 50, 7, 200000, 320, 240, false, true},
    {"boxes-old-school-automatic", Option2, Option7, 30, 9, 200000, 320, 240, true, false},
    {"boxes-contemporary-full-hd", Option2, Option13, 50, 12, 100000, 1920, 1080, false, false},
    {"crosshatch-corvane", Option3, Option9, 50, 5, 200000, 320, 240, false, false},
    {"crosshatch-greens-automatic-holiday", Option3, Option17, 50, 8, 200000, 320, 240, true, true},
    {"webs-underwater", Option4, Option16, 50, 6, 100000, 320, 240, false, false},
    {"webs-red-and-gold-full-hd", Option4, Option14, 70, 10, 20000, 1920, 1080, false, false},
};

struct Named {
    std::string_view name;
    Form2Control control;
};
constexpr Named kStyles[] = {
    {"lines", Option1}, {"boxes", Option2}, {"crosshatch", Option3}, {"webs", Option4}};
constexpr long kTimedFrames = 100000;

std::string settings_for(const Run& run) {
    struct NoEvents final : FormEvents {
        void button_clicked(int) override {}
        void activated() override {}
        void closed_by_user() override {}
    } no_events;
    Form form2(kForm2Design, no_events);
    form2.select(run.style);
    form2.select(run.scheme);
    form2.set_value(HScroll1, run.density);
    form2.set_value(Check1, run.automatic ? 1 : 0);
    form2.set_value(Check2, run.holiday ? 1 : 0);
    form2.set_value(Check3, run.holiday ? 1 : 0);
    return settings_file_text(form2, run.holiday);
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
    layer.write_file(layer.program_folder() + std::string(kSettingsFileName), settings_for(run));
    ScreensaverForm form1(layer);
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
        const Named schemes[] = {{"millions", Option6}, {"starburst", Option10}};
        for (const Named& scheme : schemes) {
            for (const Named& style : kStyles) {
                const Run run{style.name,   style.control, scheme.control, 50,    42,
                              kTimedFrames, 1920,          1080,           false, false};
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
