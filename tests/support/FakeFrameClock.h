#pragma once
// A clock that moves only when told to; its sleeps advance it by exactly the time asked for.

#include "engine/core/FrameClock.h"

#include <vector>

class FakeFrameClock : public FrameClock {
public:
    double Milliseconds() override { return now; }
    void Sleep(int milliseconds) override {
        now += milliseconds;
        sleeps.push_back(milliseconds);
    }
    void Advance(double milliseconds) { now += milliseconds; }

    double now = 0.0;
    std::vector<int> sleeps;
};
