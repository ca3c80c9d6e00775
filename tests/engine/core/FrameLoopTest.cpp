#include "engine/core/FrameLoop.h"

#include "tests/support/FakeFrameClock.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// A host that records the phases it is asked to run and spends fake time in them.
class RecordingHost {
public:
    explicit RecordingHost(FakeFrameClock& clock) : clock(clock) {}

    void StartFrame() { calls.push_back("start"); }
    void UpdateFrame(float dt) {
        calls.push_back("update");
        dts.push_back(dt);
    }
    void RenderFrame() { calls.push_back("render"); }
    void EndFrame() {
        calls.push_back("end");
        const size_t frame = dts.size() - 1;
        clock.Advance(frame < workMs.size() ? workMs[frame] : defaultWorkMs);
        if (onEndFrame) {
            onEndFrame(frame);
        }
    }
    bool IsClosing() { return static_cast<int>(dts.size()) >= closeAfterFrames; }

    FakeFrameClock& clock;
    std::vector<double> workMs; // time spent by each frame, by index
    double defaultWorkMs = 3.0;
    int closeAfterFrames = 5;
    std::function<void(size_t)> onEndFrame;
    std::vector<std::string> calls;
    std::vector<float> dts;
};

struct LoopFixture : ::testing::Test {
    void Run() { detail::RunFrameLoop(host, watch, clock, running); }

    FakeFrameClock clock;
    StopWatch watch{clock};
    RecordingHost host{clock};
    bool running = false;
};

TEST_F(LoopFixture, PhasesRunInOrderEveryFrame) {
    host.closeAfterFrames = 2;
    Run();
    const std::vector<std::string> expected = {"start", "update", "render", "end",
                                               "start", "update", "render", "end"};
    EXPECT_EQ(host.calls, expected);
    EXPECT_FALSE(running);
}

TEST_F(LoopFixture, FramesArePacedToSixtyPerSecondInMillisecondSleeps) {
    struct Case {
        double workMs;
        float expectedDt;
        size_t sleepsPerFrame;
    };
    // A frame shorter than 1/60 s sleeps 1 ms at a time until 17 ms have passed; a longer one does not sleep,
    // and its whole duration becomes the next dt (no clamp).
    const Case cases[] = {
        {3.0, 0.017f, 14}, {16.0, 0.017f, 1}, {17.0, 0.017f, 0}, {40.0, 0.040f, 0}, {900.0, 0.9f, 0}};
    for (const Case& c : cases) {
        FakeFrameClock clock;
        StopWatch watch(clock);
        RecordingHost host(clock);
        host.defaultWorkMs = c.workMs;
        host.closeAfterFrames = 4;
        bool running = false;
        detail::RunFrameLoop(host, watch, clock, running);
        ASSERT_EQ(host.dts.size(), 4u);
        for (size_t frame = 1; frame < host.dts.size(); ++frame) {
            EXPECT_FLOAT_EQ(host.dts[frame], c.expectedDt) << c.workMs << " ms, frame " << frame;
        }
        // The pacing wait also follows the last frame.
        EXPECT_EQ(clock.sleeps.size(), 4 * c.sleepsPerFrame) << c.workMs << " ms";
        for (int sleep : clock.sleeps) {
            EXPECT_EQ(sleep, 1);
        }
    }
}

TEST_F(LoopFixture, FirstDtIsTheTimeSinceTheStopWatchWasMade) {
    clock.Advance(250.0); // what Engine::Initialize takes between the stopwatch's mark and the loop
    host.closeAfterFrames = 2;
    Run();
    EXPECT_FLOAT_EQ(host.dts[0], 0.25f);
    EXPECT_FLOAT_EQ(host.dts[1], 0.017f);
}

TEST_F(LoopFixture, SlowFrameIsFollowedByOneLargeDtAndNoCatchUp) {
    host.workMs = {3.0, 100.0, 3.0, 3.0};
    host.closeAfterFrames = 4;
    Run();
    ASSERT_EQ(host.dts.size(), 4u);
    EXPECT_FLOAT_EQ(host.dts[2], 0.100f);
    EXPECT_FLOAT_EQ(host.dts[3], 0.017f);
}

TEST_F(LoopFixture, SceneSwitchTimeIsNotCountedAfterTheReset) {
    // Frame 1 spends half a second switching scenes; the scene-change handler resets the stopwatch.
    host.workMs = {3.0, 500.0, 3.0};
    host.closeAfterFrames = 3;
    host.onEndFrame = [this](size_t frame) {
        if (frame == 1) {
            watch.Reset();
        }
    };
    Run();
    ASSERT_EQ(host.dts.size(), 3u);
    EXPECT_FLOAT_EQ(host.dts[2], 0.017f);
}

TEST_F(LoopFixture, ClearingTheRunningFlagInAFrameEndsTheLoopAfterIt) {
    host.closeAfterFrames = 100;
    host.onEndFrame = [this](size_t frame) {
        if (frame == 2) {
            running = false;
        }
    };
    Run();
    EXPECT_EQ(host.dts.size(), 3u);
}

TEST_F(LoopFixture, ClosingInTheFirstFrameRunsExactlyOneFrame) {
    host.closeAfterFrames = 1;
    Run();
    EXPECT_EQ(host.dts.size(), 1u);
    EXPECT_EQ(clock.now, 17.0) << "the pacing wait runs after the last frame";
}

} // namespace
