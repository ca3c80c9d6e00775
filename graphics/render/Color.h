#pragma once

// An RGBA colour, four floats normally from 0 to 1, stored contiguously so get() can feed a vec4 uniform.
class Color {
public:
    Color() = default;
    Color(float red, float green, float blue, float alpha);

    float Red() const { return rgba[0]; }
    float Green() const { return rgba[1]; }
    float Blue() const { return rgba[2]; }
    float Alpha() const { return rgba[3]; }

    // Red, green, blue, alpha in that order.
    const float* get() const { return rgba; }
    float* get() { return rgba; }
    void set(float red, float green, float blue, float alpha);

    bool operator==(const Color&) const = default;

private:
    float rgba[4] = {0.0f, 0.0f, 0.0f, 0.0f};
};
