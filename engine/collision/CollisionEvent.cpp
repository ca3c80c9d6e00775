/*
 * Builds the record of a contact as one of its two objects sees it and hands it to the
 * EventSystem. The speeds are read when the event is created, so they show the bodies at filing
 * time even if their velocities change before the event is handled.
 */
#include "engine/collision/CollisionEvent.h"

#include "engine/collision/Collider.h"
#include "engine/events/EventSystem.h"
#include "engine/objects/GameObject.h"
#include "engine/physics/Physics.h"

#include <cmath>

namespace {

// Push-outs at least about 17.5 degrees off the horizontal count as vertical.
constexpr float kVerticalShare = 0.3f;

float SpeedOf(const GameObject* object) {
    if (object == nullptr) {
        return 0.0f;
    }
    const Physics* body = object->components.GetComponent<Physics>();
    if (body == nullptr) {
        return 0.0f;
    }
    const Vector3 velocity = body->GetVelocity();
    return std::hypot(velocity.x, velocity.y);
}

// A push-out of (4, 1) has ny of about 0.24 and gives Right; (4, 2) has about 0.45 and gives Top.
// A zero push-out skips the division and ends as Left.
CollisionSide SideOf(Vector3 pushOut) {
    // hypot, so that a push-out beyond the square root of the float range still has a finite length.
    const float length = std::hypot(pushOut.x, pushOut.y, pushOut.z);
    const float nx = length > 0.0f ? pushOut.x / length : pushOut.x;
    const float ny = length > 0.0f ? pushOut.y / length : pushOut.y;
    if (std::fabs(ny) >= kVerticalShare) {
        return ny > 0.0f ? CollisionSide::Top : CollisionSide::Bottom;
    }
    return nx > 0.0f ? CollisionSide::Right : CollisionSide::Left;
}

} // namespace

CollisionEvent::CollisionEvent(GameObject* own, GameObject* other, Vector3 pushOutOfOther,
                               Collider* ownCollider, Collider* otherCollider)
    : ownSpeed(SpeedOf(own)), otherSpeed(SpeedOf(other)), side(SideOf(pushOutOfOther)), ownObject(own),
      otherObject(other), pushOut(pushOutOfOther),
      ownRadiant(ownCollider != nullptr && ownCollider->CheckRadiant()),
      otherRadiant(otherCollider != nullptr && otherCollider->CheckRadiant()) {
    // The side was already taken from the constructor argument, so clearing the member does not
    // affect it.
    if (ownRadiant || otherRadiant) {
        pushOut = Vector3{};
    }
}

void CreateCollisionEvent(GameObject* own, GameObject* other, Vector3 pushOut, Collider* ownCollider,
                          Collider* otherCollider) {
    EventSystem::Instance().AddEvent(new CollisionEvent(own, other, pushOut, ownCollider, otherCollider),
                                     Collision, own);
}
