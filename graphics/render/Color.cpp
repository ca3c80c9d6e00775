/*
 * Stores the four channels exactly as given, without clamping, in red-to-alpha order.
 */
#include "graphics/render/Color.h"

Color::Color(float red, float green, float blue, float alpha) : rgba{red, green, blue, alpha} {}

void Color::set(float red, float green, float blue, float alpha) {
    rgba[0] = red;
    rgba[1] = green;
    rgba[2] = blue;
    rgba[3] = alpha;
}
