// corvane-sim: runs the screensaver on the simulated platform and writes what it drew
// as a PNG picture; also writes the settings file that the properties dialog would save,
// so that scripts take its bytes from the program instead of copying them.
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "host/screensaver_form.h"
#include "port/option_values.h"
#include "frontends/sim/png_file.h"
#include "frontends/sim/sim_window_layer.h"
#include "settings/option_tables.h"
#include "settings/settings.h"
#include "settings/settings_file.h"

namespace {

using namespace corvane;
namespace fs = std::filesystem;

// The --style and --scheme lines of the usage: the names from the tables, wrapped.
template <class Rows>
std::string name_option_usage(std::string_view option, const Rows& rows,
                              std::string_view default_name, std::string_view what) {
    constexpr std::size_t kWidth = 80;
    constexpr std::size_t kDescriptionColumn = 47;
    const std::string indent(option.size() + 3, ' ');
    std::string text;
    std::string line = "  " + std::string(option) + " ";
    bool first = true;
    for (const auto& row : rows) {
        if (row.command_line_name.empty()) continue;
        const std::string name = (first ? "" : "|") + std::string(row.command_line_name);
        if (!first && line.size() + name.size() + 1 > kWidth) {
            text += line + "|\n";
            line = indent + std::string(row.command_line_name);
        } else {
            line += name;
        }
        first = false;
    }
    line.resize(std::max(line.size() + 1, kDescriptionColumn), ' ');
    return text + line + std::string(what) + " (" + std::string(default_name) + ")\n";
}

enum class Command { Render, SettingsFile, SchemeCodes };

struct Options {
    Command command = Command::Render;
    Settings settings;
    std::optional<bool> holiday_season;  // render: out unless given
    long frames = 200000;
    int width = 1920;
    int height = 1080;
    std::optional<long> seed;
    std::string output;
};

std::string usage() {
    const Options defaults;
    return "usage: corvane-sim render [options] -o FILE.png\n"
           "       corvane-sim settings-file [choices] --season in|out|today\n"
           "       corvane-sim scheme-codes\n"
           "render runs the screensaver full screen on a simulated display and saves the\n"
           "picture; settings-file writes to standard output the settings file that the\n"
           "properties dialog saves for the choices, in or out of the holiday season (1 to 25\n"
           "December) or as it would today; scheme-codes lists each colour scheme's name, its\n"
           "code in that file and the number above which the file's reader takes it.\n"
           "\n" +
           name_option_usage("--style", kDrawStyles,
                             row_of(defaults.settings.style).command_line_name, "draw style") +
           name_option_usage("--scheme", kColorSchemes,
                             row_of(defaults.settings.scheme).command_line_name, "colour scheme") +
           "  --density 0..100                             colour change density (50)\n"
           "  --auto-change, --snowflakes, --trees         ticked\n"
           "  --season in|out|today                        the holiday season, 1 to 25 December,\n"
           "                                               or not, or as today (render: out)\n"
           "  --speed 100..10000|unlimited                 frames per second (1000; settings-file\n"
           "                                               only: render draws frames, not time)\n"
           "  --frames N                                   frames to draw (200000)\n"
           "  --size WxH                                   screen size (1920x1080)\n"
           "  --seed N                                     random seed (from the clock)\n"
           "  -o FILE.png                                  where to write the picture\n"
           "  --help                                       this text\n";
}

int fail(const std::string& message) {
    std::fprintf(stderr, "corvane-sim: %s (try --help)\n", message.c_str());
    return 2;
}

bool parse_size(std::string_view text, int& width, int& height) {
    const auto x = text.find('x');
    if (x == std::string_view::npos) return false;
    constexpr int kLargest = 16384;
    return parse_number(text.substr(0, x), width, 1, kLargest) &&
           parse_number(text.substr(x + 1), height, 1, kLargest);
}

// The holiday season as the program sees it on the local date.
bool in_season_today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return is_holiday_season({local.tm_mon + 1, local.tm_mday});
}

// The check boxes, which take no value.
bool* check_box(std::string_view option, Settings& settings) {
    if (option == "--auto-change") return &settings.automatic_change;
    if (option == "--snowflakes") return &settings.snowflakes;
    if (option == "--trees") return &settings.trees;
    return nullptr;
}

// Parses the command line; an error message when it cannot.
std::optional<std::string> parse(int argc, char** argv, Options& options) {
    const std::string_view command = argc >= 2 ? argv[1] : "";
    if (command == "render") {
        options.command = Command::Render;
    } else if (command == "settings-file") {
        options.command = Command::SettingsFile;
    } else if (command == "scheme-codes") {
        options.command = Command::SchemeCodes;
    } else {
        return "expected the command 'render', 'settings-file' or 'scheme-codes'";
    }
    const bool render = options.command == Command::Render;
    const bool settings_file = options.command == Command::SettingsFile;
    for (int i = 2; i < argc; ++i) {
        const std::string_view option = argv[i];
        if (bool* box = render || settings_file ? check_box(option, options.settings) : nullptr) {
            *box = true;
            continue;
        }
        if (!render && !settings_file)
            return "unknown option " + std::string(option) + " for " + std::string(command);
        if (i + 1 >= argc) return "missing value for " + std::string(option);
        const std::string_view value = argv[++i];
        bool ok = true;
        if (option == "--style") {
            ok = style_named(value, options.settings.style);
        } else if (option == "--scheme") {
            ok = scheme_named(value, options.settings.scheme);
        } else if (option == "--density") {
            ok = parse_number(value, options.settings.density, 0, 100);
        } else if (settings_file && option == "--speed") {
            if (value == "unlimited")
                options.settings.speed = kUnlimitedSpeed;
            else
                ok = parse_number(value, options.settings.speed, kSlowestSpeed, kFastestSpeed);
        } else if (option == "--season") {
            ok = value == "in" || value == "out" || value == "today";
            options.holiday_season = value == "today" ? in_season_today() : value == "in";
        } else if (render && option == "--frames") {
            ok = parse_number(value, options.frames, 1L, 1000000000L);
        } else if (render && option == "--size") {
            ok = parse_size(value, options.width, options.height);
        } else if (render && option == "--seed") {
            long seed = 0;
            ok = parse_number(value, seed, 0L, 2147483647L);
            options.seed = seed;
        } else if (render && option == "-o") {
            options.output = value;
        } else {
            return "unknown option " + std::string(option) + " for " + std::string(command);
        }
        if (!ok) return "bad value '" + std::string(value) + "' for " + std::string(option);
    }
    if (render && options.output.empty()) return "no output file given (-o FILE.png)";
    if (settings_file && !options.holiday_season) return "no --season given (in, out or today)";
    return std::nullopt;
}

double seconds_since_midnight_now() {
    using namespace std::chrono;
    const auto now = system_clock::now().time_since_epoch();
    return static_cast<double>(duration_cast<milliseconds>(now).count() % 86400000) / 1000.0;
}

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::string_view(argv[i]) == "--help") {
            std::fputs(usage().c_str(), stdout);
            return 0;
        }
    Options options;
    if (const auto error = parse(argc, argv, options)) return fail(*error);
    if (options.command == Command::SettingsFile) {
        const std::string text = settings_file_text(options.settings, *options.holiday_season);
        if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() ||
            std::fflush(stdout) != 0)
            return fail("cannot write the settings file");
        return 0;
    }
    if (options.command == Command::SchemeCodes) {
        for (const ColorSchemeRow& row : kColorSchemes)
            std::printf("%s %d %d\n", std::string(row.command_line_name).c_str(), row.file_code,
                        row.file_threshold);
        return std::fflush(stdout) == 0 ? 0 : fail("cannot write the codes");
    }

    std::error_code error;
    const fs::path folder = fs::temp_directory_path() / ("corvane-sim-" + std::to_string(getpid()));
    fs::create_directories(folder / "program", error);
    if (error) return fail("cannot make a scratch folder in " + fs::temp_directory_path().string());

    sim::SimWindowLayer layer(options.width, options.height, folder / "program", folder / "user");
    layer.args = "/s";
    // A day in or out of the holiday season, when the extras act or not.
    layer.date =
        options.holiday_season.value_or(false) ? CalendarDate{12, 10} : CalendarDate{6, 15};
    layer.clock_seconds =
        options.seed ? static_cast<double>(*options.seed) : seconds_since_midnight_now();
    layer.frame_limit = options.frames;
    if (isatty(STDERR_FILENO)) {
        const long step = std::max(1L, options.frames / 100);
        layer.on_yield = [step, &options](long n) {
            if (n % step == 0 || n == options.frames)
                std::fprintf(stderr, "\rframe %ld of %ld", n, options.frames);
        };
    }

    ScreensaverForm form1(layer.roles(), layer.args, options.settings);
    layer.listen(form1);
    const sim::Ending ending = layer.run(form1);
    if (layer.on_yield) std::fputc('\n', stderr);
    fs::remove_all(folder, error);
    if (ending != sim::Ending::FrameLimit) return fail("the screensaver ended early");
    if (!write_png(options.output, layer.surface())) return fail("cannot write " + options.output);
    return 0;
}
