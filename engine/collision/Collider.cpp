/*
 * Decides whether two colliders overlap and how far to move the first. CheckCollision takes both
 * centres from the owners' Transforms and passes them to CheckShapes, which picks the routine in
 * shape_tests by the two shape tags. Callers that already hold the centres, such as the broad
 * phase, call CheckShapes directly and save the Transform lookups. The rest copies a collider and
 * stores the radiant flag for the derived shapes.
 */
#include "engine/collision/Collider.h"

#include "engine/collision/ColliderBox.h"
#include "engine/collision/ColliderCircle.h"
#include "engine/collision/ShapeTests.h"
#include "engine/objects/GameObject.h"
#include "engine/serialization/Deserializer.h"
#include "engine/serialization/Serializer.h"
#include "engine/transform/Transform.h"

namespace {

shape_tests::Corners CornersOf(const ColliderBox& box, Vector2 centre) {
    return shape_tests::BoxCorners(centre, box.GetWidth(), box.GetHeight(), box.GetRotation());
}

} // namespace

// The owner is cleared after the base copy, so a copy has no centre and hits nothing until it is
// given an object.
Collider::Collider(const Collider& other) : Component(other), type(other.type), radiant(other.radiant) {
    gameObject = nullptr;
}

std::type_index Collider::GetType() {
    static const std::type_index colliderType(typeid(Collider));
    return colliderType;
}

void Collider::LoadRadiant(Deserializer& deserializer) {
    radiant = deserializer.GetIntProperty("Radiant") != 0;
}

void Collider::SaveRadiant(Serializer& serializer) const {
    serializer.AddProperty("Radiant", radiant ? 1 : 0);
}

// Leaves centre untouched when it returns false, so callers must test the result before using it.
bool Collider::FindCentre(Vector2& centre) const {
    if (gameObject == nullptr) {
        return false;
    }
    Transform* transform = gameObject->components.GetComponent<Transform>();
    if (transform == nullptr) {
        return false;
    }
    const Vector3 position = transform->GlobalPosition();
    centre = {position.x, position.y};
    return true;
}

std::pair<bool, Vector3> Collider::CheckCollision(Collider* other) {
    Vector2 centre;
    Vector2 otherCentre;
    if (other == nullptr || !FindCentre(centre) || !other->FindCentre(otherCentre)) {
        return {false, Vector3{}};
    }
    return CheckShapes(*this, centre, *other, otherCentre);
}

// The casts rely on the tag that each derived constructor passes to Collider. A new shape needs
// branches for both argument orders, or its pairs fall through to the final no-hit result.
std::pair<bool, Vector3> Collider::CheckShapes(const Collider& first, Vector2 firstCentre,
                                               const Collider& second, Vector2 secondCentre) {
    const ColliderType a = first.CheckType();
    const ColliderType b = second.CheckType();
    if (a == Circle && b == Box) {
        const auto& circle = static_cast<const ColliderCircle&>(first);
        const auto& box = static_cast<const ColliderBox&>(second);
        return shape_tests::CircleBox(firstCentre, circle.GetRadius(), CornersOf(box, secondCentre),
                                      secondCentre);
    }
    if (a == Circle && b == Circle) {
        return shape_tests::CircleCircle(firstCentre, static_cast<const ColliderCircle&>(first).GetRadius(),
                                         secondCentre,
                                         static_cast<const ColliderCircle&>(second).GetRadius());
    }
    if (a == Box && b == Box) {
        const auto& box = static_cast<const ColliderBox&>(first);
        const auto& otherBox = static_cast<const ColliderBox&>(second);
        return shape_tests::BoxBox(CornersOf(box, firstCentre), firstCentre,
                                   CornersOf(otherBox, secondCentre), secondCentre);
    }
    if (a == Box && b == Circle) {
        const auto& circle = static_cast<const ColliderCircle&>(second);
        const auto& box = static_cast<const ColliderBox&>(first);
        // CircleBox gives its result for the circle, so with the box first the operands are
        // swapped and the sign is turned: an x of 0.5 becomes -0.5.
        const auto [hit, pushOut] = shape_tests::CircleBox(secondCentre, circle.GetRadius(),
                                                           CornersOf(box, firstCentre), firstCentre);
        return {hit, Vector3{-pushOut.x, -pushOut.y, 0.0f}};
    }
    return {false, Vector3{}};
}
