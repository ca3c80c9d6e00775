/*
 * Compares the clock's current milliseconds with the last mark, so an Elapsed call that answers
 * true also starts the next interval.
 */
#include "engine/core/StopWatch.h"

StopWatch::StopWatch(FrameClock& clock) : clock(&clock) {
    lastMark = this->clock->Milliseconds();
}

bool StopWatch::Elapsed(double seconds) {
    if ((clock->Milliseconds() - lastMark) / 1000.0 < seconds) {
        return false;
    }
    Mark();
    return true;
}

void StopWatch::Reset() {
    Mark();
}

void StopWatch::Mark() {
    const double now = clock->Milliseconds();
    elapsed = (now - lastMark) / 1000.0;
    lastMark = now;
}
