/*
 * Tests the two registry-driven parts of starting the system information tool: registry_text,
 * which reads one value into a string, and start_system_information, which takes the tool's path
 * from one key or else looks for the tool in a folder named under another. Both read the simulated
 * layer's registry map, keyed by key and value name, and the launch is judged by the layer's
 * records of started programs and message boxes. Each case table runs as a parameterised suite
 * whose test names are the case names.
 */
#include "about/system_info.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "about/about_fixture.h"

namespace corvane {
namespace {

using testing::AboutFixture;

// The value types the cases use: only text and number values change the result text; the others
// leave it as it was and still succeed.
constexpr std::uint32_t kRegText = 1;
constexpr std::uint32_t kRegExpandText = 2;
constexpr std::uint32_t kRegBinary = 3;
constexpr std::uint32_t kRegNumber = 4;
constexpr auto kAccessDenied = RegistryValue::Answer::Failed;
// The read's limit as the cases see it: a text of exactly this many characters is kept whole, one
// more fails with an empty text.
constexpr std::size_t kBufferSize = 1024;

const std::string kKey = "SOFTWARE\\Test";
const std::string kValue = "Value";
const std::string kPreviousText = "previous";

struct KeyValueCase {
    const char* name;
    std::optional<RegistryValue> stored;  // under kKey / kValue; none: not there
    bool result;
    std::string text;
};

// Failures name the case instead of dumping its bytes.
void PrintTo(const KeyValueCase& c, std::ostream* out) {
    *out << c.name;
}

std::string text_of_size(std::size_t size, char fill) {
    return std::string(size, fill);
}

// The text starts each case as kPreviousText. Missing or unopened values fail and clear it; a text
// value loses one trailing NUL, so ab\0cd\0\0 keeps ab\0cd\0; a number is read from four
// little-endian bytes and written in hex after &h without leading zeros, so bytes 78 56 34 12 give
// &h12345678 and four zero bytes give &h0.
const std::vector<KeyValueCase> kKeyValueCases = {
    {"MissingValue", std::nullopt, false, ""},
    {"KeyNotOpened", RegistryValue{kAccessDenied, 0, ""}, false, ""},
    {"TextWithCountedNul",
     RegistryValue{RegistryValue::Answer::Read, kRegText, std::string("C:\\Tools\\x.exe\0", 15)},
     true, "C:\\Tools\\x.exe"},
    {"TextWithoutNul", RegistryValue{RegistryValue::Answer::Read, kRegText, "C:\\Tools\\x.exe"},
     true, "C:\\Tools\\x.exe"},
    {"OnlyTheLastNulGoes",
     RegistryValue{RegistryValue::Answer::Read, kRegText, std::string("ab\0cd\0\0", 7)}, true,
     std::string("ab\0cd\0", 6)},
    {"EmptyTextWithNul", RegistryValue{RegistryValue::Answer::Read, kRegText, std::string(1, '\0')},
     true, ""},
    {"EmptyTextWithoutNul", RegistryValue{RegistryValue::Answer::Read, kRegText, ""}, true, ""},
    {"NumberSmall",
     RegistryValue{RegistryValue::Answer::Read, kRegNumber, std::string("\x1F\0\0\0", 4)}, true,
     "&h1F"},
    {"NumberBytesMostSignificantFirst",
     RegistryValue{RegistryValue::Answer::Read, kRegNumber, "\x78\x56\x34\x12"}, true,
     "&h12345678"},
    {"NumberZero", RegistryValue{RegistryValue::Answer::Read, kRegNumber, std::string(4, '\0')},
     true, "&h0"},
    {"NumberAllBits", RegistryValue{RegistryValue::Answer::Read, kRegNumber, "\xFF\xFF\xFF\xFF"},
     true, "&hFFFFFFFF"},
    {"ExpandTextLeavesTextAlone",
     RegistryValue{RegistryValue::Answer::Read, kRegExpandText, "%SystemRoot%"}, true,
     kPreviousText},
    {"BinaryLeavesTextAlone", RegistryValue{RegistryValue::Answer::Read, kRegBinary, "\x01\x02"},
     true, kPreviousText},
    {"FullBufferKeepsEveryCharacter",
     RegistryValue{RegistryValue::Answer::Read, kRegText, text_of_size(kBufferSize, 'x')}, true,
     text_of_size(kBufferSize, 'x')},
    {"OverBufferFails",
     RegistryValue{RegistryValue::Answer::Read, kRegText, text_of_size(kBufferSize + 1, 'x')},
     false, ""},
};

class RegistryTextTest : public AboutFixture, public ::testing::WithParamInterface<KeyValueCase> {};

TEST_P(RegistryTextTest, ReadsOneValueAsText) {
    const KeyValueCase& c = GetParam();
    // A second value under the same key checks that the read picks the named value and no other.
    if (c.stored) layer->registry[{kKey, kValue}] = *c.stored;
    layer->registry[{kKey, "Other"}] =
        RegistryValue{RegistryValue::Answer::Read, kRegText, "other"};
    // Starting from a non-empty text shows which cases overwrite, clear or keep it.
    std::string text = kPreviousText;
    EXPECT_EQ(registry_text(*layer, kKey, kValue, text), c.result);
    EXPECT_EQ(text, c.text);
}

INSTANTIATE_TEST_SUITE_P(Values, RegistryTextTest, ::testing::ValuesIn(kKeyValueCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Where the two registry locations point. "{tools}" stands for a folder of the test that
// holds the tool when tool_present is set.
const std::string kPathKey = "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO";
// Location 2 names a folder in which the tool must be found under the fixed file name
// MSINFO32.EXE.
const std::string kFolderKey = "SOFTWARE\\Microsoft\\Shared Tools Location";
const std::string kTools = "{tools}";
// The message the user gets whenever no tool is started, with the program's name as its caption.
const std::string kUnavailable = "System Information Is Unavailable At This Time";

struct LaunchCase {
    const char* name;
    std::optional<RegistryValue> path;    // location 1
    std::optional<RegistryValue> folder;  // location 2
    bool tool_present;
    bool programs_start;
    // The expected command after resolving; when absent the test expects no program started and
    // exactly one unavailable message box.
    std::optional<std::string> started;  // none: the message box instead
};

// Failures name the case instead of dumping its bytes.
void PrintTo(const LaunchCase& c, std::ostream* out) {
    *out << c.name;
}

RegistryValue text(const std::string& s) {
    return {RegistryValue::Answer::Read, kRegText, s + std::string(1, '\0')};
}

// Location 2 is used only when location 1 is missing or, as with a binary value, reads as empty,
// and then only when its folder holds the tool; a failed start, from either location, also ends in
// the message box.
const std::vector<LaunchCase> kLaunchCases = {
    // The registered path is trusted as it stands: no existence test, so a path that names
    // no file is still started (and the system reports the failure).
    {"PathWinsWithoutExistenceTest", text("C:\\Nowhere\\msinfo.exe"), text(kTools), true, true,
     "C:\\Nowhere\\msinfo.exe"},
    {"PathWithBlanksStartsAsIs", text("C:\\Program Files\\Tools\\msinfo32.exe"), std::nullopt,
     false, true, "C:\\Program Files\\Tools\\msinfo32.exe"},
    {"FolderWithTool", std::nullopt, text(kTools), true, true, kTools + "/MSINFO32.EXE"},
    {"FolderWithoutTool", std::nullopt, text(kTools), false, true, std::nullopt},
    {"EmptyFolderNamesNoTool", std::nullopt, text(""), false, true, std::nullopt},
    {"FolderUnreadable", std::nullopt, RegistryValue{kAccessDenied, 0, ""}, true, true,
     std::nullopt},
    {"NeitherLocation", std::nullopt, std::nullopt, false, true, std::nullopt},
    {"PathOfAnotherTypeIsEmpty", RegistryValue{RegistryValue::Answer::Read, kRegBinary, "\x01"},
     text(kTools), true, true, std::nullopt},
    {"StartFails", text("C:\\Tools\\msinfo32.exe"), std::nullopt, false, false, std::nullopt},
    {"StartFromFolderFails", std::nullopt, text(kTools), true, false, std::nullopt},
};

class StartSystemInformationTest : public AboutFixture,
                                   public ::testing::WithParamInterface<LaunchCase> {
protected:
    // The tools folder lies under the fixture's temporary root.
    std::string tools_folder() const { return (root() / "tools").string(); }
    // Replaces the first {tools} in a text with the real folder; a text without it comes back
    // unchanged.
    std::string resolve(std::string s) const {
        if (const auto at = s.find(kTools); at != std::string::npos)
            s.replace(at, kTools.size(), tools_folder());
        return s;
    }
    // The registry form does the same to the value's bytes, leaving its answer and type as given.
    RegistryValue resolve(RegistryValue value) const {
        value.data = resolve(value.data);
        return value;
    }
};

TEST_P(StartSystemInformationTest, StartsTheToolOrSaysItIsUnavailable) {
    const LaunchCase& c = GetParam();
    // The path is read from the PATH value of its key and the folder from the MSINFO value of the
    // other.
    if (c.path) layer->registry[{kPathKey, "PATH"}] = resolve(*c.path);
    if (c.folder) layer->registry[{kFolderKey, "MSINFO"}] = resolve(*c.folder);
    // Creating MSINFO32.EXE in the tools folder is what lets the folder cases find the tool.
    if (c.tool_present) put_file(root() / "tools" / "MSINFO32.EXE", "tool");
    // Decides whether the layer's start succeeds, so the failure cases can expect the message box.
    layer->programs_start = c.programs_start;

    start_system_information(*layer, *layer);

    if (c.started) {
        // The expected command is resolved the same way, so FolderWithTool expects the real tools
        // folder joined with /MSINFO32.EXE.
        EXPECT_EQ(layer->started_programs, std::vector<std::string>{resolve(*c.started)});
        EXPECT_TRUE(layer->message_boxes.empty());
    } else {
        EXPECT_TRUE(layer->started_programs.empty());
        using Box = std::pair<std::string, std::string>;
        EXPECT_EQ(layer->message_boxes, std::vector<Box>{Box(kUnavailable, "Corvane Vuzi")});
    }
}

INSTANTIATE_TEST_SUITE_P(Locations, StartSystemInformationTest, ::testing::ValuesIn(kLaunchCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace corvane
