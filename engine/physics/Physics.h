#pragma once
// The rigid body of an object: linear velocity and acceleration, rotation speed about z, elasticity and the
// falling flag. Units are world units and seconds. Bodies are integrated by the PhysicsEngine; contacts are
// applied only when a script passes a collision event to ResolveCollision.

#include "engine/objects/Component.h"
#include "graphics/math/Vector3.h"

#include <typeindex>

class CollisionEvent;
class Transform;

class Physics : public Component {
public:
    // At rest, no acceleration, inelastic, not falling, debug drawing on.
    Physics();
    // Keeps only elasticity and rotational velocity: the copy is at rest, not falling, without owner.
    Physics(const Physics& other);
    Physics& operator=(const Physics&) = delete;
    ~Physics() override = default;

    // The only record key is "Elasticity".
    void Save(Serializer& serializer) override;
    void Load(Deserializer& deserializer) override;
    std::type_index Type() const override;
    static std::type_index GetType();
    Component* Clone() const override;

    Vector3 GetVelocity() const { return velocity; }
    void SetVelocity(const Vector3& newVelocity) { velocity = newVelocity; }
    Vector3 GetAcceleration() const { return acceleration; }
    // Falling follows the y component: a body is falling exactly while it accelerates vertically.
    void SetAcceleration(const Vector3& newAcceleration);
    float GetElasticity() const { return elasticity; }
    void SetElasticity(float newElasticity) { elasticity = newElasticity; }
    float GetRotationalVelocity() const { return rotationalVelocity; }
    void SetRotationalVelocity(float radiansPerSecond) { rotationalVelocity = radiansPerSecond; }
    bool GetDebug() const { return debug; }
    void SetDebug(bool drawVelocity) { debug = drawVelocity; }
    bool IsFalling() const { return falling; }

    // One explicit Euler step of dt seconds into the owner's Transform: the position moves by the velocity
    // from before the step, then the velocity takes the acceleration. Nothing without an owner's Transform
    // (reported once per body).
    void Update(float dt);
    // The same step into the given Transform, for a system that already holds its bodies' transforms.
    void Integrate(Transform& transform, float dt);
    // A body whose owner system integrates it with Integrate; the physics engine does not take it. Set
    // before the body is attached.
    bool IntegratedElsewhere() const { return integratedElsewhere; }
    void SetIntegratedElsewhere(bool elsewhere) { integratedElsewhere = elsewhere; }
    // Applies one contact to this body, the body of the event's own object: inelastic bodies stop by the
    // contact side, elastic ones reflect along the contact tangent, scaled by the elasticity; then the own
    // object moves by the push-out vector. Ignored for a null event, a radiant collider on either side, an
    // object without a box or circle collider, or an own object without a Transform. dt is not used.
    void ResolveCollision(float dt, CollisionEvent* event);

private:
    // The owner's Transform, or null; reports a missing one once per body.
    Transform* OwnerTransform();
    void ReflectElastically(const Vector3& pushOut);

    Vector3 velocity;
    Vector3 acceleration;
    float elasticity = 0.0f;         // 0: inelastic
    float rotationalVelocity = 0.0f; // radians per second about z
    bool falling = false;
    bool debug = true;
    bool reportedMissingTransform = false;
    bool integratedElsewhere = false;
};

// Gravity on: acceleration (0, -9.8, 0), falling.
void SetAToGravity(Physics& body);
// Gravity off: no acceleration, not falling.
void SetAToZero(Physics& body);
