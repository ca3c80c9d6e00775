/*
 * Draws outline shapes by handing pooled render objects to the renderer. initDebugDraw builds the
 * shared shader, meshes and pool; until then, and after destoryDebugDraw, the mesh getters yield
 * null and DrawMesh returns without drawing. Every shape call ends in DrawMesh, which fills the
 * next pool entry with colour, mesh and transform and passes it on. ClearDebugDraw rewinds the
 * pool so that its entries can be used again.
 */
#include "graphics/debug/DebugDraw.h"

#include "graphics/math/Vector2.h"
#include "graphics/math/Vector3.h"
#include "graphics/math/Vector4.h"
#include "graphics/render/Colors.h"
#include "graphics/render/DebugRenderObject.h"
#include "graphics/render/Mesh.h"
#include "graphics/renderer/Renderer.h"
#include "graphics/shaders/Shader.h"
#include "graphics/shaders/ShaderIndex.h"
#include "graphics/window/GLFWWrapper.h"

#include <Eigen/Geometry>
#include <GL/glew.h>
#include <array>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

bool DebugDraw::globalShouldDraw = false;

namespace {
constexpr std::size_t kInitialPoolSize = 100;

// Everything the drawers share; exists between initDebugDraw and destoryDebugDraw.
struct SharedState {
    // Borrowed, not owned; DrawMesh tolerates null.
    Renderer* renderer = nullptr;
    std::unique_ptr<Shader> program; // plain colour, drawn as lines
    std::unique_ptr<Mesh> quad;      // what fresh pool entries point at
    std::unique_ptr<Mesh> rectangle;
    std::unique_ptr<Mesh> circle;
    std::unique_ptr<Mesh> cross;
    std::unique_ptr<Mesh> arrow;
    // Entries are held by pointer so that the address given to the renderer stays valid when the
    // vector grows. Members are destroyed in reverse order, so the pool goes before the meshes and
    // shader its entries point at.
    std::vector<std::unique_ptr<DebugRenderObject>> pool;
    std::size_t poolPosition = 0; // next free entry this frame
};

// The single holder of the shared state; a null pointer means that debug drawing is not
// initialised.
std::unique_ptr<SharedState>& Shared() {
    static std::unique_ptr<SharedState> state;
    return state;
}

// Outline meshes: in line mode a triangle whose first and third index match draws one segment.
std::unique_ptr<Mesh> MakeOutline(const std::vector<Vector2>& points, const std::vector<unsigned>& indices) {
    std::vector<float> vertices;
    vertices.reserve(points.size() * 4);
    for (const Vector2& p : points) {
        // Four floats per point: x, y and two zeros. The reserve above counts on the same four.
        vertices.insert(vertices.end(), {p.x, p.y, 0.0f, 0.0f});
    }
    auto mesh = std::make_unique<Mesh>();
    mesh->bindBuffers(vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                      static_cast<int>(indices.size()));
    return mesh;
}

// Order matters to the index lists below: 0 bottom left, 1 bottom right, 2 top left, 3 top right.
const std::vector<Vector2> kCorners = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};

std::unique_ptr<Mesh> MakeCircleOutline() {
    constexpr unsigned kSides = 16;
    std::vector<Vector2> points;
    std::vector<unsigned> indices;
    for (unsigned k = 0; k < kSides; ++k) {
        // Steps of pi / 8, or 22.5 degrees, so 16 of them close the full turn. Changing kSides
        // means changing this divisor as well.
        const float a = static_cast<float>(k) * std::numbers::pi_v<float> / 8.0f;
        points.emplace_back(std::cos(a), std::sin(a));
        // The last point, 15, wraps to 0 and closes the outline.
        const unsigned next = (k + 1) % kSides;
        indices.insert(indices.end(), {k, next, k});
    }
    return MakeOutline(points, indices);
}

// Needs state.quad and state.program to exist already, since the entry receives their raw
// pointers. Mesh, colour and transform are placeholders that DrawMesh overwrites before the entry
// is drawn.
std::unique_ptr<DebugRenderObject> MakePoolEntry(SharedState& state) {
    const Matrix4x4 identity;
    return std::make_unique<DebugRenderObject>(state.quad.get(), state.program.get(), nullptr, identity,
                                               identity, TRANSFORM_WORLD, Colors::White());
}

// Translation column of m times scale (width, height, 1): drops m's rotation and scale.
Matrix4x4 PlacedBox(const Matrix4x4& m, float width, float height) {
    Matrix4x4 placed;
    // The outlines reach from -1 to 1, so these values act as half extents: a width of 0.25 gives
    // a box 0.5 across. The z scale keeps the 1 of the default identity matrix.
    placed(0, 0) = width;
    placed(1, 1) = height;
    placed.block<3, 1>(0, 3) = m.block<3, 1>(0, 3);
    return placed;
}

struct VectorFactors {
    float length;
    float width;
};

// Both factors are multiplied by the vector's length and then scale a mesh two units long and two
// wide. In world space a vector of length 2 gets a half length of 0.5 and a half width of 0.2, so
// its arrow is 1 long and 0.4 wide.
VectorFactors VectorFactorsFor(eTransformType type) {
    switch (type) {
    case TRANSFORM_WORLD:
        return {0.25f, 0.1f};
    case TRANSFORM_SCREEN:
        return {20.0f, 5.0f};
    default:
        return {0.1f, 0.5f};
    }
}
} // namespace

DebugDraw::DebugDraw() : color(Colors::White()) {}
DebugDraw::DebugDraw(const Matrix4x4& m) : color(Colors::White()), transform(m) {}
DebugDraw::DebugDraw(const Matrix4x4& m, Color c) : color(c), transform(m) {}
DebugDraw::DebugDraw(const Matrix4x4& m, eTransformType type)
    : color(Colors::White()), transform(m), transformType(type) {}
DebugDraw::DebugDraw(const Matrix4x4& m, eTransformType type, Color c)
    : color(c), transform(m), transformType(type) {}

void DebugDraw::initDebugDraw(Renderer* renderer) {
    // Calling this again replaces the old state. The old state is dropped even if no context is
    // current, which leaves debug drawing off.
    destoryDebugDraw();
    if (!GLFWWrapper::HasCurrentContext()) {
        return;
    }
    auto state = std::make_unique<SharedState>();
    state->renderer = renderer;
    state->program = std::make_unique<Shader>();
    state->program->createShaderProgram(ShaderIndex::kColorVertex, ShaderIndex::kColorFragment);
    // Line mode is what turns the index triples of the outline meshes into single segments instead
    // of filled triangles.
    state->program->SetRenderType(GL_LINE);
    state->quad = std::make_unique<Mesh>();
    // Four triples, one for each side: 0-1 bottom, 1-3 right, 2-3 top and 2-0 left.
    state->rectangle = MakeOutline(kCorners, {0, 1, 0, 1, 3, 1, 2, 3, 2, 2, 0, 2});
    state->circle = MakeCircleOutline();
    // The two diagonals, 0-3 and 1-2.
    state->cross = MakeOutline(kCorners, {0, 3, 0, 1, 2, 1});
    // The first triple is the shaft from the tip at y = 1 to the tail at y = -1; the second is a
    // real triangle, the head between the tip and the two barbs at y = 0.3.
    state->arrow = MakeOutline({{0, 1}, {0, -1}, {-1, 0.3f}, {1, 0.3f}}, {0, 1, 0, 0, 2, 3});
    state->pool.reserve(kInitialPoolSize);
    for (std::size_t i = 0; i < kInitialPoolSize; ++i) {
        // Comes after the shader and quad are created, because each entry stores pointers to them.
        state->pool.push_back(MakePoolEntry(*state));
    }
    // Stored only when complete, so the drawers never meet a half-built state.
    Shared() = std::move(state);
}

void DebugDraw::destoryDebugDraw() {
    Shared().reset();
}

void DebugDraw::ClearDebugDraw() {
    if (Shared() != nullptr) {
        // The entries stay allocated and are overwritten by later draws. Without this rewind each
        // draw would take a further entry and the pool would keep growing. An entry handed to the
        // renderer must not be needed any more when this runs.
        Shared()->poolPosition = 0;
    }
}

std::size_t DebugDraw::GetPoolSize() {
    return Shared() != nullptr ? Shared()->pool.size() : 0;
}

void DebugDraw::DrawMesh(float width, float height, const Matrix4x4& matrix, eTransformType type,
                         Color shapeColor, Mesh* mesh) {
    SharedState* state = Shared().get();
    if (!DrawingEnabled() || state == nullptr || mesh == nullptr) {
        return;
    }
    // A full pool grows by one entry and keeps that size for later frames: the 101st shape since
    // the last rewind makes the initial 100 into 101.
    if (state->poolPosition == state->pool.size()) {
        state->pool.push_back(MakePoolEntry(*state));
    }
    DebugRenderObject& entry = *state->pool[state->poolPosition];
    entry.SetColor(shapeColor);
    entry.SetMesh(mesh);
    entry.SetShader(*state->program);
    entry.SetTransformType(type);
    // Two positive sizes replace the matrix's rotation and scale and keep only its position. If
    // either is 0 or less, the matrix is used whole; the overloads without a size pass 0, 0 for
    // this reason.
    entry.SetTransform(width > 0.0f && height > 0.0f ? PlacedBox(matrix, width, height) : matrix);
    if (state->renderer != nullptr) {
        state->renderer->Draw(&entry);
    }
    // The entry counts as used even when there is no renderer to draw it.
    ++state->poolPosition;
}

namespace {
// These getters run as arguments, before DrawMesh can make its own checks, so they must cope with
// missing shared state themselves.
Mesh* RectangleMesh() {
    return Shared() ? Shared()->rectangle.get() : nullptr;
}
Mesh* CircleMesh() {
    return Shared() ? Shared()->circle.get() : nullptr;
}
Mesh* CrossMesh() {
    return Shared() ? Shared()->cross.get() : nullptr;
}
Mesh* ArrowMesh() {
    return Shared() ? Shared()->arrow.get() : nullptr;
}
} // namespace

// The eight forms of each shape family differ only in which values come from the drawer.
#define VELMORA_DEBUG_SHAPE_FAMILY(Name, MeshOf)                                                             \
    void DebugDraw::Name() {                                                                                 \
        DrawMesh(0, 0, transform, transformType, color, MeshOf());                                           \
    }                                                                                                        \
    void DebugDraw::Name(Color c) {                                                                          \
        DrawMesh(0, 0, transform, transformType, c, MeshOf());                                               \
    }                                                                                                        \
    void DebugDraw::Name(float w, float h) {                                                                 \
        DrawMesh(w, h, transform, transformType, color, MeshOf());                                           \
    }                                                                                                        \
    void DebugDraw::Name(float w, float h, Color c) {                                                        \
        DrawMesh(w, h, transform, transformType, c, MeshOf());                                               \
    }                                                                                                        \
    void DebugDraw::Name(const Matrix4x4& m, eTransformType t) {                                             \
        DrawMesh(0, 0, m, t, color, MeshOf());                                                               \
    }                                                                                                        \
    void DebugDraw::Name(const Matrix4x4& m, eTransformType t, Color c) {                                    \
        DrawMesh(0, 0, m, t, c, MeshOf());                                                                   \
    }                                                                                                        \
    void DebugDraw::Name(float w, float h, const Matrix4x4& m, eTransformType t) {                           \
        DrawMesh(w, h, m, t, color, MeshOf());                                                               \
    }                                                                                                        \
    void DebugDraw::Name(float w, float h, const Matrix4x4& m, eTransformType t, Color c) {                  \
        DrawMesh(w, h, m, t, c, MeshOf());                                                                   \
    }

// Each use defines eight overloads of one shape. The second argument is the getter's name, not a
// mesh, so the mesh is looked up at every draw and follows a new initialisation.
VELMORA_DEBUG_SHAPE_FAMILY(DrawRect, RectangleMesh)
VELMORA_DEBUG_SHAPE_FAMILY(DrawCircle, CircleMesh)
VELMORA_DEBUG_SHAPE_FAMILY(DrawX, CrossMesh)
VELMORA_DEBUG_SHAPE_FAMILY(DrawArrow, ArrowMesh)
#undef VELMORA_DEBUG_SHAPE_FAMILY

void DebugDraw::DrawVector(const Vector2& v, const Matrix4x4& m, eTransformType type, Color c) {
    if (!DrawingEnabled()) {
        return;
    }
    const VectorFactors base = VectorFactorsFor(type);
    // A zero vector gives length 0, so both scale factors are 0 and the arrow collapses to a
    // point.
    const float length = std::sqrt(v.x * v.x + v.y * v.y);
    const float halfLength = base.length * length;
    const float halfWidth = base.width * length;
    Eigen::Affine3f t = Eigen::Affine3f::Identity();
    // Only the position of m is used; its rotation and scale do not affect the arrow, which is
    // centred on that point.
    t.translate(Eigen::Vector3f(m(0, 3), m(1, 3), m(2, 3)));
    // The arrow mesh points along +y, hence the quarter turn taken off: for v = (2, 0) atan2 gives
    // 0, and turning by -90 degrees takes +y to +x.
    t.rotate(
        Eigen::AngleAxisf(std::atan2(v.y, v.x) - std::numbers::pi_v<float> / 2.0f, Eigen::Vector3f::UnitZ()));
    // Added last, so it acts on the mesh first, along the arrow's own axes. Scaling after the
    // rotation would skew slanted arrows.
    t.scale(Eigen::Vector3f(halfWidth, halfLength, 1.0f));
    // Sizes of 0 make DrawMesh keep the matrix whole; positive ones would discard the rotation
    // just built.
    DrawMesh(0, 0, Matrix4x4(t.matrix()), type, c, ArrowMesh());
}

void DebugDraw::DrawVector(const Vector2& v) {
    DrawVector(v, transform, transformType, color);
}
void DebugDraw::DrawVector(const Vector2& v, Color c) {
    DrawVector(v, transform, transformType, c);
}
void DebugDraw::DrawVector(const Vector2& v, const Matrix4x4& m, eTransformType t) {
    DrawVector(v, m, t, color);
}
// The overloads for longer vectors use x and y only; the remaining components are ignored.
void DebugDraw::DrawVector(const Vector3& v) {
    DrawVector(Vector2(v.x, v.y));
}
void DebugDraw::DrawVector(const Vector3& v, Color c) {
    DrawVector(Vector2(v.x, v.y), c);
}
void DebugDraw::DrawVector(const Vector3& v, const Matrix4x4& m, eTransformType t) {
    DrawVector(Vector2(v.x, v.y), m, t);
}
void DebugDraw::DrawVector(const Vector3& v, const Matrix4x4& m, eTransformType t, Color c) {
    DrawVector(Vector2(v.x, v.y), m, t, c);
}
void DebugDraw::DrawVector(const Vector4& v) {
    DrawVector(Vector2(v.x, v.y));
}
void DebugDraw::DrawVector(const Vector4& v, Color c) {
    DrawVector(Vector2(v.x, v.y), c);
}
void DebugDraw::DrawVector(const Vector4& v, const Matrix4x4& m, eTransformType t) {
    DrawVector(Vector2(v.x, v.y), m, t);
}
void DebugDraw::DrawVector(const Vector4& v, const Matrix4x4& m, eTransformType t, Color c) {
    DrawVector(Vector2(v.x, v.y), m, t, c);
}

void DebugDraw::DrawGizmo() {
    // Checked here because the overload below draws with a drawer of its own, which it enables
    // itself.
    if (DrawingEnabled()) {
        DrawGizmo(transform);
    }
}

void DebugDraw::DrawGizmo(const Matrix4x4& matrix) {
    // Shows the position of the matrix only: rectangle, circle and arrows all drop its rotation
    // and scale, so the arrows stay parallel to the axes of the world.
    DebugDraw gizmo(matrix, TRANSFORM_WORLD);
    gizmo.Enable();
    gizmo.DrawRect(0.25f, 0.25f, Colors::White());
    // Length 2 times the world factor 0.25 gives a half length of 0.5, so the arrow tips touch the
    // circle, whose radius is 0.5.
    gizmo.DrawVector(Vector2(2.0f, 0.0f), Colors::Red());
    gizmo.DrawVector(Vector2(0.0f, 2.0f), Colors::Green());
    gizmo.DrawCircle(0.5f, 0.5f, Colors::Yellow());
}
