#pragma once
// Tests the registered colliders against each other once per update phase and files two CollisionEvents
// for every touching pair (one under each object, the first collider's object first), in the order of the
// all-pairs loop over the list. Bodies are not moved here.

#include "engine/collision/ContactPairs.h"
#include "engine/registry/IComponentSystem.h"

#include <vector>

class Collider;
class Component;

class CollisionEngine : public IComponentSystem {
public:
    // Empties the list and registers for Collider, ColliderBox and ColliderCircle, in that order.
    void Initialize();
    void Shutdown();

    // Borrows the component if it is a Collider; anything else is ignored.
    void Add(Component* component) override;
    void Remove(Component* component) override;

    // Files this frame's collision events. dt is not used.
    void OnUpdate(float dt);
    // Start of a frame: with the debug flag set, outlines every collider (white, seen only while debug
    // drawing is switched on globally).
    void NewFrame();
    void SetDebugDraw(bool outline) { debugDraw = outline; }

    const std::vector<Collider*>& Colliders() const { return colliders; }

private:
    void RenderDebug();

    std::vector<Collider*> colliders; // not owned, in insertion order
    bool debugDraw = false;
    BroadPhase broadPhase;
    std::vector<Contact> contacts; // kept between frames to reuse its storage
};
