#pragma once
// The real time the frame loop is paced by. The loop and its stopwatch read it through this interface so
// tests can substitute a clock that advances only when told to.

class FrameClock {
public:
    virtual ~FrameClock() = default;

    // Milliseconds of a monotonic real-time clock, counted from the first use in this process.
    virtual double Milliseconds() = 0;
    // Suspends the calling thread.
    virtual void Sleep(int milliseconds) = 0;

    // The process's real clock: std::chrono::steady_clock and Compatibility::Sleep.
    static FrameClock& System();
};
