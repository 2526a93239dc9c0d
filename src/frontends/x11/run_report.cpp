/*
 * Writes the run's figures as name-value lines into a sibling ".new" file, then renames it over
 * the file named by CORVANE_REPORT_FILE.
 */
#include "frontends/x11/run_report.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace corvane::x11 {

void write_run_report(const RunFigures& figures) {
    const char* path = std::getenv("CORVANE_REPORT_FILE");
    if (!path) return;
    const std::string temporary = std::string(path) + ".new";
    {
        std::ofstream out(temporary);
        out << "frames " << figures.frames << "\nseconds " << figures.seconds
            << "\npresenting_seconds " << figures.presenting_seconds << "\npresents "
            << figures.presents << "\nshared_memory " << (figures.shared_memory ? 1 : 0) << "\n";
        if (figures.fps_text) out << "fps_text " << *figures.fps_text << "\n";
    }
    // The block above has already closed and flushed the stream; the rename then swaps the whole
    // file in at once.
    std::rename(temporary.c_str(), path);
}

}  // namespace corvane::x11
