#include "graphics/render/RenderInterface.h"

#include <cmath>

bool RenderInterface::operator<(RenderInterface& other) {
    return getDrawValue() < other.getDrawValue();
}

bool DrawValueBefore(float left, float right) {
    if (std::isnan(left) || std::isnan(right)) {
        return !std::isnan(left) && std::isnan(right);
    }
    return left < right;
}

bool compareFunction(RenderInterface* const& a, RenderInterface* const& b) {
    return DrawValueBefore(a->getDrawValue(), b->getDrawValue());
}
