/*
 * Pins down when the stopwatch takes a new mark, using a fake clock that the tests advance by
 * hand: Elapsed marks only when the asked time has passed, while Reset marks at once. The
 * threshold is checked by itself first, because the float 1/60 widened to double is slightly
 * longer than the double 1/60. The last test uses the real system clock.
 */
#include "engine/core/StopWatch.h"

#include "engine/core/FrameLoop.h"
#include "tests/support/FakeFrameClock.h"

#include <gtest/gtest.h>

namespace {

TEST(StopWatchTest, FrameThresholdIsSinglePrecisionSixtiethWidened) {
    EXPECT_DOUBLE_EQ(detail::kFrameSeconds, 0.01666666753590107);
}

TEST(StopWatchTest, ElapsedComparesAgainstTheThresholdAndMarksOnlyWhenReached) {
    struct Case {
        double sinceMarkMs;
        bool expected;
    };
    // 16.666667 ms lies between the double 1/60 and the widened float 1/60: it must not count as a frame.
    const Case cases[] = {{0.0, false},       {16.0, false}, {16.666667, false},
                          {16.6666676, true}, {17.0, true},  {500.0, true}};
    for (const Case& c : cases) {
        FakeFrameClock clock;
        clock.now = 1000.0;
        StopWatch watch(clock);
        clock.Advance(c.sinceMarkMs);
        EXPECT_EQ(watch.Elapsed(detail::kFrameSeconds), c.expected) << c.sinceMarkMs << " ms";
        EXPECT_NEAR(watch.GetElapsed(), c.expected ? c.sinceMarkMs / 1000.0 : 0.0, 1e-12)
            << c.sinceMarkMs << " ms";
        // Only a successful Elapsed takes a new mark, from which a whole frame must pass again.
        clock.Advance(1.0);
        // After a success the mark is new and 1 ms is too short. After a failure the old mark
        // still counts: 16 + 1 = 17 ms passes, while 0 + 1 does not.
        EXPECT_EQ(watch.Elapsed(detail::kFrameSeconds), !c.expected && c.sinceMarkMs + 1.0 >= 16.6666676)
            << c.sinceMarkMs << " ms";
    }
}

TEST(StopWatchTest, ResetMeasuresSinceTheLastMarkAndMarksAgain) {
    FakeFrameClock clock;
    StopWatch watch(clock);
    clock.Advance(250.0);
    watch.Reset();
    EXPECT_DOUBLE_EQ(watch.GetElapsed(), 0.25);
    clock.Advance(10.0);
    EXPECT_FALSE(watch.Elapsed(detail::kFrameSeconds));
    EXPECT_DOUBLE_EQ(watch.GetElapsed(), 0.25) << "a failed Elapsed changes nothing";
    watch.Reset();
    EXPECT_DOUBLE_EQ(watch.GetElapsed(), 0.01);
}

TEST(StopWatchTest, SystemClockIsMonotonic) {
    FrameClock& clock = FrameClock::System();
    const double first = clock.Milliseconds();
    clock.Sleep(2);
    const double second = clock.Milliseconds();
    EXPECT_GE(second - first, 2.0);
}

} // namespace
