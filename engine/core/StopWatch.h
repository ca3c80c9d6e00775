#pragma once
// Measures real time between marks, in seconds, for the frame loop's pacing.

#include "engine/core/FrameClock.h"

class StopWatch {
public:
    // Takes the first mark at once.
    explicit StopWatch(FrameClock& clock = FrameClock::System());

    // False, changing nothing, while less than `seconds` has passed since the last mark. Otherwise takes a
    // new mark and stores the time from the previous mark to it as the elapsed time.
    bool Elapsed(double seconds);
    // Takes a new mark unconditionally and stores the time since the previous one as the elapsed time.
    void Reset();

    // Seconds between the last two marks.
    double GetElapsed() const { return elapsed; }

private:
    void Mark();

    FrameClock* clock;
    double lastMark = 0.0; // milliseconds of `clock`
    double elapsed = 0.0;  // seconds
};
