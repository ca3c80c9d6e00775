#pragma once
// The matrices that take the game's spaces into OpenGL's normalized device space (x and y from -1 to 1):
// the world seen through the active camera, and the screen. The window owns one instance; the camera
// system updates it every rendered frame.

#include "graphics/math/Matrix4x4.h"
#include "graphics/math/Vector3.h"

class Coordinates {
public:
    // All four matrices identity; rotation, position and zoom zero.
    Coordinates();

    // Screen units: 10 / width and 10 / height on the diagonal. Also stores the aspect ratio
    // (height / width) and marks the screen as changed, so the next SetWorldToCamera rebuilds the
    // camera scale.
    void SetScreenToOpenGL(int width, int height);
    // 2 / width and 2 / height on the diagonal of the camera-to-OpenGL matrix.
    void SetCameraToOpenGL(float width, float height);
    // rotation: radians about x, y and z; position: world units; zoom: the width of the visible world in
    // world units. Recomputes only what changed since the previous call. A zoom of 0 leaves the camera
    // scale as it was (it would be infinite).
    void SetWorldToCamera(const Vector3& rotation, const Vector3& position, float zoom);
    // Recomputes every camera matrix from the stored rotation, position, zoom and aspect ratio.
    void UpdateTransform();

    // Camera-to-OpenGL times world-to-camera: world positions to device coordinates.
    Matrix4x4 GetWorldToOpenGL() const;
    Matrix4x4 GetScreenToOpenGL() const { return screenToOpenGL; }
    Matrix4x4 GetCameraToOpenGL() const { return cameraToOpenGL; }
    Matrix4x4 GetWorldToCamera() const { return worldToCamera; }
    // The inverse of the camera's rotation alone: the matrix for screen-space drawing.
    Matrix4x4 GetViewRotation() const { return viewRotation; }
    // Window height divided by window width; 0 until the window size is known.
    float GetAspectRatio() const { return aspectRatio; }

private:
    void UpdatePlacement();
    void UpdateCameraScale();

    Matrix4x4 screenToOpenGL;
    Matrix4x4 cameraToOpenGL;
    Matrix4x4 worldToCamera; // inverse of the camera's placement (translation, then x, y, z rotations)
    Matrix4x4 viewRotation;  // inverse of the camera's rotation, no translation or scale
    Vector3 rotation;        // radians about x, y, z
    Vector3 position;        // world units
    float aspectRatio = 0.0f;
    float zoom = 0.0f;
    bool screenChanged = false; // set by SetScreenToOpenGL, cleared by the next SetWorldToCamera
};
