#pragma once
// The fixed-step main loop, written once for any host with the four frame phases and IsClosing: the
// AutoEngine runs it on the Engine, tests run it on a recording host with a fake clock.

#include "engine/core/FrameClock.h"
#include "engine/core/StopWatch.h"

namespace detail {

// Frames run at most this often: the single-precision 1/60 widened to double (0.01666666753590107 s).
inline constexpr double kFrameSeconds = static_cast<double>(1.0f / 60.0f);

// Runs frames until `running` is cleared (by IsClosing, or by the host from inside a phase). Each frame's
// dt is the stopwatch's elapsed time: the first one is the time since the stopwatch was made, later ones
// the time between pacing marks, never clamped. The pacing wait also follows the last frame.
template <typename Host>
void RunFrameLoop(Host& host, StopWatch& stopWatch, FrameClock& clock, bool& running) {
    stopWatch.Reset();
    running = true;
    do {
        host.StartFrame();
        host.UpdateFrame(static_cast<float>(stopWatch.GetElapsed()));
        host.RenderFrame();
        host.EndFrame();
        if (host.IsClosing()) {
            running = false;
        }
        while (!stopWatch.Elapsed(kFrameSeconds)) {
            clock.Sleep(1);
        }
    } while (running);
}

} // namespace detail
