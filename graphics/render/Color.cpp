#include "graphics/render/Color.h"

Color::Color(float red, float green, float blue, float alpha) : rgba_{red, green, blue, alpha} {}

void Color::set(float red, float green, float blue, float alpha) {
    rgba_[0] = red;
    rgba_[1] = green;
    rgba_[2] = blue;
    rgba_[3] = alpha;
}
