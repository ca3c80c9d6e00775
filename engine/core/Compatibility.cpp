/*
 * Blocks the calling thread through the standard library, skipping zero and negative durations
 * entirely.
 */
#include "engine/core/Compatibility.h"

#include <chrono>
#include <thread>

namespace Compatibility {

void Sleep(int milliseconds) {
    if (milliseconds > 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    }
}

} // namespace Compatibility
