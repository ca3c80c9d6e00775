#pragma once
// Integrates every registered body once per update phase (explicit Euler) and, with debug drawing on, draws
// each body's velocity at its owner's position.

#include "engine/registry/IComponentSystem.h"

#include <vector>

class Component;
class Physics;

class PhysicsEngine : public IComponentSystem {
public:
    // Empties the list, registers for Physics and turns velocity drawing on.
    void Initialize();
    void Shutdown();

    // Borrows the component if it is a Physics; anything else is ignored.
    void Add(Component* component) override;
    void Remove(Component* component) override;

    // Steps every body by dt in list order. A body added during the loop (by another body's owner) is
    // stepped in the same pass.
    void OnUpdate(float dt);
    void SetDebug(bool drawVelocities) { debug = drawVelocities; }

    const std::vector<Physics*>& Bodies() const { return bodies; }

private:
    std::vector<Physics*> bodies; // not owned, in insertion order
    bool debug = false;
};
