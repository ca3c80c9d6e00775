/*
 * Stores a placement as local values and derives the global ones on demand. The global getters and
 * LocalMatrix go through UpdateCache, which refreshes the parent chain first and calls
 * ComposeGlobals only when a local value or the parent's stamp has changed. The parent is looked
 * up through the owner on each refresh, so moving an object to another parent needs no extra call
 * here.
 */
#include "engine/transform/Transform.h"

#include "engine/objects/GameObject.h"
#include "engine/serialization/Deserializer.h"
#include "engine/serialization/Serializer.h"

Transform::Transform() = default;

Transform::Transform(Vector3 position, Vector3 scale, Vector3 rotation)
    : localPosition(position), localRotation(rotation), localScale(scale) {}

// The caches are not copied; dirty starts out true, so the first global read computes them.
Transform::Transform(const Transform& other)
    : Component(), LocalPlacement(), localPosition(other.localPosition), localRotation(other.localRotation),
      localScale(other.localScale) {}

Transform& Transform::operator=(const Transform& other) {
    AssignLocalValues(other);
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
    // The fields were written without the setters, so the caches must be marked stale here.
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
    RefreshCache();
}

void Transform::ComposeGlobals(const Transform* parent) {
    globalRotation = localRotation;
    globalScale = localScale;
    if (parent != nullptr) {
        // A parent at global x 10 with scale 2 and a child at local x 3 give 13, not 16, since
        // only positions are added.
        globalPosition = localPosition + parent->globalPosition;
        globalMatrix = Matrix4x4::CreateFullTransform(globalPosition, localRotation, localScale);
    } else {
        globalPosition = localPosition;
        // RefreshCache has already rebuilt localMatrix when it was stale, so copying it is enough.
        globalMatrix = localMatrix;
    }
}
