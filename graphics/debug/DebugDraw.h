#pragma once
// Outline shapes (rectangles, circles, crosses, arrows, vectors, a transform gizmo) drawn as lines on top
// of the scene for looking at colliders, physics vectors and placement. Shapes go through the renderer's
// draw list as pooled debug drawables (draw value 100). A drawer draws only while it is enabled and
// globalShouldDraw is set; systems create one on the stack per use.

#include "graphics/math/Matrix4x4.h"
#include "graphics/render/Color.h"
#include "graphics/render/TransformType.h"

#include <cstddef>

class Mesh;
class Renderer;
struct Vector2;
struct Vector3;
struct Vector4;

class DebugDraw {
public:
    DebugDraw();
    explicit DebugDraw(const Matrix4x4& transform);
    DebugDraw(const Matrix4x4& transform, Color color);
    DebugDraw(const Matrix4x4& transform, eTransformType type);
    DebugDraw(const Matrix4x4& transform, eTransformType type, Color color);
    ~DebugDraw() = default;

    void Enable() { enabled = true; }
    void Disable() { enabled = false; }

    void SetColor(Color newColor) { color = newColor; }
    Color GetColor() const { return color; }
    void SetTransform(const Matrix4x4& newTransform) { transform = newTransform; }
    const Matrix4x4& GetTransform() const { return transform; }
    void SetTransformType(eTransformType type) { transformType = type; }
    eTransformType GetTransformType() const { return transformType; }

    // Each shape: with a width and a height above 0 it is an axis-aligned shape of those half-extents at
    // the matrix's position (the matrix's rotation and scale are dropped); otherwise the unit shape
    // (-1 to 1) through the full matrix. Missing arguments come from the drawer.
    void DrawRect();
    void DrawRect(Color shapeColor);
    void DrawRect(float width, float height);
    void DrawRect(float width, float height, Color shapeColor);
    void DrawRect(const Matrix4x4& matrix, eTransformType type);
    void DrawRect(const Matrix4x4& matrix, eTransformType type, Color shapeColor);
    void DrawRect(float width, float height, const Matrix4x4& matrix, eTransformType type);
    void DrawRect(float width, float height, const Matrix4x4& matrix, eTransformType type, Color shapeColor);

    void DrawCircle();
    void DrawCircle(Color shapeColor);
    void DrawCircle(float width, float height);
    void DrawCircle(float width, float height, Color shapeColor);
    void DrawCircle(const Matrix4x4& matrix, eTransformType type);
    void DrawCircle(const Matrix4x4& matrix, eTransformType type, Color shapeColor);
    void DrawCircle(float width, float height, const Matrix4x4& matrix, eTransformType type);
    void DrawCircle(float width, float height, const Matrix4x4& matrix, eTransformType type,
                    Color shapeColor);

    void DrawX();
    void DrawX(Color shapeColor);
    void DrawX(float width, float height);
    void DrawX(float width, float height, Color shapeColor);
    void DrawX(const Matrix4x4& matrix, eTransformType type);
    void DrawX(const Matrix4x4& matrix, eTransformType type, Color shapeColor);
    void DrawX(float width, float height, const Matrix4x4& matrix, eTransformType type);
    void DrawX(float width, float height, const Matrix4x4& matrix, eTransformType type, Color shapeColor);

    // Points along +y of its matrix.
    void DrawArrow();
    void DrawArrow(Color shapeColor);
    void DrawArrow(float width, float height);
    void DrawArrow(float width, float height, Color shapeColor);
    void DrawArrow(const Matrix4x4& matrix, eTransformType type);
    void DrawArrow(const Matrix4x4& matrix, eTransformType type, Color shapeColor);
    void DrawArrow(float width, float height, const Matrix4x4& matrix, eTransformType type);
    void DrawArrow(float width, float height, const Matrix4x4& matrix, eTransformType type, Color shapeColor);

    // An arrow along (v.x, v.y) at the matrix's position, its length and width proportional to |v| with
    // factors that depend on the transform type. Only x and y of the vector are used.
    void DrawVector(const Vector2& v);
    void DrawVector(const Vector2& v, Color shapeColor);
    void DrawVector(const Vector2& v, const Matrix4x4& matrix, eTransformType type);
    void DrawVector(const Vector2& v, const Matrix4x4& matrix, eTransformType type, Color shapeColor);
    void DrawVector(const Vector3& v);
    void DrawVector(const Vector3& v, Color shapeColor);
    void DrawVector(const Vector3& v, const Matrix4x4& matrix, eTransformType type);
    void DrawVector(const Vector3& v, const Matrix4x4& matrix, eTransformType type, Color shapeColor);
    void DrawVector(const Vector4& v);
    void DrawVector(const Vector4& v, Color shapeColor);
    void DrawVector(const Vector4& v, const Matrix4x4& matrix, eTransformType type);
    void DrawVector(const Vector4& v, const Matrix4x4& matrix, eTransformType type, Color shapeColor);

    // The gizmo (white square, red x and green y vectors, yellow circle) at this drawer's transform.
    void DrawGizmo();
    // The gizmo at the matrix's position in world space, drawn whenever globalShouldDraw is set.
    static void DrawGizmo(const Matrix4x4& matrix);

    void DrawMesh(float width, float height, const Matrix4x4& matrix, eTransformType type, Color shapeColor,
                  Mesh* mesh);

    // Creates the shared program, meshes and pool; later shapes are submitted to the renderer.
    static void initDebugDraw(Renderer* renderer);
    // Frees what initDebugDraw created; shapes drawn afterwards are ignored. Also the reset for tests.
    static void destoryDebugDraw();
    // Starts a new frame of the pool; call after the draw list has been drawn.
    static void ClearDebugDraw();
    static void GlobalEnable() { globalShouldDraw = true; }
    static void GlobalDisable() { globalShouldDraw = false; }
    // Pool entries in existence (100 after initDebugDraw; grows when a frame needs more).
    static std::size_t GetPoolSize();

    static bool globalShouldDraw;

private:
    bool DrawingEnabled() const { return globalShouldDraw && enabled; }

    bool enabled = false;
    Color color;
    Matrix4x4 transform;
    eTransformType transformType = TRANSFORM_WORLD;
};
