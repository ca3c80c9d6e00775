#pragma once
// Base of the collision shapes. A shape is centred on its owner's global position; its sizes are absolute
// (the owner's scale and rotation do not apply). A radiant collider is a sensor: its contacts are reported
// with a zero push-out and never push a body.

#include "engine/collision/ColliderType.h"
#include "engine/objects/Component.h"
#include "graphics/math/Vector2.h"
#include "graphics/math/Vector3.h"

#include <typeindex>
#include <utility>

// Holds fixed-size matrices: 16-byte aligned wherever it lives, new included.
class alignas(16) Collider : public Component {
public:
    explicit Collider(ColliderType shape) : type(shape) {}
    Collider(const Collider& other);
    Collider& operator=(const Collider&) = delete;
    ~Collider() override = default;

    // The base type the collision engine also registers under; no component has it as its exact type.
    static std::type_index GetType();

    ColliderType CheckType() const { return type; }
    bool CheckRadiant() const { return radiant; }
    void SetRadiant(bool sensor) { radiant = sensor; }

    // Whether the two shapes overlap, and the displacement that moves this collider's owner out of the
    // other's (z 0). (false, 0) for a null other, two colliders of one owner missing a Transform, or an
    // unknown shape.
    std::pair<bool, Vector3> CheckCollision(Collider* other);
    // The same test with the owners' positions already known (x and y of the global positions).
    static std::pair<bool, Vector3> CheckShapes(const Collider& first, Vector2 firstCentre,
                                                const Collider& second, Vector2 secondCentre);
    // x and y of the owner's global position; false when there is no owner or it has no Transform.
    bool FindCentre(Vector2& centre) const;

protected:
    // Reads "Radiant": a missing key reads as -1 and so counts as radiant.
    void LoadRadiant(Deserializer& deserializer);
    void SaveRadiant(Serializer& serializer) const;

private:
    ColliderType type;
    bool radiant = false;
};
static_assert(alignof(Collider) >= 16, "Collider holds fixed-size matrices");
