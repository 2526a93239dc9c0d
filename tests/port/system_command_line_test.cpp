/*
 * Tests two path helpers. arguments_after_program_name skips leading blanks, the program name
 * (quoted or not) and the blanks after it, and returns the rest of the line. folder_of returns a
 * path up to its last separator.
 */
#include "port/system_command_line.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

struct ArgumentsCase {
    const char* line;
    const char* arguments;
};

class ArgumentsAfterProgramName : public testing::TestWithParam<ArgumentsCase> {};

TEST_P(ArgumentsAfterProgramName, AreWhatFollowsTheNameAndItsBlanks) {
    EXPECT_EQ(arguments_after_program_name(GetParam().line), GetParam().arguments);
}

// An unclosed quote makes the rest of the line part of the name, so no arguments are left. A tab
// separates the name from its arguments just as a space does.
INSTANTIATE_TEST_SUITE_P(
    Lines, ArgumentsAfterProgramName,
    testing::Values(
        ArgumentsCase{"corvane+.scr /s", "/s"},
        ArgumentsCase{"\"C:\\Program Files\\Corvane\\corvane+.scr\" /p 1234", "/p 1234"},
        ArgumentsCase{"\"C:\\Program Files\\Corvane\\corvane+.scr\"", ""},
        ArgumentsCase{"\"C:\\a b\\corvane+.scr\"/c", "/c"},  // nothing between quote and switch
        ArgumentsCase{"corvane+.scr", ""},
        ArgumentsCase{"corvane+.scr   /c:1234  ", "/c:1234  "},  // only the separating blanks go
        ArgumentsCase{"corvane+.scr\t/a", "/a"}, ArgumentsCase{"  corvane+.scr /S", "/S"},
        ArgumentsCase{"\"C:\\unclosed /s", ""}, ArgumentsCase{"", ""}));

// Fails the build, not just a test, if arguments_after_program_name can no longer be evaluated in
// a constant expression.
static_assert(arguments_after_program_name("x.scr /s") == "/s", "usable at compile time");

struct FolderCase {
    const char* path;
    const char* folder;
};

class FolderOf : public testing::TestWithParam<FolderCase> {};

TEST_P(FolderOf, IsThePathUpToItsLastSeparator) {
    EXPECT_EQ(folder_of(GetParam().path), GetParam().folder);
}

// Backslash and forward slash both count as separators. A UNC path keeps its leading double
// backslash, and a bare name gives an empty folder.
INSTANTIATE_TEST_SUITE_P(
    Paths, FolderOf,
    testing::Values(FolderCase{"C:\\Windows\\System32\\corvane+.scr", "C:\\Windows\\System32"},
                    FolderCase{"C:\\corvane+.scr", "C:\\"},  // a drive's root keeps its separator
                    FolderCase{"\\\\server\\share\\corvane+.scr", "\\\\server\\share"},
                    FolderCase{"Z:/tmp/corvane+.scr", "Z:/tmp"}, FolderCase{"corvane+.scr", ""}));

}  // namespace
}  // namespace corvane
