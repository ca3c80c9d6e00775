/*
 * Supplies the process's real frame clock, a single shared instance created on the first System
 * call.
 */
#include "engine/core/FrameClock.h"

#include "engine/core/Compatibility.h"

#include <chrono>

namespace {

class SystemFrameClock final : public FrameClock {
public:
    double Milliseconds() override {
        const std::chrono::duration<double, std::milli> sinceStart = std::chrono::steady_clock::now() - start;
        return sinceStart.count();
    }
    void Sleep(int milliseconds) override { Compatibility::Sleep(milliseconds); }

private:
    // Taken at construction, so readings begin near zero; the steady clock never runs backwards
    // when the system time is changed.
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
};

} // namespace

FrameClock& FrameClock::System() {
    static SystemFrameClock clock;
    return clock;
}
