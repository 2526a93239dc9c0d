#pragma once

#include <string_view>

namespace corvane {

// The system hands a program its whole command line, its own name first (in quotes when
// the path holds blanks). The screensaver's argument string is what follows the name,
// without the blanks that separate them.
constexpr std::string_view arguments_after_program_name(std::string_view line) {
    auto blank = [](char c) { return c == ' ' || c == '\t'; };
    std::size_t i = 0;
    while (i < line.size() && blank(line[i])) ++i;
    if (i < line.size() && line[i] == '"') {
        const std::size_t close = line.find('"', i + 1);
        i = close == std::string_view::npos ? line.size() : close + 1;
    } else {
        while (i < line.size() && !blank(line[i])) ++i;
    }
    while (i < line.size() && blank(line[i])) ++i;
    return line.substr(i);
}

// The folder of a file path, without a trailing separator, except for a drive's root,
// which keeps it ("C:\"), as the system names that folder.
constexpr std::string_view folder_of(std::string_view path) {
    const std::size_t slash = path.find_last_of("\\/");
    if (slash == std::string_view::npos) return {};
    if (slash == 2 && path[1] == ':') return path.substr(0, 3);
    return path.substr(0, slash);
}

}  // namespace corvane
