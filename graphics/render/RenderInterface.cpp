#include "graphics/render/RenderInterface.h"

#include <cmath>

bool RenderInterface::operator<(RenderInterface& other) {
    return getDrawValue() < other.getDrawValue();
}

bool compareFunction(RenderInterface* const& a, RenderInterface* const& b) {
    const float left = a->getDrawValue();
    const float right = b->getDrawValue();
    if (std::isnan(left) || std::isnan(right)) {
        return !std::isnan(left) && std::isnan(right);
    }
    return *a < *b;
}
