#pragma once

#include "engine/core/FrameClock.h"

// A clock that stands still until the frame loop waits, and then moves on by exactly one frame: every frame
// of a run paced by it lasts 1/60 s whatever the machine, so a scripted run is the same every time.
class FixedStepClock final : public FrameClock {
public:
    // 1/60 s, rounded up to the next tenth of a microsecond so the loop's 1/60 s wait is always met at once.
    static constexpr double kStepMilliseconds = 16.6667;

    double Milliseconds() override { return now; }
    void Sleep(int) override { now += kStepMilliseconds; }

private:
    double now = 0.0;
};
