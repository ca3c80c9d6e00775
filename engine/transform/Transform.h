#pragma once
// The placement of a world object relative to its parent object: local position, rotation (radians about
// x, y and z) and scale, with a cached local matrix and cached global values.
//
// A child is placed at its parent's global position plus its own offset, with its own rotation and scale;
// the parent's rotation and scale do not reach the child. The caches are refreshed on the next read after
// a local value of this transform, or the global placement of its parent, has changed.

#include "engine/objects/Component.h"
#include "engine/transform/LocalPlacement.h"
#include "graphics/math/Matrix4x4.h"
#include "graphics/math/Vector3.h"

#include <cstdint>
#include <typeindex>

// The matrices need 16-byte alignment; new honours alignas for over-aligned classes.
class alignas(16) Transform : public Component, public detail::LocalPlacement<Transform, Vector3> {
public:
    // Position (0, 0, 0), rotation (0, 0, 0), scale (1, 1, 1).
    Transform();
    // Note the order: position, scale, rotation.
    Transform(Vector3 position, Vector3 scale, Vector3 rotation);
    // Copies the local values only: the copy has no owner and recomputes its caches.
    Transform(const Transform& other);
    // Copies the local values only; the owner stays.
    Transform& operator=(const Transform& other);
    ~Transform() override;

    // Writes "localPosition", "localRotation", "localScale".
    void Save(Serializer& serializer) override;
    // Reads the same members; a missing one reads as (0, 0, 0), scale included.
    void Load(Deserializer& deserializer) override;
    std::type_index Type() const override;
    // A copy without owner.
    Component* Clone() const override;
    static std::type_index GetType();

    // SetPosition, SetRotation, SetScale, RotateBy, the operators +=, *=, + and * and the local getters
    // (returning copies) come from LocalPlacement.

    // The x of the local scale.
    float GetScale() const;

    Matrix4x4 LocalMatrix();
    // Valid until the next change of this transform.
    Matrix4x4& GlobalMatrix();
    Vector3 GlobalPosition();
    Vector3 GlobalRotation();
    Vector3 GlobalScale();

private:
    friend class detail::LocalPlacement<Transform, Vector3>;

    // The first Transform of the owner's parent, or null.
    Transform* ParentTransform() const;
    void UpdateCache();
    // The globals: the parent's global position plus the local one, the local rotation and scale.
    void ComposeGlobals(const Transform* parent);

    Vector3 localPosition;
    Vector3 localRotation;
    Vector3 localScale{1.0f, 1.0f, 1.0f};
    Vector3 globalPosition;
    Vector3 globalRotation;
    Vector3 globalScale;
    Matrix4x4 localMatrix;
    Matrix4x4 globalMatrix;
    // A local value changed since the caches were computed.
    bool dirty = true;
    // Unique per recomputation, so a child can tell that its parent moved (0: never computed).
    std::uint64_t cacheStamp = 0;
    // The parent's cacheStamp the globals were composed with; 0 when composed without a parent.
    std::uint64_t parentStamp = 0;
};
