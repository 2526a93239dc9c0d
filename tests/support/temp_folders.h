/*
 * Gives one test its own folder tree under the system temporary directory: "program" exists from
 * the start, "user" appears only once put_file writes below it, and the destructor removes the
 * whole tree. Every path derives from the root alone, so the helpers need no call order.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

namespace corvane::testing {

// A fresh program folder and user folder for one test, removed afterwards.
class TempFolders {
public:
    TempFolders() {
        root_ = std::filesystem::temp_directory_path() /
                ("corvane-test-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(root_ / "program");
    }
    ~TempFolders() {
        // Removal errors are swallowed through the error_code overload, so the destructor never
        // throws.
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    TempFolders(const TempFolders&) = delete;
    TempFolders& operator=(const TempFolders&) = delete;

    std::filesystem::path root() const { return root_; }
    std::filesystem::path program_file(const std::string& name) const {
        return root_ / "program" / name;
    }
    std::filesystem::path user_file(const std::string& name) const { return root_ / "user" / name; }

    static std::string contents(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }
    static void put_file(const std::filesystem::path& path, const std::string& bytes) {
        std::filesystem::create_directories(path.parent_path());
        // The stream is a temporary, so the file is closed when this statement ends, before any
        // later read of it.
        std::ofstream(path, std::ios::binary) << bytes;
    }

private:
    std::filesystem::path root_;
};

}  // namespace corvane::testing
