/*
 * Builds the camera matrices from a stored rotation, position and zoom. SetWorldToCamera compares
 * new values with the stored ones and rebuilds the placement and the scale separately;
 * GetWorldToOpenGL multiplies the two results.
 */
#include "graphics/coordinates/Coordinates.h"

#include <Eigen/Geometry>

namespace {

Eigen::Affine3f RotationOf(const Vector3& r) {
    // Each rotate multiplies on the right, giving X * Y * Z: a point is turned about z first and x
    // last.
    Eigen::Affine3f t = Eigen::Affine3f::Identity();
    t.rotate(Eigen::AngleAxisf(r.x, Eigen::Vector3f::UnitX()));
    t.rotate(Eigen::AngleAxisf(r.y, Eigen::Vector3f::UnitY()));
    t.rotate(Eigen::AngleAxisf(r.z, Eigen::Vector3f::UnitZ()));
    return t;
}

} // namespace

Coordinates::Coordinates() = default;

void Coordinates::SetScreenToOpenGL(int width, int height) {
    // With a width of 800 the factor is 0.0125, so x = 80 lands on the right edge at 1.
    screenToOpenGL(0, 0) = 10.0f / static_cast<float>(width);
    screenToOpenGL(1, 1) = 10.0f / static_cast<float>(height);
    aspectRatio = static_cast<float>(height) / static_cast<float>(width);
    screenChanged = true;
}

void Coordinates::SetCameraToOpenGL(float width, float height) {
    cameraToOpenGL(0, 0) = 2.0f / width;
    cameraToOpenGL(1, 1) = 2.0f / height;
}

void Coordinates::SetWorldToCamera(const Vector3& newRotation, const Vector3& newPosition, float newZoom) {
    bool placementChanged = false;
    if (!(newRotation == rotation)) {
        rotation = newRotation;
        placementChanged = true;
    }
    if (!(newPosition == position)) {
        position = newPosition;
        placementChanged = true;
    }
    if (placementChanged) {
        UpdatePlacement();
    }
    const bool zoomChanged = newZoom != zoom;
    zoom = newZoom;
    // A new window size forces a rebuild even at the same zoom, because the visible height depends
    // on the aspect ratio.
    if (screenChanged) {
        screenChanged = false;
    } else if (!zoomChanged) {
        return;
    }
    UpdateCameraScale();
}

void Coordinates::UpdateTransform() {
    UpdatePlacement();
    UpdateCameraScale();
}

Matrix4x4 Coordinates::GetWorldToOpenGL() const {
    return cameraToOpenGL * worldToCamera;
}

void Coordinates::UpdatePlacement() {
    const Eigen::Affine3f rotationOnly = RotationOf(rotation);
    const Eigen::Affine3f placement = Eigen::Translation3f(position.x, position.y, position.z) * rotationOnly;
    // The Isometry hint lets Eigen invert by transposing the rotation, which holds only while the
    // placement contains no scale.
    worldToCamera = placement.inverse(Eigen::Isometry).matrix();
    viewRotation = rotationOnly.inverse(Eigen::Isometry).matrix();
}

void Coordinates::UpdateCameraScale() {
    // A zoom of 0 (a camera whose scale was never set) or an unknown window size would give infinite
    // scale factors; the previous scale stays until both are known.
    const float visibleHeight = aspectRatio * zoom;
    if (zoom == 0.0f || visibleHeight == 0.0f) {
        return;
    }
    // Example: zoom 20 in an 800 x 600 window has aspect 0.75 and visible height 15, so the
    // factors are 0.1 and about 0.133.
    cameraToOpenGL(0, 0) = 2.0f / zoom;
    cameraToOpenGL(1, 1) = 2.0f / visibleHeight;
}
