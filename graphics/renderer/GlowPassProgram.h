#pragma once
// A full-screen program of the glow passes that joins two passes into one: the light map taken inside the
// horizontal blur, or the vertical blur with the blend. Each joined program computes exactly what the two
// passes it stands for would leave in their buffers, so the picture is the same to the bit, one full-screen
// pass and one buffer round trip cheaper.

class Mesh;

class GlowPassProgram {
public:
    enum class Kind {
        LightMapAndHorizontalBlur, // source: the lit scene
        VerticalBlurAndBlend,      // source: the horizontal blur; second: the lit scene
    };

    // Needs a current context; without one (or when compiling fails) the program is not valid.
    explicit GlowPassProgram(Kind kind);
    ~GlowPassProgram();

    GlowPassProgram(const GlowPassProgram&) = delete;
    GlowPassProgram& operator=(const GlowPassProgram&) = delete;

    bool IsValid() const { return program != 0; }
    // Draws the quad over the bound frame buffer, sampling texture on unit 0 and second on unit 1.
    void Draw(const Mesh& quad, unsigned texture, unsigned second) const;

private:
    unsigned program = 0;
    int transformLocation = -1;
    int uvTransformLocation = -1;
};
