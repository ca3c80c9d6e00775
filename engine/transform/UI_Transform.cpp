/*
 * Stores a screen placement as local values and derives global ones that include the parent's
 * rotation and scale. Every global getter calls UpdateCache first, which brings the parent up to
 * date before ComposeGlobals combines its values with the local ones. Loading and assignment only
 * mark the caches stale, so the work waits for the next read.
 */
#include "engine/transform/UI_Transform.h"

#include "engine/objects/GameObject.h"
#include "engine/serialization/Deserializer.h"
#include "engine/serialization/Serializer.h"

#include <string>

namespace {

// A stored vector is a non-empty string; anything else keeps the fallback.
Vector3 ReadVector(Deserializer& deserializer, const std::string& name, Vector3 fallback) {
    // The string is tested first because a missing vector would read as zero, which is wrong as a
    // fallback for the scale.
    return deserializer.GetStringProperty(name).empty() ? fallback : deserializer.GetVector3Property(name);
}

} // namespace

UI_Transform::UI_Transform() = default;

UI_Transform::UI_Transform(Vector3 position, Vector3 scale, Vector3 rotation)
    : localPosition(position), localRotation(rotation), localScale(scale) {
    UpdateCache();
}

UI_Transform::UI_Transform(const UI_Transform& other)
    : Component(), LocalPlacement(), localPosition(other.localPosition), localRotation(other.localRotation),
      localScale(other.localScale) {}

UI_Transform& UI_Transform::operator=(const UI_Transform& other) {
    AssignLocalValues(other);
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
    // Direct writes to the fields bypass the setters, so the stale mark is set by hand.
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

// Only the direct parent is asked. A parent object without a UI_Transform makes this one the top
// of its own hierarchy, even if a grandparent has one.
UI_Transform* UI_Transform::ParentTransform() const {
    if (gameObject == nullptr || gameObject->parent == nullptr) {
        return nullptr;
    }
    return gameObject->parent->components.GetComponent<UI_Transform>();
}

void UI_Transform::UpdateCache() {
    RefreshCache();
}

// Reads the parent's cached fields directly, so the parent must be refreshed before the call, as
// RefreshCache does.
void UI_Transform::ComposeGlobals(const UI_Transform* parent) {
    if (parent != nullptr) {
        // This is a plain sum: a parent at x 100 with scale 2 and a child at local x 10 give 110,
        // with the parent's scale left out.
        globalPosition = parent->globalPosition + localPosition;
        globalRotation = parent->globalRotation + localRotation;
        globalScale = detail::MultiplyComponents(parent->globalScale, localScale);
        globalMatrix = parent->globalMatrix * localMatrix;
    } else {
        globalPosition = localPosition;
        globalRotation = localRotation;
        globalScale = localScale;
        globalMatrix = localMatrix;
    }
}
