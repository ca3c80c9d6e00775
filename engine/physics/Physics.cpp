/*
 * Moves a body by its velocity and acceleration and answers contacts handed to it. Update looks up
 * the owner's Transform and passes it to Integrate, which other systems may call directly with a
 * Transform they hold. ResolveCollision first changes the velocity, either stopping it by contact
 * side or reflecting it, and then shifts the object out of the overlap. Only elasticity is written
 * to and read from records.
 */
#include "engine/physics/Physics.h"

#include "common/log/ReportBadData.h"
#include "engine/collision/ColliderBox.h"
#include "engine/collision/ColliderCircle.h"
#include "engine/collision/CollisionEvent.h"
#include "engine/objects/GameObject.h"
#include "engine/serialization/Deserializer.h"
#include "engine/serialization/Serializer.h"
#include "engine/transform/Transform.h"

#include <algorithm>
#include <cmath>

namespace {

const Vector3 kGravity{0.0f, -9.8f, 0.0f};
const Vector3 kZero{0.0f, 0.0f, 0.0f};

bool HasShape(const GameObject* object) {
    return object != nullptr && (object->components.GetComponent<ColliderBox>() != nullptr ||
                                 object->components.GetComponent<ColliderCircle>() != nullptr);
}

bool IsFinite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

} // namespace

Physics::Physics() = default;

// The members not listed take their defaults, so a copy of a body marked as integrated elsewhere
// loses that mark and has to be marked again before it is attached.
Physics::Physics(const Physics& other)
    : Component(other), elasticity(other.elasticity), rotationalVelocity(other.rotationalVelocity) {
    gameObject = nullptr;
}

std::type_index Physics::GetType() {
    static const std::type_index type(typeid(Physics));
    return type;
}

std::type_index Physics::Type() const {
    return GetType();
}

Component* Physics::Clone() const {
    return new Physics(*this);
}

void Physics::Save(Serializer& serializer) {
    serializer.AddProperty("Elasticity", elasticity);
}

void Physics::Load(Deserializer& deserializer) {
    elasticity = static_cast<float>(deserializer.GetDoubleProperty("Elasticity"));
}

void Physics::SetAcceleration(const Vector3& newAcceleration) {
    acceleration = newAcceleration;
    falling = acceleration.y != 0.0f;
}

Transform* Physics::OwnerTransform() {
    if (gameObject == nullptr) {
        return nullptr;
    }
    Transform* transform = gameObject->components.GetComponent<Transform>();
    // The flag keeps a body without a Transform from reporting again on every update.
    if (transform == nullptr && !reportedMissingTransform) {
        reportedMissingTransform = true;
        ReportBadData("Physics", "",
                      "body of \"" + gameObject->Name() + "\" has no Transform; it is not moved");
    }
    return transform;
}

void Physics::Update(float dt) {
    Transform* transform = OwnerTransform();
    if (transform == nullptr) {
        return;
    }
    Integrate(*transform, dt);
}

void Physics::Integrate(Transform& transform, float dt) {
    Vector3 position = transform.LocalPosition();
    // The position must be moved before the velocity changes. From y = 0 with velocity 10,
    // acceleration -9.8 and dt 0.1, y becomes 1 and the velocity 9.02; in the other order y would
    // be 0.902 and every jump arc would differ.
    position.x += velocity.x * dt;
    position.y += velocity.y * dt;
    position.z += velocity.z * dt;
    velocity.x += acceleration.x * dt;
    velocity.y += acceleration.y * dt;
    velocity.z += acceleration.z * dt;
    transform.SetPosition(position);
    Vector3 rotation = transform.LocalRotation();
    rotation.z += rotationalVelocity * dt;
    transform.SetRotation(rotation);
}

void Physics::ResolveCollision(float /*dt*/, CollisionEvent* event) {
    if (event == nullptr || event->ownRadiant || event->otherRadiant) {
        return;
    }
    // HasShape also turns away null objects, so the own object can be dereferenced below.
    if (!HasShape(event->ownObject) || !HasShape(event->otherObject)) {
        return;
    }
    Transform* transform = event->ownObject->components.GetComponent<Transform>();
    const Vector3 pushOut = event->pushOut;
    // A push-out that is not finite would carry NaN into the transform and from there everywhere.
    if (transform == nullptr || !IsFinite(pushOut)) {
        return;
    }
    if (elasticity == 0.0f) {
        switch (event->side) {
        case CollisionSide::Top:
            velocity.y = 0.0f;
            // Landing clears the whole acceleration, gravity included, so the body stays at rest
            // until an acceleration is set again, for example by SetAToGravity.
            acceleration = kZero;
            falling = false;
            break;
        case CollisionSide::Right:
        case CollisionSide::Left:
            velocity.x = 0.0f;
            break;
        case CollisionSide::Bottom:
            // Only upward motion is turned round; a body already moving down keeps its velocity.
            if (velocity.y > 0.0f) {
                velocity.y = -velocity.y;
            }
            break;
        }
    } else {
        ReflectElastically(pushOut);
    }
    // Runs for both kinds of body, even when the reflection left the velocity as it was. Only x
    // and y are moved; z keeps its value.
    Vector3 position = transform->LocalPosition();
    position.x += pushOut.x;
    position.y += pushOut.y;
    transform->SetPosition(position);
}

// For a push-out of (0, 1) the tangent is (1, 0). A velocity of (3, -4) has speed 5 and cosine
// 0.6, so the turn has cosine -0.28 and sine 0.96 and gives (3, 4); an elasticity of 0.5 then
// leaves (1.5, 2).
void Physics::ReflectElastically(const Vector3& pushOut) {
    // t is the contact tangent; the velocity turns counter-clockwise by twice its unsigned angle to t.
    const float tx = pushOut.y;
    const float ty = -pushOut.x;
    // Both lengths by hypot and the cosine from unit vectors, so that no square or product overflows for
    // speeds or push-outs beyond about 1.8e19.
    const float tangentLength = std::hypot(tx, ty);
    const float speed = std::hypot(velocity.x, velocity.y, velocity.z);
    // No angle is defined for a zero velocity or a zero push-out: the velocity stays as it is.
    if (!(tangentLength > 0.0f) || !(speed > 0.0f) || !std::isfinite(tangentLength) ||
        !std::isfinite(speed)) {
        return;
    }
    // Rounding can push the cosine of parallel vectors slightly past 1, where acos returns NaN;
    // the clamp prevents that.
    const float cosine =
        std::clamp((tx / tangentLength) * (velocity.x / speed) + (ty / tangentLength) * (velocity.y / speed),
                   -1.0f, 1.0f);
    const float turn = 2.0f * std::acos(cosine);
    const float c = std::cos(turn);
    const float s = std::sin(turn);
    // Both components are computed from the old velocity before it is overwritten. z is not
    // turned, only scaled.
    const Vector3 turned{velocity.x * c - velocity.y * s, velocity.x * s + velocity.y * c, velocity.z};
    velocity = {turned.x * elasticity, turned.y * elasticity, turned.z * elasticity};
}

void SetAToGravity(Physics& body) {
    body.SetAcceleration(kGravity);
}

void SetAToZero(Physics& body) {
    body.SetAcceleration(kZero);
}
