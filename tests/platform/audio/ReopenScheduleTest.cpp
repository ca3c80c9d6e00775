// When a lost output is tried again: at once, then after each failure twice as long as before, up to 32 s.
#include "platform/audio/detail/ReopenSchedule.h"

#include <gtest/gtest.h>

namespace {

using FMOD::detail::ReopenSchedule;
using std::chrono::seconds;

// Hands the schedule made-up time points instead of reading a clock, so minutes of retries are
// checked without waiting.
TEST(ReopenScheduleTest, FailedAttemptsComeTwiceAsFarApartUpTo32Seconds) {
    ReopenSchedule schedule;
    const ReopenSchedule::Clock::time_point lost{seconds(100)};
    EXPECT_FALSE(schedule.Due(lost)) << "nothing is due before a loss";
    schedule.Lost();
    EXPECT_TRUE(schedule.Due(lost)) << "the first attempt is made at once";
    const int expectedGaps[] = {2, 4, 8, 16, 32, 32, 32};
    ReopenSchedule::Clock::time_point attempt = lost;
    for (const int gap : expectedGaps) {
        SCOPED_TRACE("after a gap of " + std::to_string(gap) + " s");
        // Each failure is dated at the attempt itself, so from 100 s the next attempts fall at
        // 102, 106, 114, 130, 162, 194 and 226 s.
        schedule.Failed(attempt);
        EXPECT_EQ(schedule.NextAttempt() - attempt, seconds(gap));
        EXPECT_FALSE(schedule.Due(schedule.NextAttempt() - seconds(1)));
        EXPECT_TRUE(schedule.Due(schedule.NextAttempt()));
        attempt = schedule.NextAttempt();
    }
    // Reopened has to cancel an attempt that is pending: the loop ends with one that is due at
    // exactly this time.
    schedule.Reopened();
    EXPECT_FALSE(schedule.Due(attempt + seconds(1000)));
    schedule.Lost();
    schedule.Failed(attempt);
    EXPECT_EQ(schedule.NextAttempt() - attempt, seconds(2)) << "a new loss starts again from 2 s";
}

} // namespace
