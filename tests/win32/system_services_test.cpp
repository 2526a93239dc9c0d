// The layer's system services against the real system: files, folders, the clock, the
// single instance, registry reads and starting programs.

#include <algorithm>
#include <string>
#include <vector>

#include "win32/layer_fixture.h"

namespace corvane::win32 {
namespace {

// A private folder for each case, removed with what it holds.
class FileTest : public LayerTest {
protected:
    // Each case gets the folder afresh; the result is not checked, so a folder already there under
    // the same process id is simply used as it is.
    void SetUp() override { CreateDirectoryA(folder_.c_str(), nullptr); }
    void TearDown() override {
        // Names come from files(), so folders made by the cases are cleared along with the files.
        for (const std::string& name : files()) {
            const std::string path = folder_ + "\\" + name;
            // Attributes go back to normal first, because DeleteFileA fails on a read-only file.
            SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
            // A name that cannot be deleted as a file is tried as a folder; RemoveDirectoryA only
            // takes empty ones, and the folders the cases make stay empty.
            if (!DeleteFileA(path.c_str())) RemoveDirectoryA(path.c_str());
        }
        // The folder goes last, once emptied, because RemoveDirectoryA fails on a folder that
        // still holds anything.
        RemoveDirectoryA(folder_.c_str());
    }

    // Lists what the folder holds, without the . and .. entries, in the order the search returns
    // them, so callers sort whenever more than one name may be left; a folder that cannot be
    // searched gives an empty list.
    std::vector<std::string> files() const {
        std::vector<std::string> names;
        WIN32_FIND_DATAA found;
        HANDLE search = FindFirstFileA((folder_ + "\\*").c_str(), &found);
        if (search == INVALID_HANDLE_VALUE) return names;
        do {
            const std::string name = found.cFileName;
            if (name != "." && name != "..") names.push_back(name);
        } while (FindNextFileA(search, &found));
        FindClose(search);
        return names;
    }

    std::string path(const char* name) const { return folder_ + "\\" + name; }

private:
    // Named by process id so that test processes running side by side each get their own folder;
    // GetTempPathA's path already ends with a backslash, so the name is appended directly.
    static std::string temp_folder() {
        char base[MAX_PATH];
        GetTempPathA(MAX_PATH, base);
        return std::string(base) + "corvane-layer-test-" + std::to_string(GetCurrentProcessId());
    }

    // Set when the fixture is constructed, before SetUp makes the folder on disk.
    const std::string folder_ = temp_folder();
};

TEST_F(FileTest, AreReplacedWhole) {
    const std::string settings = path("settings.txt");
    EXPECT_FALSE(files_.file_exists(settings));
    EXPECT_FALSE(files_.read_file(settings, 100).has_value());
    // Leading spaces and CR LF pairs are written as given and must read back byte for byte.
    EXPECT_TRUE(files_.write_file(settings, " 4145 \r\n 50 \r\n"));
    EXPECT_TRUE(files_.file_exists(settings));
    EXPECT_EQ(files_.read_file(settings, 100).value_or(""), " 4145 \r\n 50 \r\n");
    // A shorter second content leaves nothing of the first behind: the file is replaced whole, not
    // overwritten in place.
    EXPECT_TRUE(files_.write_file(settings, "new"));
    EXPECT_EQ(files_.read_file(settings, 100).value_or(""), "new");
    // A cap below the file's size cuts the read to 2 bytes instead of failing it.
    EXPECT_EQ(files_.read_file(settings, 2).value_or(""), "ne");   // the size cap
    EXPECT_EQ(files(), std::vector<std::string>{"settings.txt"});  // no temporary file left
}

// A save killed half-way left the file's temporary copy: the next save replaces it, and a
// file of any other name stays.
TEST_F(FileTest, TheNextSaveReplacesATemporaryCopyLeftBehind) {
    const std::string settings = path("settings.txt");
    // Both leftovers are made through write_file itself; afterwards only settings.txt.tmp, the
    // target's name plus .tmp, is gone, while the .99.tmp file stays.
    for (const char* name : {"settings.txt.tmp", "settings.txt.99.tmp"})
        ASSERT_TRUE(files_.write_file(path(name), " 41"));
    EXPECT_TRUE(files_.write_file(settings, "after"));
    EXPECT_EQ(files_.read_file(settings, 100).value_or(""), "after");
    std::vector<std::string> left = files();
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"settings.txt", "settings.txt.99.tmp"}));
}

TEST_F(FileTest, AFailedWriteLeavesNothingBehind) {
    EXPECT_FALSE(files_.write_file(path("missing\\x.txt"), "x"));
    CreateDirectoryA(path("taken").c_str(), nullptr);
    EXPECT_FALSE(files_.write_file(path("taken"), "x"));  // a folder is in the way
    // Neither failure leaves a file behind, temporary or not; only the folder made by the case
    // remains.
    EXPECT_EQ(files(), std::vector<std::string>{"taken"});
}

// A read-only, hidden or system file of that name is not the program's: a save leaves it
// as it was and says it failed, so that the settings go to the user's own folder.
TEST_F(FileTest, AFileThatIsNotOursStays) {
    struct Case {
        const char* name;
        DWORD attributes;
    };
    const Case cases[] = {
        {"readonly", FILE_ATTRIBUTE_READONLY},
        {"hidden", FILE_ATTRIBUTE_HIDDEN},
        {"system", FILE_ATTRIBUTE_SYSTEM},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(files_.write_file(path(c.name), "theirs"));
        // The attribute is set after the first write, so that write meets no obstacle and only the
        // second one is tested.
        SetFileAttributesA(path(c.name).c_str(), c.attributes);
        EXPECT_FALSE(files_.write_file(path(c.name), "ours")) << c.name;
        EXPECT_EQ(files_.read_file(path(c.name), 100).value_or(""), "theirs") << c.name;
        // The failed save must not have cleared the attribute on its way, so the bit is still set.
        EXPECT_EQ(GetFileAttributesA(path(c.name).c_str()) & c.attributes, c.attributes) << c.name;
    }
    std::vector<std::string> left = files();
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"hidden", "readonly", "system"}));
}

TEST_F(FileTest, OnlyNormalFilesExist) {
    struct Case {
        const char* name;
        DWORD attributes;
        bool exists;
    };
    const Case cases[] = {
        {"plain", FILE_ATTRIBUTE_NORMAL, true},
        {"readonly", FILE_ATTRIBUTE_READONLY, true},
        {"hidden", FILE_ATTRIBUTE_HIDDEN, false},
        {"system", FILE_ATTRIBUTE_SYSTEM, false},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(files_.write_file(path(c.name), "x"));
        // FILE_ATTRIBUTE_NORMAL clears every other attribute, so the plain case is a file with
        // none set.
        SetFileAttributesA(path(c.name).c_str(), c.attributes);
        EXPECT_EQ(files_.file_exists(path(c.name)), c.exists) << c.name;
    }
    CreateDirectoryA(path("folder").c_str(), nullptr);
    // A folder of that name does not count as an existing file.
    EXPECT_FALSE(files_.file_exists(path("folder")));
}

TEST_F(LayerTest, FoldersOfTheProgram) {
    char module[MAX_PATH];
    GetModuleFileNameA(nullptr, module, MAX_PATH);
    const std::string folder = files_.program_folder();
    ASSERT_FALSE(folder.empty());
    // The program folder is a prefix of the executable's path, followed by a backslash.
    EXPECT_EQ(std::string(module).rfind(folder + "\\", 0), std::size_t{0});
    EXPECT_TRUE(folder.back() != '\\' || folder.size() == 3);

    const std::string user = files_.user_data_folder();
    // 13 is the length of \Corvane Vuzi with its backslash; checking it first keeps substr from
    // throwing on a shorter path.
    ASSERT_GT(user.size(), std::size_t{13});
    EXPECT_EQ(user.substr(user.size() - 13), "\\Corvane Vuzi");
    const DWORD attributes = GetFileAttributesA(user.c_str());
    EXPECT_NE(attributes, INVALID_FILE_ATTRIBUTES);
    // The folder must exist as a directory once its path has been asked for.
    EXPECT_TRUE(attributes & FILE_ATTRIBUTE_DIRECTORY);

    // A file of the program is its place's folder and its name.
    EXPECT_EQ(files_.path(Place::ProgramFolder, "fhkoyknr.iqn"), folder + "\\fhkoyknr.iqn");
    EXPECT_EQ(files_.path(Place::UserData, "fhkoyknr.iqn"), user + "\\fhkoyknr.iqn");
    // A folder that already ends in a backslash gets no second one; an empty folder gives an empty
    // path, not the bare name.
    EXPECT_EQ(files_.path_in("C:\\", "MSINFO32.EXE"), "C:\\MSINFO32.EXE");
    EXPECT_EQ(files_.path_in("", "MSINFO32.EXE"), "");
}

TEST_F(LayerTest, ClockAndProcess) {
    // Only ranges are checked, since the values depend on when the test runs.
    const CalendarDate date = process_.today();
    EXPECT_GE(date.month, 1);
    EXPECT_LE(date.month, 12);
    EXPECT_GE(date.day, 1);
    EXPECT_LE(date.day, 31);
    const double seconds = process_.seconds_since_midnight();
    EXPECT_GE(seconds, 0);
    EXPECT_LT(seconds, 86400);
    // The single-instance id is the process id as a signed 32-bit value.
    EXPECT_EQ(single_instance_.process_id(), static_cast<std::int32_t>(GetCurrentProcessId()));
}

TEST_F(LayerTest, ASecondLayerFindsTheFirstRunning) {
    // Order matters: the fixture's layer is asked before a second one exists, and the second, made
    // while the first lives, sees it.
    EXPECT_FALSE(process_.another_instance_running());
    Win32Process second;
    EXPECT_TRUE(second.another_instance_running());
}

TEST_F(LayerTest, RegistryReads) {
    const char* key = "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion";
    // 1024 bytes is the cap on what the read may return.
    const RegistryValue version = services_.read_registry(key, "CurrentVersion", 1024);
    using Answer = RegistryValue::Answer;
    EXPECT_EQ(version.answer, Answer::Read);
    EXPECT_EQ(version.type, std::uint32_t{REG_SZ});
    ASSERT_GE(version.data.size(), std::size_t{2});
    EXPECT_EQ(version.data.back(), '\0');  // the NUL is counted

    EXPECT_EQ(services_.read_registry(key, "NoSuchValue", 1024).answer, Answer::Missing);
    // A missing key answers the same as a missing value.
    EXPECT_EQ(services_.read_registry("SOFTWARE\\No Such Key", "x", 1024).answer, Answer::Missing);
    // A 1-byte cap is below the at least 2 bytes seen above, so the read reports TooLarge and
    // keeps no partial data.
    const RegistryValue small = services_.read_registry(key, "CurrentVersion", 1);
    EXPECT_EQ(small.answer, Answer::TooLarge);
    EXPECT_TRUE(small.data.empty());
}

TEST_F(LayerTest, ProgramsThatCannotStart) {
    // Both a path to nothing and an empty path report false.
    EXPECT_FALSE(services_.start_program("C:\\no such folder\\no such program.exe"));
    EXPECT_FALSE(services_.start_program(""));
}

}  // namespace
}  // namespace corvane::win32
