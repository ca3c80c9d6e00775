/*
 * Queues hold destroyed objects and discarded components until OnUpdate frees them in two phases.
 * The object phase moves each object's components into the component queue and deletes the object;
 * the component phase then runs each type's release rule and deletes what the rule does not keep.
 * The list of objects freed in the first phase stays available during the second, so that a rule
 * can detach a component without touching a dead owner.
 */
#include "engine/registry/ScrubberSystem.h"

#include "engine/components/BuiltinComponents.h"
#include "engine/objects/Component.h"
#include "engine/objects/GameObject.h"
#include "engine/registry/ComponentRegister.h"

#include <algorithm>

ScrubberSystem::ScrubberSystem() {
    SetBuiltinRules();
}

ScrubberSystem& ScrubberSystem::Instance() {
    static ScrubberSystem scrubber;
    return scrubber;
}

// The flag on the object itself rules out a second entry, which would mean a double delete,
// without searching the queue.
void ScrubberSystem::Add(GameObject* object) {
    if (object != nullptr && !object->scrubQueued) {
        object->scrubQueued = true;
        objectQueue.push_back(object);
    }
}

void ScrubberSystem::Add(Component* component) {
    if (component != nullptr && !component->scrubQueued) {
        component->scrubQueued = true;
        componentQueue.push_back(component);
    }
}

void ScrubberSystem::Remove(Component* /*component*/) {}

void ScrubberSystem::OnUpdate() {
    // By index: freeing may queue more work, which is then handled in the same pass.
    for (std::size_t i = 0; i < objectQueue.size(); ++i) {
        ScrubObject(objectQueue[i]);
    }
    // The swap keeps the freed addresses for WasFreedThisPass and must come before the component
    // loop. An object queued during that loop waits for the next OnUpdate.
    freedObjects.swap(objectQueue);
    objectQueue.clear();
    freedObjectsSorted = false;

    for (std::size_t i = 0; i < componentQueue.size(); ++i) {
        ReleaseComponent(componentQueue[i]);
    }
    componentQueue.clear();
    freedObjects.clear();
}

void ScrubberSystem::SetReleaseRule(std::type_index type, ReleaseRule rule) {
    const auto found = std::find_if(releaseRules.begin(), releaseRules.end(),
                                    [type](const auto& entry) { return entry.first == type; });
    if (found != releaseRules.end()) {
        found->second = rule;
    } else {
        releaseRules.emplace_back(type, rule);
    }
}

void ScrubberSystem::ResetForTesting() {
    objectQueue.clear();
    componentQueue.clear();
    freedObjects.clear();
    releaseRules.clear();
    SetBuiltinRules();
}

void ScrubberSystem::SetBuiltinRules() {
    for (const BuiltinComponent& builtin : BuiltinComponents()) {
        if (builtin.release != nullptr) {
            SetReleaseRule(builtin.type, builtin.release);
        }
    }
}

// Components are only queued here, so their rules run after the object phase; one that was already
// queued is not entered twice.
void ScrubberSystem::ScrubObject(GameObject* object) {
    for (Component* component : object->DetachAllComponents()) {
        Add(component);
    }
    delete object;
}

// Without a rule the component is simply deleted. After Keep it is not touched again, since it now
// belongs to someone else.
void ScrubberSystem::ReleaseComponent(Component* component) {
    if (const ReleaseRule rule = RuleFor(component->Type());
        rule != nullptr && rule(*this, *component) == ReleaseOutcome::Keep) {
        return;
    }
    delete component;
}

ReleaseRule ScrubberSystem::RuleFor(std::type_index type) const {
    for (const auto& [ruleType, rule] : releaseRules) {
        if (ruleType == type) {
            return rule;
        }
    }
    return nullptr;
}

void ScrubberSystem::DetachFromOwner(Component& component) {
    GameObject* owner = component.gameObject;
    // An owner freed earlier in this pass has already let go of its components.
    if (owner == nullptr || WasFreedThisPass(owner)) {
        return;
    }
    owner->DetachComponent(&component);
}

// Compares addresses only, never reading the freed object. One sort per pass is enough because the
// list does not change during the component phase.
bool ScrubberSystem::WasFreedThisPass(const GameObject* object) {
    if (!freedObjectsSorted) {
        std::sort(freedObjects.begin(), freedObjects.end());
        freedObjectsSorted = true;
    }
    return std::binary_search(freedObjects.begin(), freedObjects.end(), object);
}
