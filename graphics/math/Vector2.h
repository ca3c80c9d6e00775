#pragma once

// Small float vectors are plain values: all-zero by default, copied by value.
struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    constexpr bool operator==(const Vector2&) const = default;
};
