#pragma once

#include <cstdint>
#include <vector>

// An RGBA8 texture made from bytes in memory, nearest filtering, for drawing tests. Row 0 of the data
// is the bottom row in OpenGL's texture coordinates. Needs a current OpenGL context for its whole life.
class TestTexture {
public:
    TestTexture(int width, int height, const std::vector<std::uint8_t>& rgba);
    ~TestTexture();

    TestTexture(const TestTexture&) = delete;
    TestTexture& operator=(const TestTexture&) = delete;

    // Binds the texture to the given texture unit and makes unit 0 active again.
    void Bind(int unit = 0) const;
    unsigned Name() const { return name; }

private:
    unsigned name = 0;
};
