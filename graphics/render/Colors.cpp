/*
 * Builds each named colour afresh and returns it by value, so a caller may change its copy freely.
 * The shared helper fixes the alpha, and each dark variant halves the full channels of its bright
 * counterpart.
 */
#include "graphics/render/Colors.h"

namespace {
// Serves both as the helper's alpha and as the channel level of Grey and the dark colours, so
// changing it shifts both.
constexpr float kHalf = 0.5f;

Color Translucent(float red, float green, float blue) {
    return Color(red, green, blue, kHalf);
}
} // namespace

Color Colors::Black() {
    return Translucent(0.0f, 0.0f, 0.0f);
}
Color Colors::Blue() {
    return Translucent(0.0f, 0.0f, 1.0f);
}
Color Colors::Cyan() {
    return Translucent(0.0f, 1.0f, 1.0f);
}
Color Colors::DarkBlue() {
    return Translucent(0.0f, 0.0f, kHalf);
}
Color Colors::DarkCyan() {
    return Translucent(0.0f, kHalf, kHalf);
}
Color Colors::DarkGreen() {
    return Translucent(0.0f, kHalf, 0.0f);
}
Color Colors::DarkMagenta() {
    return Translucent(kHalf, 0.0f, kHalf);
}
Color Colors::DarkRed() {
    return Translucent(kHalf, 0.0f, 0.0f);
}
Color Colors::DarkYellow() {
    return Translucent(kHalf, kHalf, 0.0f);
}
Color Colors::Green() {
    return Translucent(0.0f, 1.0f, 0.0f);
}
Color Colors::Grey() {
    return Translucent(kHalf, kHalf, kHalf);
}
Color Colors::Magenta() {
    return Translucent(1.0f, 0.0f, 1.0f);
}
Color Colors::Red() {
    return Translucent(1.0f, 0.0f, 0.0f);
}
// Bypasses the helper, which would make it translucent.
Color Colors::White() {
    return Color(1.0f, 1.0f, 1.0f, 1.0f);
}
Color Colors::Yellow() {
    return Translucent(1.0f, 1.0f, 0.0f);
}
