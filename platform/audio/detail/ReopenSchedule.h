#pragma once
// When to try to open an output again after it was lost. Each attempt blocks the frame while OpenAL probes
// its backends, so failed attempts come further and further apart: 2 s at first, doubling up to 32 s.

#include <chrono>

namespace FMOD::detail {

class ReopenSchedule {
public:
    using Clock = std::chrono::steady_clock;

    static constexpr Clock::duration kFirstInterval = std::chrono::seconds(2);
    static constexpr Clock::duration kLongestInterval = std::chrono::seconds(32);

    // The output was lost: attempts are due from now on, the first interval applies after the first failure.
    void Lost();
    // An attempt made at `now` failed: the next is due one interval later, and the interval doubles.
    void Failed(Clock::time_point now);
    // An output is open again: no more attempts.
    void Reopened() { waiting = false; }

    bool Waiting() const { return waiting; }
    bool Due(Clock::time_point now) const { return waiting && now >= next; }
    Clock::time_point NextAttempt() const { return next; }

private:
    bool waiting = false;
    Clock::time_point next;
    Clock::duration interval{};
};

} // namespace FMOD::detail
