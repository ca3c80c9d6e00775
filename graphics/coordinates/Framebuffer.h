#pragma once
// An off-screen OpenGL frame buffer object with one RGBA colour texture (no depth or stencil). Creating
// and binding need a current OpenGL context; without one they report or do nothing, and destroying a
// buffer whose context has ended only forgets its objects.

class Framebuffer {
public:
    Framebuffer(); // 800 x 600
    Framebuffer(int width, int height);
    ~Framebuffer();

    Framebuffer(const Framebuffer&) = delete;
    Framebuffer& operator=(const Framebuffer&) = delete;

    // Creates the frame buffer object and its colour texture at the stored size, then binds the default
    // frame buffer and no texture. Without a current context, or with a size below 1 x 1, it reports the
    // problem on the standard error stream and stays invalid.
    void Initalize();
    // Binds this frame buffer for drawing and reading; the window's default frame buffer when invalid.
    void Bind();
    // Binds the window's default frame buffer.
    void Unbind();
    // Deletes the OpenGL objects and binds the default frame buffer. Safe to call when already destroyed.
    void Destory();
    // Replaces the OpenGL objects at the new size; the contents are lost. Nothing happens when the size
    // is unchanged.
    void Resize(int width, int height);

    int GetWidth() const { return width; }
    int GetHeight() const { return height; }
    unsigned GetTextureNumber() const { return colorTexture; }
    // True between creation of the OpenGL objects and their destruction.
    bool IsValid() const { return valid; }

private:
    unsigned frameBufferObject = 0;
    unsigned colorTexture = 0; // colour attachment 0
    int width = 0;             // pixels
    int height = 0;            // pixels
    bool valid = false;
};
