#pragma once
// A cross-fade between two named animations of one skeleton.

#include <string>

struct SpineMixData {
    std::string startAnimation;
    std::string endAnimation;
    float duration = 0.0f; // seconds of cross-fade from start to end
};
