/*
 * Orders drawables by draw value: operator< compares plain floats, while compareFunction goes
 * through the NaN-aware DrawValueBefore.
 */
#include "graphics/render/RenderInterface.h"

bool RenderInterface::operator<(RenderInterface& other) {
    return getDrawValue() < other.getDrawValue();
}

bool compareFunction(RenderInterface* const& a, RenderInterface* const& b) {
    return DrawValueBefore(a->getDrawValue(), b->getDrawValue());
}
