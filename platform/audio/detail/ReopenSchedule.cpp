/*
 * Works out when the next reopening attempt is due.
 */
#include "platform/audio/detail/ReopenSchedule.h"

#include <algorithm>

namespace FMOD::detail {

void ReopenSchedule::Lost() {
    waiting = true;
    // The earliest possible time makes Due() true at once.
    next = Clock::time_point::min();
    interval = kFirstInterval;
}

void ReopenSchedule::Failed(Clock::time_point now) {
    next = now + interval;
    interval = std::min(interval * 2, kLongestInterval);
}

} // namespace FMOD::detail
