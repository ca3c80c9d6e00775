#pragma once
// Frees destroyed objects and discarded components at the end of the frame, so that pointers to them stay
// valid for the rest of the frame in which they were destroyed. One per process (Engine::GetScrubber).

#include "engine/registry/IComponentSystem.h"

#include <vector>

class Component;
class GameObject;

class ScrubberSystem : public IComponentSystem {
public:
    ScrubberSystem() = default;
    ScrubberSystem(const ScrubberSystem&) = delete;
    ScrubberSystem& operator=(const ScrubberSystem&) = delete;
    ~ScrubberSystem() = default;

    // Queues an object for freeing. Queuing the same object again before OnUpdate has no effect.
    void Add(GameObject* object);
    // Queues a component for freeing. It must already be detached and unregistered, except a sprite,
    // which the scrubber detaches itself. Queuing the same component again before OnUpdate has no effect.
    void Add(Component* component) override;
    // The scrubber never hands components back.
    void Remove(Component* component) override;

    // Unregisters and frees every queued object with its components, then every queued component.
    void OnUpdate();

    // Drops both queues without freeing anything (the pointers may belong to an earlier test); components
    // and objects still alive stay marked as queued. For test fixtures only.
    void ResetForTesting();

private:
    void ScrubObject(GameObject* object);
    void ReleaseComponent(Component* component);
    void DetachSprite(Component* sprite);
    bool WasFreedThisPass(const GameObject* object);

    std::vector<GameObject*> objectQueue;
    std::vector<Component*> componentQueue;
    // Objects freed during the current OnUpdate (a queued sprite may still point at one); sorted on the first
    // lookup.
    std::vector<GameObject*> freedObjects;
    bool freedObjectsSorted = false;
};
