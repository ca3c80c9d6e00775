#pragma once
// The placement of a screen-space object (menu pages, boxes, labels), in pixels, relative to its parent
// object's UI_Transform. Unlike Transform, a child composes fully with its parent: its global matrix is the
// parent's global matrix times its own local matrix. Its global position and rotation are the sums of the
// parent's and its own, and its global scale is the product of the two.
// The caches are refreshed on the next read after a local value of this transform, or the global placement
// of its parent, has changed.

#include "engine/objects/Component.h"
#include "engine/transform/LocalPlacement.h"
#include "graphics/math/Matrix4x4.h"
#include "graphics/math/Vector3.h"

#include <cstdint>
#include <typeindex>

// The matrices need 16-byte alignment; new honours alignas for over-aligned classes.
class alignas(16) UI_Transform : public Component,
                                 public detail::LocalPlacement<UI_Transform, const Vector3&> {
public:
    // Position (0, 0, 0), rotation (0, 0, 0), scale (1, 1, 1).
    UI_Transform();
    // Note the order: position, scale, rotation. The caches are computed at once (there is no owner yet,
    // so the globals equal the locals).
    UI_Transform(Vector3 position, Vector3 scale, Vector3 rotation);
    // Copies the local values only: the copy has no owner and recomputes its caches.
    UI_Transform(const UI_Transform& other);
    // Copies the local values only; the owner stays.
    UI_Transform& operator=(const UI_Transform& other);
    ~UI_Transform() override;

    // Writes "UI_localPosition", "UI_localRotation", "UI_localScale".
    void Save(Serializer& serializer) override;
    // Reads the members Save writes; a missing one keeps its default ((0, 0, 0), scale (1, 1, 1)).
    void Load(Deserializer& deserializer) override;
    std::type_index Type() const override;
    // A copy without owner.
    Component* Clone() const override;
    static std::type_index GetType();

    // SetPosition, SetRotation, SetScale, RotateBy, the operators +=, *=, + and * and the local getters
    // (returning references) come from LocalPlacement.

    Matrix4x4 LocalMatrix();
    // The references stay valid for the component's life; their values until the next change.
    const Matrix4x4& GlobalMatrix();
    const Vector3& GlobalPosition();
    const Vector3& GlobalRotation();
    const Vector3& GlobalScale();

    void UpdateCache();

private:
    friend class detail::LocalPlacement<UI_Transform, const Vector3&>;

    // The first UI_Transform of the owner's parent, or null.
    UI_Transform* ParentTransform() const;
    // The globals: the parent's global values composed with the local ones.
    void ComposeGlobals(const UI_Transform* parent);

    Vector3 localPosition;
    Vector3 localRotation;
    Vector3 localScale{1.0f, 1.0f, 1.0f};
    Matrix4x4 localMatrix;
    Vector3 globalPosition;
    Vector3 globalRotation;
    Vector3 globalScale;
    Matrix4x4 globalMatrix;
    // A local value changed since the caches were computed.
    bool dirty = true;
    // Unique per recomputation, so a child can tell that its parent moved (0: never computed).
    std::uint64_t cacheStamp = 0;
    // The parent's cacheStamp the globals were composed with; 0 when composed without a parent.
    std::uint64_t parentStamp = 0;
};
