#include "transform/Transform.h"

#include "objects/ComponentBuilder.h"
#include "objects/GameObject.h"
#include "serialization/Deserializer.h"
#include "serialization/Serializer.h"

namespace {

std::uint64_t lastCacheStamp = 0;

[[maybe_unused]] const bool transformRegistered =
    ComponentBuilder::RegisterFactory("Transform", []() -> Component* { return new Transform(); });

Vector3 MultiplyComponents(Vector3 a, Vector3 b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
}

} // namespace

Transform::Transform() = default;

Transform::Transform(Vector3 position, Vector3 scale, Vector3 rotation)
    : localPosition(position), localRotation(rotation), localScale(scale) {}

Transform::Transform(const Transform& other)
    : Component(), localPosition(other.localPosition), localRotation(other.localRotation),
      localScale(other.localScale) {}

Transform& Transform::operator=(const Transform& other) {
    localPosition = other.localPosition;
    localRotation = other.localRotation;
    localScale = other.localScale;
    dirty = true;
    return *this;
}

Transform::~Transform() = default;

void Transform::Save(Serializer& serializer) {
    serializer.AddProperty("localPosition", localPosition);
    serializer.AddProperty("localRotation", localRotation);
    serializer.AddProperty("localScale", localScale);
}

void Transform::Load(Deserializer& deserializer) {
    localPosition = deserializer.GetVector3Property("localPosition");
    localRotation = deserializer.GetVector3Property("localRotation");
    localScale = deserializer.GetVector3Property("localScale");
    dirty = true;
}

std::type_index Transform::Type() const {
    return GetType();
}

Component* Transform::Clone() const {
    return new Transform(*this);
}

std::type_index Transform::GetType() {
    static const std::type_index type(typeid(Transform));
    return type;
}

void Transform::SetPosition(Vector3 position) {
    localPosition = position;
    dirty = true;
}

void Transform::SetRotation(Vector3 rotation) {
    localRotation = rotation;
    dirty = true;
}

void Transform::SetRotation(float angle) {
    localRotation.z = angle;
    dirty = true;
}

void Transform::SetScale(Vector3 scale) {
    localScale = scale;
    dirty = true;
}

void Transform::SetScale(float scale) {
    SetScale(Vector3(scale, scale, scale));
}

void Transform::RotateBy(float angle) {
    SetRotation(localRotation.z + angle);
}

void Transform::RotateBy(Vector3 delta) {
    SetRotation(localRotation + delta);
}

Transform& Transform::operator+=(const Vector3& delta) {
    localPosition.x += delta.x;
    localPosition.y += delta.y;
    dirty = true;
    return *this;
}

Transform& Transform::operator*=(float factor) {
    return *this *= Vector3(factor, factor, factor);
}

Transform& Transform::operator*=(Vector3 factors) {
    SetScale(MultiplyComponents(localScale, factors));
    return *this;
}

Transform Transform::operator+(const Vector3& delta) const {
    Transform result(*this);
    result += delta;
    return result;
}

Transform Transform::operator*(float factor) const {
    Transform result(*this);
    result *= factor;
    return result;
}

Transform Transform::operator*(Vector3 factors) const {
    Transform result(*this);
    result *= factors;
    return result;
}

Vector3 Transform::LocalPosition() const {
    return localPosition;
}

Vector3 Transform::LocalRotation() const {
    return localRotation;
}

Vector3 Transform::LocalScale() const {
    return localScale;
}

float Transform::GetScale() const {
    return localScale.x;
}

Matrix4x4 Transform::LocalMatrix() {
    UpdateCache();
    return localMatrix;
}

Matrix4x4& Transform::GlobalMatrix() {
    UpdateCache();
    return globalMatrix;
}

Vector3 Transform::GlobalPosition() {
    UpdateCache();
    return globalPosition;
}

Vector3 Transform::GlobalRotation() {
    UpdateCache();
    return globalRotation;
}

Vector3 Transform::GlobalScale() {
    UpdateCache();
    return globalScale;
}

Transform* Transform::ParentTransform() const {
    if (gameObject == nullptr || gameObject->parent == nullptr) {
        return nullptr;
    }
    return gameObject->parent->components.GetComponent<Transform>();
}

void Transform::UpdateCache() {
    Transform* parentTransform = ParentTransform();
    if (parentTransform != nullptr) {
        parentTransform->UpdateCache();
    }
    const std::uint64_t seenParentStamp = parentTransform != nullptr ? parentTransform->cacheStamp : 0;
    if (!dirty && seenParentStamp == parentStamp) {
        return;
    }
    if (dirty) {
        localMatrix = Matrix4x4::CreateFullTransform(localPosition, localRotation, localScale);
    }
    globalRotation = localRotation;
    globalScale = localScale;
    if (parentTransform != nullptr) {
        globalPosition = localPosition + parentTransform->globalPosition;
        globalMatrix = Matrix4x4::CreateFullTransform(globalPosition, localRotation, localScale);
    } else {
        globalPosition = localPosition;
        globalMatrix = localMatrix;
    }
    parentStamp = seenParentStamp;
    cacheStamp = ++lastCacheStamp;
    dirty = false;
}
