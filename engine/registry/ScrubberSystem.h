#pragma once
// Frees destroyed objects and discarded components at the end of the frame, so that pointers to them stay
// valid for the rest of the frame in which they were destroyed. One per process (Instance(); the engine's
// GetScrubber forwards to it). The scrubber knows no concrete component type: a type that must do more
// than be freed registers a ReleaseRule.

#include "engine/registry/IComponentSystem.h"
#include "engine/registry/ReleaseRule.h"

#include <typeindex>
#include <utility>
#include <vector>

class Component;
class GameObject;

class ScrubberSystem : public IComponentSystem {
public:
    // Starts with the release rules of the built-in component types.
    ScrubberSystem();
    ScrubberSystem(const ScrubberSystem&) = delete;
    ScrubberSystem& operator=(const ScrubberSystem&) = delete;
    ~ScrubberSystem() = default;

    // The process-wide scrubber, a function-local static destroyed at exit.
    static ScrubberSystem& Instance();

    // Queues an object for freeing. Queuing the same object again before OnUpdate has no effect.
    void Add(GameObject* object);
    // Queues a component for freeing. It must already be detached and unregistered, unless its type's
    // release rule detaches it (a sprite's does). Queuing the same component again before OnUpdate has no
    // effect.
    void Add(Component* component) override;
    // The scrubber never hands components back.
    void Remove(Component* component) override;

    // Unregisters and frees every queued object with its components, then every queued component.
    void OnUpdate();

    // Runs the rule for every queued component of exactly this type; replaces an earlier rule for it.
    void SetReleaseRule(std::type_index type, ReleaseRule rule);

    // For release rules: takes the component out of its owner's list, unregisters it and clears its owner,
    // unless it has no owner or the owner was freed earlier in this pass (it has let go of its components).
    void DetachFromOwner(Component& component);

    // Drops both queues without freeing anything (the pointers may belong to an earlier test); components
    // and objects still alive stay marked as queued. Release rules go back to the built-in ones. For test
    // fixtures only.
    void ResetForTesting();

private:
    void ScrubObject(GameObject* object);
    void ReleaseComponent(Component* component);
    ReleaseRule RuleFor(std::type_index type) const;
    void SetBuiltinRules();
    bool WasFreedThisPass(const GameObject* object);

    std::vector<GameObject*> objectQueue;
    std::vector<Component*> componentQueue;
    // Objects freed during the current OnUpdate (a queued sprite may still point at one); sorted on the first
    // lookup.
    std::vector<GameObject*> freedObjects;
    bool freedObjectsSorted = false;
    // Few types have a rule, so a short list searched in order.
    std::vector<std::pair<std::type_index, ReleaseRule>> releaseRules;
};
