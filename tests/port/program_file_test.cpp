// Where a file of the program is read and written, as the program folder turns writable
// or read-only between saves.
#include "port/program_file.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {
namespace {

constexpr std::string_view kName = "settings.txt";
const std::string kProgramCopy = "C:\\Program Files\\Saver\\settings.txt";
const std::string kUserCopy = "C:\\Users\\someone\\AppData\\Local\\Saver\\settings.txt";

// Files in memory, in two folders, the program folder writable or not.
class FolderFiles final : public Files {
public:
    std::map<std::string, std::string> files;
    bool program_folder_writable = true;

    std::string path(Place place, std::string_view name) override {
        return path_in(place == Place::ProgramFolder ? "C:\\Program Files\\Saver"
                                                     : "C:\\Users\\someone\\AppData\\Local\\Saver",
                       name);
    }
    std::string path_in(const std::string& folder, std::string_view name) override {
        return folder + "\\" + std::string(name);
    }
    bool file_exists(const std::string& path) override { return files.contains(path); }
    std::optional<std::string> read_file(const std::string& path, std::size_t max_bytes) override {
        const auto file = files.find(path);
        if (file == files.end()) return std::nullopt;
        return file->second.substr(0, max_bytes);
    }
    bool write_file(const std::string& path, std::string_view bytes) override {
        if (path == kProgramCopy && !program_folder_writable) return false;
        files[path] = std::string(bytes);
        return true;
    }
};

struct Save {
    bool program_folder_writable;
    std::string bytes;
};

// Every save is what the next read gives, wherever the folders let it go; once the user
// has a copy, the saves stay with it (the reads prefer it), and the program folder's copy
// is left as it was.
TEST(ProgramFile, ReadsWhatTheLastSaveWroteWhateverTheProgramFolderAllowed) {
    struct Case {
        const char* what;
        std::map<std::string, std::string> before;
        std::vector<Save> saves;
        const char* read_from;  // the copy read at the end
        std::map<std::string, std::string> after;
    };
    const Case cases[] = {
        {"a writable program folder keeps the file",
         {},
         {{true, "1"}, {true, "2"}},
         kProgramCopy.c_str(),
         {{kProgramCopy, "2"}}},
        {"a read-only program folder sends it to the user's folder",
         {},
         {{false, "1"}, {false, "2"}},
         kUserCopy.c_str(),
         {{kUserCopy, "2"}}},
        {"a program folder that became writable: the user's copy goes on",
         {},
         {{false, "1"}, {true, "2"}},
         kUserCopy.c_str(),
         {{kUserCopy, "2"}}},
        {"a program folder that became read-only: the user's copy takes over",
         {},
         {{true, "1"}, {false, "2"}, {true, "3"}},
         kUserCopy.c_str(),
         {{kProgramCopy, "1"}, {kUserCopy, "3"}}},
        {"a stale copy in the program folder stays as it was",
         {{kProgramCopy, "old"}, {kUserCopy, "mine"}},
         {{true, "2"}},
         kUserCopy.c_str(),
         {{kProgramCopy, "old"}, {kUserCopy, "2"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FolderFiles files;
        files.files = c.before;
        ProgramFile file(files, kName);
        for (const Save& save : c.saves) {
            files.program_folder_writable = save.program_folder_writable;
            file.write(save.bytes);
            EXPECT_EQ(file.read(100), save.bytes);
            EXPECT_TRUE(file.exists());
        }
        EXPECT_EQ(file.path_for_reading(), c.read_from);
        EXPECT_EQ(files.files, c.after);
    }
}

TEST(ProgramFile, NoCopyReadsAsNone) {
    FolderFiles files;
    ProgramFile file(files, kName);
    EXPECT_FALSE(file.exists());
    EXPECT_EQ(file.read(100), std::nullopt);
    EXPECT_EQ(file.path_for_reading(), kProgramCopy);
}

}  // namespace
}  // namespace corvane
