#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "port/window_layer.h"

namespace corvane {

// Where a file of the program lives. Its home is the program folder; where that cannot
// be written (a saver installed for all users), the user's own data folder keeps it.
// Once the user has a copy, that copy is the one read and written, so a stale file in
// the program folder never hides the user's choices.
class ProgramFile {
public:
    ProgramFile(Files& files, std::string_view name) : files_(files), name_(name) {}

    std::optional<std::string> read(std::size_t max_bytes);
    bool exists();
    void write(std::string_view bytes);
    // The copy that read() takes: the user's when there is one, else the program folder's
    // (which may not exist yet).
    std::string path_for_reading() const;

private:
    std::string in_program_folder() const;
    std::string in_user_folder() const;

    Files& files_;
    std::string_view name_;  // a plain name, the same in either place
};

}  // namespace corvane
