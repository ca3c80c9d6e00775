#include "transform/UI_Transform.h"

#include "objects/ComponentBuilder.h"
#include "objects/GameObject.h"
#include "serialization/Deserializer.h"
#include "serialization/Serializer.h"

#include <string>

namespace {

std::uint64_t lastCacheStamp = 0;

[[maybe_unused]] const bool uiTransformRegistered =
    ComponentBuilder::RegisterFactory("UI_Transform", []() -> Component* { return new UI_Transform(); });

// A stored vector is a non-empty string; anything else keeps the fallback.
Vector3 ReadVector(Deserializer& deserializer, const std::string& name, Vector3 fallback) {
    return deserializer.GetStringProperty(name).empty() ? fallback : deserializer.GetVector3Property(name);
}

Vector3 MultiplyComponents(Vector3 a, Vector3 b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
}

} // namespace

UI_Transform::UI_Transform() = default;

UI_Transform::UI_Transform(Vector3 position, Vector3 scale, Vector3 rotation)
    : localPosition(position), localRotation(rotation), localScale(scale) {
    UpdateCache();
}

UI_Transform::UI_Transform(const UI_Transform& other)
    : Component(), localPosition(other.localPosition), localRotation(other.localRotation),
      localScale(other.localScale) {}

UI_Transform& UI_Transform::operator=(const UI_Transform& other) {
    localPosition = other.localPosition;
    localRotation = other.localRotation;
    localScale = other.localScale;
    dirty = true;
    return *this;
}

UI_Transform::~UI_Transform() = default;

void UI_Transform::Save(Serializer& serializer) {
    serializer.AddProperty("UI_localPosition", localPosition);
    serializer.AddProperty("UI_localRotation", localRotation);
    serializer.AddProperty("UI_localScale", localScale);
}

void UI_Transform::Load(Deserializer& deserializer) {
    localPosition = ReadVector(deserializer, "UI_localPosition", Vector3());
    localRotation = ReadVector(deserializer, "UI_localRotation", Vector3());
    localScale = ReadVector(deserializer, "UI_localScale", Vector3(1.0f, 1.0f, 1.0f));
    dirty = true;
}

std::type_index UI_Transform::Type() const {
    return GetType();
}

Component* UI_Transform::Clone() const {
    return new UI_Transform(*this);
}

std::type_index UI_Transform::GetType() {
    static const std::type_index type(typeid(UI_Transform));
    return type;
}

void UI_Transform::SetPosition(Vector3 position) {
    localPosition = position;
    dirty = true;
}

void UI_Transform::SetRotation(Vector3 rotation) {
    localRotation = rotation;
    dirty = true;
}

void UI_Transform::SetRotation(float angle) {
    localRotation.z = angle;
    dirty = true;
}

void UI_Transform::SetScale(Vector3 scale) {
    localScale = scale;
    dirty = true;
}

void UI_Transform::SetScale(float scale) {
    SetScale(Vector3(scale, scale, scale));
}

void UI_Transform::RotateBy(float angle) {
    SetRotation(localRotation.z + angle);
}

void UI_Transform::RotateBy(Vector3 delta) {
    SetRotation(localRotation + delta);
}

UI_Transform& UI_Transform::operator+=(const Vector3& delta) {
    localPosition.x += delta.x;
    localPosition.y += delta.y;
    dirty = true;
    return *this;
}

UI_Transform& UI_Transform::operator*=(float factor) {
    return *this *= Vector3(factor, factor, factor);
}

UI_Transform& UI_Transform::operator*=(Vector3 factors) {
    SetScale(MultiplyComponents(localScale, factors));
    return *this;
}

UI_Transform UI_Transform::operator+(const Vector3& delta) const {
    UI_Transform result(*this);
    result += delta;
    return result;
}

UI_Transform UI_Transform::operator*(float factor) const {
    UI_Transform result(*this);
    result *= factor;
    return result;
}

UI_Transform UI_Transform::operator*(Vector3 factors) const {
    UI_Transform result(*this);
    result *= factors;
    return result;
}

const Vector3& UI_Transform::LocalPosition() const {
    return localPosition;
}

const Vector3& UI_Transform::LocalRotation() const {
    return localRotation;
}

const Vector3& UI_Transform::LocalScale() const {
    return localScale;
}

Matrix4x4 UI_Transform::LocalMatrix() {
    UpdateCache();
    return localMatrix;
}

const Matrix4x4& UI_Transform::GlobalMatrix() {
    UpdateCache();
    return globalMatrix;
}

const Vector3& UI_Transform::GlobalPosition() {
    UpdateCache();
    return globalPosition;
}

const Vector3& UI_Transform::GlobalRotation() {
    UpdateCache();
    return globalRotation;
}

const Vector3& UI_Transform::GlobalScale() {
    UpdateCache();
    return globalScale;
}

UI_Transform* UI_Transform::ParentTransform() const {
    if (gameObject == nullptr || gameObject->parent == nullptr) {
        return nullptr;
    }
    return gameObject->parent->components.GetComponent<UI_Transform>();
}

void UI_Transform::UpdateCache() {
    UI_Transform* parentTransform = ParentTransform();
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
    if (parentTransform != nullptr) {
        globalPosition = parentTransform->globalPosition + localPosition;
        globalRotation = parentTransform->globalRotation + localRotation;
        globalScale = MultiplyComponents(parentTransform->globalScale, localScale);
        globalMatrix = parentTransform->globalMatrix * localMatrix;
    } else {
        globalPosition = localPosition;
        globalRotation = localRotation;
        globalScale = localScale;
        globalMatrix = localMatrix;
    }
    parentStamp = seenParentStamp;
    cacheStamp = ++lastCacheStamp;
    dirty = false;
}
