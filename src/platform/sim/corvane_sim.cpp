// corvane-sim: runs the screensaver on the simulated platform and writes what it drew
// as a PNG picture.
#include <unistd.h>

#include <array>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "host/screensaver.h"
#include "platform/sim/png_file.h"
#include "platform/sim/sim_window_layer.h"
#include "settings/form2_design.h"
#include "settings/setting_names.h"
#include "settings/settings_file.h"

namespace {

using namespace corvane;
namespace fs = std::filesystem;

// main looks for --help among all arguments before parsing, so it prints this text even beside bad
// options.
constexpr std::string_view kUsage =
    "usage: corvane-sim render [options] -o FILE.png\n"
    "Runs the screensaver full screen on a simulated display and saves the picture.\n"
    "\n"
    "  --style lines|boxes|crosshatch|webs          draw style (lines)\n"
    "  --scheme millions|old-school|web-safe|corvane|starburst|black-and-white|\n"
    "           holiday-traditional|holiday-contemporary|red-and-gold|the-blues|\n"
    "           underwater|greens                    colour scheme (millions)\n"
    "  --density 0..100                             colour change density (50)\n"
    "  --frames N                                   frames to draw (200000)\n"
    "  --size WxH                                   screen size (1920x1080)\n"
    "  --seed N                                     random seed (from the clock)\n"
    "  -o FILE.png                                  where to write the picture\n"
    "  --help                                       this text\n";

// Fields start at the defaults the usage text names, and parse overwrites only those whose options
// appear. A repeated option keeps its last value.
struct Options {
    int style = Option1;
    int scheme = Option6;
    int density = 50;
    long frames = 200000;
    int width = 1920;
    int height = 1080;
    // When empty, the simulated clock takes the real time of day. A given seed becomes the clock's
    // seconds since midnight, which the form seeds its random numbers from.
    std::optional<long> seed;
    std::string output;
};

int fail(const std::string& message) {
    std::fprintf(stderr, "corvane-sim: %s (try --help)\n", message.c_str());
    // Every usage or run failure exits with 2, apart from success's 0.
    return 2;
}

template <typename T>
bool parse_number(std::string_view text, T& value, T lowest, T highest) {
    T parsed{};
    // from_chars must consume the whole text, so "12x", an empty value, leading spaces or a plus
    // sign all fail. On any failure value is left as it was.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    if (error != std::errc{} || end != text.data() + text.size()) return false;
    if (parsed < lowest || parsed > highest) return false;
    value = parsed;
    return true;
}

template <std::size_t N>
bool parse_name(std::string_view text, const std::array<SettingName, N>& names, int& control) {
    // The first entry whose name matches gives the control. Matching is exact and case-sensitive.
    for (const SettingName& n : names)
        if (n.name == text) {
            control = n.control;
            return true;
        }
    return false;
}

bool parse_size(std::string_view text, int& width, int& height) {
    // The text is split at the first 'x': "1920x1080" gives "1920" and "1080", each of which must
    // lie in 1 to 16384.
    const auto x = text.find('x');
    if (x == std::string_view::npos) return false;
    constexpr int kLargest = 16384;
    return parse_number(text.substr(0, x), width, 1, kLargest) &&
           parse_number(text.substr(x + 1), height, 1, kLargest);
}

// Parses the command line; an error message when it cannot.
std::optional<std::string> parse(int argc, char** argv, Options& options) {
    // The command sits in argv[1], and options begin at argv[2].
    if (argc < 2 || std::string_view(argv[1]) != "render") return "expected the command 'render'";
    for (int i = 2; i < argc; ++i) {
        const std::string_view option = argv[i];
        // Every option takes a value, so the loop consumes arguments in pairs. A final option with
        // nothing after it is an error.
        if (i + 1 >= argc) return "missing value for " + std::string(option);
        const std::string_view value = argv[++i];
        bool ok = true;
        if (option == "--style") {
            ok = parse_name(value, kStyleNames, options.style);
        } else if (option == "--scheme") {
            ok = parse_name(value, kSchemeNames, options.scheme);
        } else if (option == "--density") {
            ok = parse_number(value, options.density, 0, 100);
        } else if (option == "--frames") {
            ok = parse_number(value, options.frames, 1L, 1000000000L);
        } else if (option == "--size") {
            ok = parse_size(value, options.width, options.height);
        } else if (option == "--seed") {
            long seed = 0;
            ok = parse_number(value, seed, 0L, 2147483647L);
            // The seed is stored before ok is checked, but a bad value still makes parse return
            // its error below.
            options.seed = seed;
        } else if (option == "-o") {
            options.output = value;
        } else {
            return "unknown option " + std::string(option);
        }
        if (!ok) return "bad value '" + std::string(value) + "' for " + std::string(option);
    }
    // -o is the only option without a default.
    if (options.output.empty()) return "no output file given (-o FILE.png)";
    return std::nullopt;
}

// The settings file the screensaver will find beside itself.
std::string settings_for(const Options& options) {
    // Form needs a FormEvents. None fire while the settings text is built, so each handler does
    // nothing.
    struct NoEvents final : FormEvents {
        void button_clicked(int) override {}
        void activated() override {}
        void closed_by_user() override {}
    } no_events;
    // The settings dialog's form is built from its design, given the chosen option buttons and
    // density, and then turned into the text of the settings file.
    Form form2(kForm2Design, no_events);
    form2.select(options.style);
    form2.select(options.scheme);
    form2.set_value(HScroll1, options.density);
    return settings_file_text(form2, false);
}

double seconds_since_midnight_now() {
    using namespace std::chrono;
    const auto now = system_clock::now().time_since_epoch();
    // system_clock counts from midnight UTC, so milliseconds modulo 86400000 give the time into
    // the UTC day: 12:00:00.250 gives 43200.25.
    return static_cast<double>(duration_cast<milliseconds>(now).count() % 86400000) / 1000.0;
}

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::string_view(argv[i]) == "--help") {
            std::fputs(kUsage.data(), stdout);
            return 0;
        }
    Options options;
    if (const auto error = parse(argc, argv, options)) return fail(*error);

    std::error_code error;
    // The process id in the name keeps simultaneous runs from sharing a scratch folder.
    const fs::path folder = fs::temp_directory_path() / ("corvane-sim-" + std::to_string(getpid()));
    // The error_code overload reports failure without throwing.
    fs::create_directories(folder / "program", error);
    if (error) return fail("cannot make a scratch folder in " + fs::temp_directory_path().string());

    sim::SimWindowLayer layer(options.width, options.height, folder / "program", folder / "user");
    layer.args = "/s";
    // 15 June is outside 1 to 25 December, so is_holiday_season is false.
    layer.date = {6, 15};  // the holiday extras stay out of the picture
    layer.clock_seconds =
        options.seed ? static_cast<double>(*options.seed) : seconds_since_midnight_now();
    // Reaching this many frames is the only ending main accepts as success.
    layer.frame_limit = options.frames;
    // The settings file is written into the program folder before the run, where the form will
    // look for it.
    layer.write_file(layer.program_folder() + std::string(kSettingsFileName),
                     settings_for(options));
    if (isatty(STDERR_FILENO)) {
        // Progress is printed about a hundred times: 200000 frames give a step of 2000. The floor
        // of 1 covers fewer than 100 frames, and the last frame is always printed.
        const long step = std::max(1L, options.frames / 100);
        layer.on_yield = [&](long n) {
            if (n % step == 0 || n == options.frames)
                std::fprintf(stderr, "\rframe %ld of %ld", n, options.frames);
        };
    }

    const sim::Ending ending = layer.run([&] { run_screensaver(layer); });
    // The newline ends the \r progress line only when one was printed.
    if (layer.on_yield) std::fputc('\n', stderr);
    // The scratch folder is removed before the ending is checked, so it goes on both paths. Any
    // removal error is ignored.
    fs::remove_all(folder, error);
    if (ending != sim::Ending::FrameLimit) return fail("the screensaver ended early");
    // The picture is what the surface holds when the frame limit stopped the run.
    if (!write_png(options.output, layer.surface())) return fail("cannot write " + options.output);
    return 0;
}
