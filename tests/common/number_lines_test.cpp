/*
 * Checks the line format number_line writes (a blank or minus sign, the digits, a blank and CR
 * LF), and checks that NumberLineReader reads such text field by field, reporting each failure
 * without stopping.
 */
#include "common/number_lines.h"

#include <gtest/gtest.h>

#include <limits>

namespace corvane {
namespace {

TEST(NumberLine, BlankForTheSignDigitsBlankCrLf) {
    EXPECT_EQ(number_line(50), " 50 \r\n");
    EXPECT_EQ(number_line(0), " 0 \r\n");
    EXPECT_EQ(number_line(-7), "-7 \r\n");
    EXPECT_EQ(number_line(195937825), " 195937825 \r\n");
    // The most negative int32 still prints with its minus sign and all ten digits.
    EXPECT_EQ(number_line(std::numeric_limits<std::int32_t>::min()), "-2147483648 \r\n");
}

TEST(NumberLineReader, ReadsWhatTheWriterWrites) {
    const std::int32_t values[] = {4145, 1981, 50, -3, 0, std::numeric_limits<std::int32_t>::max()};
    std::string text;
    for (auto v : values) text += number_line(v);
    NumberLineReader reader(text);
    for (auto v : values) {
        std::int32_t read = 99;
        ASSERT_TRUE(reader.next(read));
        EXPECT_EQ(read, v);
    }
    std::int32_t after_end = 99;
    // Past the last field, next returns false and keeps the target's prior value.
    EXPECT_FALSE(reader.next(after_end));
    EXPECT_EQ(after_end, 99);
}

TEST(NumberLineReader, UnreadableFieldsLeaveTheValueAndReadingGoesOn) {
    // Blanks, tabs, CR and LF all separate fields: "abc" and "3x" are not numbers, 99999999999
    // exceeds int32, and "+8" reads as 8.
    NumberLineReader reader("  12\t\r\n\r\nabc 99999999999 +8 3x -4");
    const struct {
        bool ok;
        std::int32_t value;
    } expected[] = {{true, 12}, {false, 5}, {false, 5}, {true, 8}, {false, 5}, {true, -4}};
    for (const auto& e : expected) {
        std::int32_t v = 5;
        EXPECT_EQ(reader.next(v), e.ok);
        EXPECT_EQ(v, e.value);
    }
}

}  // namespace
}  // namespace corvane
