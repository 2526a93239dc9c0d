// The priority corvane takes: by hand the lowest; started by a screensaver program, the one
// that program chose, or XScreenSaver's default where it left the user's own.
#include "frontends/x11/priority.h"

#include <gtest/gtest.h>

namespace corvane::x11 {
namespace {

TEST(Priority, ByHandTheLowestHostedTheHostsChoiceOrTen) {
    const struct {
        bool hosted;
        int niceness;
        std::optional<int> set;
    } cases[] = {
        {false, 0, 19},
        {false, 5, 19},
        {false, 19, 19},
        {false, -5, 19},
        {true, 0, 10},
        {true, 10, std::nullopt},
        {true, 1, std::nullopt},
        {true, 19, std::nullopt},
        {true, -3, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(niceness_to_set(c.hosted, c.niceness), c.set)
            << (c.hosted ? "hosted" : "by hand") << " at nice " << c.niceness;
}

}  // namespace
}  // namespace corvane::x11
