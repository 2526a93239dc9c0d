/*
 * Checks two argument readers against tables of cases. mode_of picks a Mode from the argument
 * text. read_window_handle reads a handle number and returns whether it fits a 32-bit signed
 * value; as the 77 cases show, it leaves the handle unchanged when the number does not fit.
 */
#include "host/command_line.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// Case matters and nothing is skipped: "/c" gives Dialog, but "/C" and " /c" give FullScreen.
TEST(ModeOf, TheFirstTwoCharactersDecideExactly) {
    const struct {
        const char* arguments;
        Mode mode;
    } cases[] = {
        {"", Mode::FullScreen},     {"/s", Mode::FullScreen},   {"/S", Mode::FullScreen},
        {"/C", Mode::FullScreen},   {"/P 5", Mode::FullScreen}, {"/", Mode::FullScreen},
        {" /c", Mode::FullScreen},  {"/c", Mode::Dialog},       {"/c:1234", Mode::Dialog},
        {"/a", Mode::Password},     {"/a 99", Mode::Password},  {"/p 1234", Mode::Preview},
        {"/p:1234", Mode::Preview}, {"/p", Mode::Preview},
    };
    for (const auto& c : cases)
        EXPECT_EQ(mode_of(c.arguments), c.mode) << '"' << c.arguments << '"';
}

// Blanks between digits are dropped, reading stops at a letter, and a fraction rounds half to
// even: 2.5 gives 2, 3.5 gives 4.
TEST(ReadWindowHandle, ReadsTheNumberAfterTheSwitch) {
    const struct {
        const char* text;
        bool fits;
        std::int32_t handle;
    } cases[] = {
        {" 1234", true, 1234},
        {":1234", true, 0},
        {"", true, 0},
        {"1 2\t3\n4", true, 1234},
        {"12abc34", true, 12},
        {"abc", true, 0},
        {"-5", true, -5},
        {"2.5", true, 2},
        {"3.5", true, 4},
        {"7.", true, 7},
        {"1e3", true, 1000},
        {"1e", true, 1},
        {".", true, 0},
        {" 2147483647", true, 2147483647},
        {" 2147483648", false, 77},
        {" 99999999999999999999999", false, 77},
        {"1e999", false, 77},
    };
    for (const auto& c : cases) {
        // 77 marks the value that a refused read must leave untouched.
        std::int32_t handle = 77;
        EXPECT_EQ(read_window_handle(c.text, handle), c.fits) << '"' << c.text << '"';
        EXPECT_EQ(handle, c.handle) << '"' << c.text << '"';
    }
}

TEST(ReadWindowHandle, AVeryLongArgumentIsReadWithoutTrouble) {
    std::int32_t handle = 0;
    EXPECT_TRUE(
        read_window_handle(std::string(100000, ' ') + "42" + std::string(100000, 'x'), handle));
    EXPECT_EQ(handle, 42);
}

}  // namespace
}  // namespace corvane
