// corvane-sim: runs the screensaver on the simulated platform and writes what it drew
// as a PNG picture; also writes the settings file that the properties dialog would save,
// so that scripts take its bytes from the program instead of copying them.
#include <unistd.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "frontends/sim/png_file.h"
#include "frontends/sim/still_layer.h"
#include "host/screensaver.h"
#include "host/screensaver_form.h"
#include "port/driver.h"
#include "port/local_clock.h"
#include "port/option_values.h"
#include "settings/command_options.h"
#include "settings/option_tables.h"
#include "settings/settings.h"
#include "settings/settings_file.h"

namespace {

using namespace corvane;

// Chosen by parse from argv[1]; it decides which options are accepted and which branch main takes.
enum class Command { Render, SettingsFile, SchemeCodes, Season };

// The options of the one table that each command takes; render draws frames, not time,
// so only settings-file takes the speed.
constexpr std::array<std::string_view, 8> kRenderOptions = {
    "style", "scheme", "density", "auto-change", "snowflakes", "trees", "frames", "seed"};
// Only settings-file lists speed, and render alone lists frames and seed; an option missing from a
// command's list is not looked up in the table, so parse rejects it as unknown for that command.
constexpr std::array<std::string_view, 7> kSettingsFileOptions = {
    "style", "scheme", "density", "auto-change", "snowflakes", "trees", "speed"};
// Used both when --frames is not given and in the usage text, so the two agree.
constexpr long kDefaultFrames = 200000;

// Filled by parse; main reads only the fields that belong to its command.
struct Options {
    Command command = Command::Render;
    CommandOptions program;              // the settings, --frames, --seed
    std::optional<bool> holiday_season;  // render: out unless given
    // These defaults match the "(1920x1080)" shown in the usage text; --size overrides both.
    int width = 1920;
    int height = 1080;
    std::string output;
    std::optional<CalendarDate> date;  // season: the day asked about
};

// The options of the one table whose usage lines corvane-sim shares with the Linux programs.
constexpr std::array<std::string_view, 6> kSettingsOptions = {
    "style", "scheme", "density", "auto-change", "snowflakes", "trees"};
// Kept apart from kSettingsOptions so that the --seed usage line comes after --size rather than
// among the choices.
constexpr std::array<std::string_view, 1> kSeedOption = {"seed"};

// The settings and seed lines come from the shared option table (options_usage); the lines only
// corvane-sim takes are written out here.
std::string usage() {
    return "usage: corvane-sim render [options] -o FILE.png\n"
           "       corvane-sim settings-file [choices] --season in|out|today\n"
           "       corvane-sim scheme-codes\n"
           "       corvane-sim season [MM-DD]\n"
           "render runs the screensaver full screen on a simulated display and saves the\n"
           "picture; settings-file writes to standard output the settings file that the\n"
           "properties dialog saves for the choices, in or out of the holiday season (1 to\n"
           "25 December) or as it would today; scheme-codes lists each colour scheme's name,\n"
           "its code in that file and the number above which the file's reader takes it;\n"
           "season prints in or out: whether the day, or today, is in the holiday season.\n"
           "Today is the date CORVANE_TODAY says (MM-DD) where it is set, else the clock's.\n"
           "\n" +
           options_usage(kSettingsOptions) +
           usage_line("--season in|out|today",
                      "the holiday season, 1 to 25 December, or not, or as today (render: out)") +
           usage_line("--speed N",
                      "frames per second, 100 to 10000, or unlimited (1000; "
                      "settings-file only: render draws frames, not time)") +
           usage_line("--frames N", "frames to draw (" + std::to_string(kDefaultFrames) + ")") +
           usage_line("--size WxH", "screen size (1920x1080)") + options_usage(kSeedOption) +
           usage_line("-o FILE.png", "where to write the picture") +
           usage_line("--help", "this text");
}

// Every error exits with status 2, with the message on standard error.
int fail(const std::string& message) {
    std::fprintf(stderr, "corvane-sim: %s (try --help)\n", message.c_str());
    return 2;
}

// "800x600" is split at the first 'x'; each side goes to parse_number with the range 1 to 16384,
// and text with no 'x' fails at once.
bool parse_size(std::string_view text, int& width, int& height) {
    const auto x = text.find('x');
    if (x == std::string_view::npos) return false;
    constexpr int kLargest = 16384;
    return parse_number(text.substr(0, x), width, 1, kLargest) &&
           parse_number(text.substr(x + 1), height, 1, kLargest);
}

// Today as the program sees it: the date CORVANE_TODAY says, else the local date.
std::optional<CalendarDate> today() {
    // An unset or empty CORVANE_TODAY falls back to the local date; a set but unreadable one gives
    // none, so that callers report it instead of quietly using the clock.
    const char* given = std::getenv("CORVANE_TODAY");
    if (!given || !*given) return local_date();
    CalendarDate date;
    if (!parse_month_day(given, date)) return std::nullopt;
    return date;
}

// Returns the shared table's row only for a "--name" option that the given command lists; -o,
// --size, --season and every option of scheme-codes or season get null and are handled or rejected
// in parse.
const CommandOption* table_option(std::string_view option, Command command) {
    if (!option.starts_with("--")) return nullptr;
    option.remove_prefix(2);
    const auto takes = [option](const auto& names) {
        return std::ranges::find(names, option) != names.end();
    };
    if (command == Command::Render && takes(kRenderOptions)) return command_option(option);
    if (command == Command::SettingsFile && takes(kSettingsFileOptions))
        return command_option(option);
    return nullptr;
}

// Parses the command line; an error message when it cannot.
std::optional<std::string> parse(int argc, char** argv, Options& options) {
    // With no arguments the command is empty and falls through to the error below.
    const std::string_view command = argc >= 2 ? argv[1] : "";
    if (command == "render") {
        options.command = Command::Render;
    } else if (command == "settings-file") {
        options.command = Command::SettingsFile;
    } else if (command == "scheme-codes") {
        options.command = Command::SchemeCodes;
    } else if (command == "season") {
        options.command = Command::Season;
    } else {
        return "expected the command 'render', 'settings-file', 'scheme-codes' or 'season'";
    }
    const bool render = options.command == Command::Render;
    const bool settings_file = options.command == Command::SettingsFile;
    // season with a date takes exactly one argument and returns before the option loop; with none
    // it reaches the loop, which then has nothing to read.
    if (options.command == Command::Season && argc > 2) {
        CalendarDate date;
        if (argc > 3 || !parse_month_day(argv[2], date))
            return "season takes one date MM-DD, such as 12-24, or none for today";
        options.date = date;
        return std::nullopt;
    }
    // Switches take no value; every other option consumes the next argument as its value.
    for (int i = 2; i < argc; ++i) {
        const std::string_view option = argv[i];
        const CommandOption* row = table_option(option, options.command);
        if (row && row->kind == CommandOption::Kind::Switch) {
            row->apply("", options.program);
            continue;
        }
        // Only scheme-codes gets here with an argument, since season's arguments were handled
        // above: it accepts none at all.
        if (!render && !settings_file)
            return "unknown option " + std::string(option) + " for " + std::string(command);
        // A value-taking option that is the last argument has no value to read.
        if (i + 1 >= argc) return "missing value for " + std::string(option);
        const std::string_view value = argv[++i];
        bool ok = true;
        if (row) {
            // The settings file keeps only the speeds the dialog offers.
            ok = row->apply(value, options.program) && is_speed(options.program.settings.speed);
        } else if (option == "--season") {
            ok = value == "in" || value == "out" || value == "today";
            // "today" is resolved here, at parse time, so settings-file writes the season of that
            // date, such as in for 12-24.
            if (value == "today") {
                const std::optional<CalendarDate> date = today();
                if (!date) return "CORVANE_TODAY is not a date MM-DD, such as 12-24";
                options.holiday_season = is_holiday_season(*date);
            } else {
                options.holiday_season = value == "in";
            }
        } else if (render && option == "--size") {
            ok = parse_size(value, options.width, options.height);
        } else if (render && option == "-o") {
            options.output = value;
        } else {
            return "unknown option " + std::string(option) + " for " + std::string(command);
        }
        // The value is quoted in the message so that empty or blank values stay visible.
        if (!ok) return "bad value " + quoted_text(value) + " for " + std::string(option);
    }
    // The required options are checked only after the whole command line is read, so their order
    // does not matter.
    if (render && options.output.empty()) return "no output file given (-o FILE.png)";
    if (settings_file && !options.holiday_season) return "no --season given (in, out or today)";
    return std::nullopt;
}

// system_clock counts from the Unix epoch, so the remainder modulo 86400000 ms is the time of the
// UTC day: 12:00:00.250 gives 43200.25. It seeds the layer when --seed is not given.
double seconds_since_midnight_now() {
    using namespace std::chrono;
    const auto now = system_clock::now().time_since_epoch();
    return static_cast<double>(duration_cast<milliseconds>(now).count() % 86400000) / 1000.0;
}

}  // namespace

int main(int argc, char** argv) {
    // --help anywhere wins before any parsing, even after a bad command or value.
    for (int i = 1; i < argc; ++i)
        if (std::string_view(argv[i]) == "--help") {
            std::fputs(usage().c_str(), stdout);
            return 0;
        }
    Options options;
    if (const auto error = parse(argc, argv, options)) return fail(*error);
    // parse has made sure holiday_season is set for this command, so dereferencing it is safe.
    if (options.command == Command::SettingsFile) {
        const std::string text =
            settings_file_text(options.program.settings, *options.holiday_season);
        // Both the byte count and the flush are checked, so a full disk or a closed pipe ends with
        // status 2 instead of a truncated file.
        if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() ||
            std::fflush(stdout) != 0)
            return fail("cannot write the settings file");
        return 0;
    }
    if (options.command == Command::Season) {
        // The date given on the command line, else today as CORVANE_TODAY or the clock says.
        const std::optional<CalendarDate> date = options.date ? options.date : today();
        if (!date) return fail("CORVANE_TODAY is not a date MM-DD, such as 12-24");
        std::puts(is_holiday_season(*date) ? "in" : "out");
        return std::fflush(stdout) == 0 ? 0 : fail("cannot write the season");
    }
    if (options.command == Command::SchemeCodes) {
        // One line per scheme: its command-line name, its code in the settings file and the
        // threshold above which the file's reader takes it.
        for (const ColorSchemeRow& row : kColorSchemes)
            std::printf("%s %d %d\n", std::string(row.command_line_name).c_str(), row.file_code,
                        row.file_threshold);
        return std::fflush(stdout) == 0 ? 0 : fail("cannot write the codes");
    }

    // A day in or out of the holiday season, when the extras act or not.
    const CalendarDate date =
        options.holiday_season.value_or(false) ? CalendarDate{12, 10} : CalendarDate{6, 15};
    // The seed reaches the layer as a double: the --seed value, or the seconds since midnight.
    sim::StillLayer layer(options.width, options.height, date,
                          options.program.seed ? static_cast<double>(*options.program.seed)
                                               : seconds_since_midnight_now());
    const long frames = options.program.frames.value_or(kDefaultFrames);
    // Progress is shown only when standard error is a terminal, so redirected logs do not fill
    // with carriage returns.
    if (isatty(STDERR_FILENO)) {
        layer.on_progress = [frames, shown = -1L](long n) mutable {
            // Prints only when the whole percentage changes: with 200000 frames, about once every
            // 2000 frames; shown starts at -1 so the first call prints.
            if (n * 100 / frames == shown) return;
            shown = n * 100 / frames;
            std::fprintf(stderr, "\rframe %ld of %ld", n, frames);
        };
    }

    // The still is drawn as fast as the machine allows: the clock is simulated, and the
    // picture depends on the frames alone.
    options.program.settings.speed = kUnlimitedSpeed;
    // Built after the speed is set to unlimited, so the form gets that speed.
    ScreensaverForm form(layer.roles(), {}, options.program.settings);
    Driver driver(layer, layer.surface(), form, frames);
    // The layer is told of the driver only once the driver exists.
    layer.count_frames_of(driver);
    const Driver::Outcome outcome = driver.run(layer);
    // One last report with the frames actually drawn, then a newline so that later output starts
    // on a clean line.
    if (layer.on_progress) {
        layer.on_progress(driver.frames());
        std::fputc('\n', stderr);
    }
    // Only Still counts as success; on any other outcome no picture is written.
    if (outcome != Driver::Outcome::Still) return fail("the screensaver ended early");
    if (!write_png(options.output, layer.surface())) return fail("cannot write " + options.output);
    return 0;
}
