#pragma once

#include <string>

// A 2D OpenGL texture: either loaded from an image file (owned, deleted with this object) or wrapping an
// existing texture name (not owned). A file that cannot be decoded gives a 0 x 0 texture and one message
// on the standard error stream naming the file; drawing with it shows nothing but goes on.
class Texture {
public:
    // Decodes the image to RGBA, scales large art down (see detail::LimitTextureSize) and uploads it with
    // repeat wrapping and linear filtering. Without a current OpenGL context only the size is known.
    explicit Texture(std::string path);
    // Wraps an existing texture (a frame buffer's colour texture) without taking ownership.
    Texture(unsigned name, int pixelWidth, int pixelHeight);
    ~Texture();

    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    unsigned GetTexture() const { return texture; }
    int GetWidth() const { return width; }
    int GetHeight() const { return height; }
    // The file the texture was loaded from; empty for a wrapped texture.
    const std::string& GetPath() const { return path; }

private:
    void LoadFromFile();

    unsigned texture = 0;
    int width = 0;
    int height = 0;
    std::string path;
    bool owned = false;
};
