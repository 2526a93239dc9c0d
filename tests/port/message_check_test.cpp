// When the loop asks the system for messages: at the first yield, then at most once per
// interval, and at once again after an ask that found messages; an ask that takes long
// stretches the interval to twenty times its time, within the longest wait.
#include "port/message_check.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace corvane {
namespace {

TEST(MessageCheck, AsksAtMostOnceAnIntervalAndAtOnceAfterFindingMessages) {
    struct Step {
        std::int64_t now;
        bool due;
        bool found;             // what the ask finds, when due
        std::int64_t answered;  // and when
    };
    const Step steps[] = {
        {0, true, false, 0},            // the first yield
        {3, false, false, 0},           // within the interval
        {9, false, false, 0},           // still within
        {10, true, true, 10},           // an interval on; finds input
        {11, true, false, 11},          // at once again
        {12, false, false, 0},          // then an interval from that ask
        {20, false, false, 0},          // still within
        {21, true, false, 24},          // an interval on; the answer takes 3
        {80, false, false, 0},          // so the next waits 60 from that ask
        {81, true, false, 81},          // there; the answer is quick again
        {91, true, false, 130},         // an interval on; the answer takes 39
        {290, false, false, 0},         // the wait is the longest, 200
        {291, true, false, 291},        // there
        {100000, true, false, 100000},  // long after
        {100000, false, false, 0},      // and not twice
    };
    MessageCheck check(10, 200);
    for (const Step& step : steps) {
        const bool due = check.due(step.now);
        EXPECT_EQ(due, step.due) << "at " << step.now;
        if (due) check.answered(step.answered, step.found);
    }
}

}  // namespace
}  // namespace corvane
