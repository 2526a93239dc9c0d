#pragma once

#include "port/window_layer.h"

namespace corvane::win32 {

// Files: the program's folder, the user's data folder, and whole files read and replaced.
class Win32Files final : public Files {
public:
    std::string path(Place place, std::string_view name) override;
    std::string path_in(const std::string& folder, std::string_view name) override;
    // The folders of the two places, without a trailing separator (but "C:\\"); empty
    // when the system cannot say.
    std::string program_folder();
    std::string user_data_folder();
    bool file_exists(const std::string& path) override;
    std::optional<std::string> read_file(const std::string& path, std::size_t max_bytes) override;
    bool write_file(const std::string& path, std::string_view bytes) override;
};

}  // namespace corvane::win32
