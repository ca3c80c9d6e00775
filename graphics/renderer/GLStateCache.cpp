/*
 * Skips redundant OpenGL calls by remembering what was last bound or uploaded. Within a draw,
 * UseProgram has to come before the two Needs checks, because switching programs forgets the
 * uniform values. AfterDraw has to follow the draw call, because it checks or resets the state
 * that draw used. While the cache is active, the vertex array and polygon mode carry over from
 * draw to draw and End resets them once; otherwise AfterDraw resets them and forgets everything.
 */
#include "graphics/renderer/GLStateCache.h"

#include <GL/glew.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

#ifdef VELMORA_VALIDATE_GL_STATE
bool validating = true;
#else
bool validating = false;
#endif

void ExpectBound(const char* what, GLenum query, GLint expected) {
    GLint actual = 0;
    glGetIntegerv(query, &actual);
    if (actual != expected) {
        std::fprintf(stderr,
                     "GL state cache: %s is %d but the cache holds %d; "
                     "a drawable changed OpenGL state behind the renderer's back\n",
                     what, actual, expected);
        std::abort();
    }
}

} // namespace

void GLStateCache::Begin() {
    *this = GLStateCache();
    // Assigning a fresh object wipes every field, active included, so the flag can be raised only
    // afterwards.
    active = true;
}

void GLStateCache::End() {
    if (drewAny) {
        glBindVertexArray(0);
        glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    }
    *this = GLStateCache();
}

void GLStateCache::BindTexture(unsigned name) {
    if (!active || !unitZeroActive) {
        // glBindTexture acts on the active unit, so unit 0 must be selected before the bind below.
        glActiveTexture(GL_TEXTURE0);
        unitZeroActive = true;
    }
    // The record is kept, since unit 0 still holds the earlier texture.
    if (name == 0) {
        return;
    }
    if (!active || !textureKnown || texture != name) {
        glBindTexture(GL_TEXTURE_2D, name);
    }
    texture = name;
    textureKnown = true;
}

void GLStateCache::UseProgram(unsigned newProgram) {
    if (active && program == newProgram) {
        return;
    }
    glUseProgram(newProgram);
    program = newProgram;
    // Uniform values belong to a program and only the current one is tracked: going from program 3
    // to 5 and back to 3 makes both Needs checks return true again.
    colorKnown = false;
    textureTransformKnown = false;
}

bool GLStateCache::NeedsTextureTransform(const Matrix4x4& uvTransform) {
    // Comparing bytes makes 0.0 and -0.0 differ, and NaNs with equal bits match. On true the value
    // is already recorded, so the caller must upload it, or later checks would skip a value the
    // program never received.
    if (active && textureTransformKnown &&
        std::memcmp(textureTransform.data(), uvTransform.data(), sizeof(float) * 16) == 0) {
        return false;
    }
    textureTransform = uvTransform;
    textureTransformKnown = true;
    return true;
}

bool GLStateCache::NeedsColor(const Color& newColor) {
    if (active && colorKnown && std::memcmp(color.get(), newColor.get(), sizeof(float) * 4) == 0) {
        return false;
    }
    color = newColor;
    colorKnown = true;
    return true;
}

// The index buffer and the enabled attributes are state of the vertex array: they need setting again only
// when another vertex array is bound.
bool GLStateCache::BindMesh(unsigned newVertexArray, unsigned newElementBuffer) {
    const bool sameArray = active && vertexArray == newVertexArray;
    if (!sameArray) {
        glBindVertexArray(newVertexArray);
    }
    if (!sameArray || elementBuffer != newElementBuffer) {
        // Has to follow glBindVertexArray, or the index buffer would be attached to the previously
        // bound array.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, newElementBuffer);
    }
    vertexArray = newVertexArray;
    elementBuffer = newElementBuffer;
    return !sameArray;
}

void GLStateCache::SetPolygonMode(int mode) {
    if (!active || polygonMode != mode) {
        glPolygonMode(GL_FRONT_AND_BACK, static_cast<GLenum>(mode));
    }
    polygonMode = mode;
}

void GLStateCache::AfterDraw() {
    // Runs before the reset below, after which the bound vertex array would no longer match the
    // recorded one.
    if (validating) {
        Validate();
    }
    if (active) {
        drewAny = true; // End resets the vertex array and polygon mode once
        return;
    }
    glBindVertexArray(0);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    // Outside the list nothing is trusted from one draw to the next.
    *this = GLStateCache();
}

void GLStateCache::Validate() const {
    ExpectBound("the current program", GL_CURRENT_PROGRAM, static_cast<GLint>(program));
    ExpectBound("the vertex array", GL_VERTEX_ARRAY_BINDING, static_cast<GLint>(vertexArray));
    ExpectBound("the index buffer", GL_ELEMENT_ARRAY_BUFFER_BINDING, static_cast<GLint>(elementBuffer));
    ExpectBound("the active texture unit", GL_ACTIVE_TEXTURE, GL_TEXTURE0);
    if (textureKnown) {
        ExpectBound("the texture of unit 0", GL_TEXTURE_BINDING_2D, static_cast<GLint>(texture));
    }
    // OpenGL can report separate front and back modes, hence room for two values.
    GLint modes[2] = {0, 0};
    glGetIntegerv(GL_POLYGON_MODE, modes);
    if (modes[0] != polygonMode) {
        std::fprintf(stderr, "GL state cache: the polygon mode is %d but the cache holds %d\n", modes[0],
                     polygonMode);
        std::abort();
    }
}

void GLStateCache::SetValidating(bool validate) {
    validating = validate;
}

bool GLStateCache::IsValidating() {
    return validating;
}
