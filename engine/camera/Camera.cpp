/*
 * Keeps a camera's two scales, derives the vertical one from the window's shape and saves and
 * loads both.
 */
#include "engine/camera/Camera.h"

#include "engine/serialization/Deserializer.h"
#include "engine/serialization/Serializer.h"

Camera::Camera() = default;

Camera::Camera(const Camera& other) : Component(other), scale(other.scale), scaleY(other.scaleY) {
    // The copy belongs to no object until it is attached to one.
    gameObject = nullptr;
}

std::type_index Camera::GetType() {
    static const std::type_index type(typeid(Camera));
    return type;
}

std::type_index Camera::Type() const {
    return GetType();
}

Component* Camera::Clone() const {
    return new Camera(*this);
}

void Camera::Update(float aspect) {
    // A scale of 16 with an aspect of 0.5625 gives a vertical extent of 9.
    scaleY = scale * aspect;
}

void Camera::Save(Serializer& serializer) {
    serializer.AddProperty("Scale", scale);
    serializer.AddProperty("ScaleY", scaleY);
}

void Camera::Load(Deserializer& deserializer) {
    scale = static_cast<float>(deserializer.GetDoubleProperty("Scale"));
    scaleY = static_cast<float>(deserializer.GetDoubleProperty("ScaleY"));
}
