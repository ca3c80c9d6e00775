#pragma once
// What the draw-list loop has bound, so redundant binds and uniform uploads can be skipped. Trusted only
// between Begin and End, while nothing but the renderer changes OpenGL state: a drawable's getters must not
// bind or upload anything. Outside that span every call binds or uploads unconditionally.
//
// Validation (on by default when built with VELMORA_VALIDATE_GL_STATE, as the sanitizer build is): after
// every draw the cache compares what it believes with glGet and, on a mismatch, writes what differs to the
// standard error stream and aborts.

#include "graphics/math/Matrix4x4.h"
#include "graphics/render/Color.h"

class GLStateCache {
public:
    // Starts trusting the cache: nothing is known yet.
    void Begin();
    // Stops trusting it; resets the vertex array and polygon mode if a draw left them set.
    void End();
    bool Active() const { return active; }

    // Leaves texture unit 0 active, holding the texture when name is not 0 ("no texture": left as it is).
    void BindTexture(unsigned name);
    // Makes the program current; a new program's uniforms are unknown.
    void UseProgram(unsigned program);
    // Whether the value must be uploaded to the current program; records it as uploaded. Compared bit for
    // bit, so whatever is skipped is exactly what the program holds.
    bool NeedsTextureTransform(const Matrix4x4& uvTransform);
    bool NeedsColor(const Color& color);
    // Binds the vertex array and its index buffer; returns whether the vertex array changed (its
    // attributes then need enabling).
    bool BindMesh(unsigned vertexArray, unsigned elementBuffer);
    void SetPolygonMode(int mode);
    // After each draw: outside Begin/End resets the vertex array and polygon mode; when validating, checks
    // the OpenGL state against the cache.
    void AfterDraw();

    // Validation for this process (the build option sets the start value).
    static void SetValidating(bool validate);
    static bool IsValidating();

private:
    void Validate() const;

    bool active = false;
    bool drewAny = false; // a draw left its vertex array and polygon mode to be reset
    bool unitZeroActive = false;
    bool textureKnown = false; // texture unit 0 holds `texture`
    unsigned texture = 0;
    unsigned program = 0;     // 0: none known
    unsigned vertexArray = 0; // 0: none known
    unsigned elementBuffer = 0;
    int polygonMode = -1;
    bool colorKnown = false; // uploaded to `program` since it was made current
    bool textureTransformKnown = false;
    Color color;
    Matrix4x4 textureTransform;
};
