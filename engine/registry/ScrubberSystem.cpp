#include "engine/registry/ScrubberSystem.h"

#include "engine/core/Engine.h"
#include "engine/objects/Component.h"
#include "engine/objects/GameObject.h"
#include "engine/registry/ComponentRegister.h"
#include "engine/registry/IComponentRegister.h"
#include "engine/scripts/ScriptController.h"
#include "engine/sprite/Sprite.h"

#include <algorithm>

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
    freedObjects.swap(objectQueue);
    objectQueue.clear();
    freedObjectsSorted = false;

    for (std::size_t i = 0; i < componentQueue.size(); ++i) {
        ReleaseComponent(componentQueue[i]);
    }
    componentQueue.clear();
    freedObjects.clear();
}

void ScrubberSystem::ResetForTesting() {
    objectQueue.clear();
    componentQueue.clear();
    freedObjects.clear();
}

void ScrubberSystem::ScrubObject(GameObject* object) {
    const std::vector<Component*> attached = object->GetAllComponents();
    // Systems see every component leave while its owner still holds all of them (its name included).
    for (Component* component : attached) {
        Engine::GetComponentRegister().RemoveComponent(component);
    }
    for (Component* component : attached) {
        object->components.Remove(component);
        component->SetGameObject(nullptr);
        Add(component);
    }
    delete object;
}

void ScrubberSystem::ReleaseComponent(Component* component) {
    if (component->Type() == ScriptController::GetType()) {
        ScriptController::ReleaseAtScrubber(component);
        return;
    }
    if (component->Type() == Sprite::GetType()) {
        DetachSprite(component);
    }
    delete component;
}

void ScrubberSystem::DetachSprite(Component* sprite) {
    GameObject* owner = sprite->gameObject;
    // An owner freed earlier in this pass has already let go of its components.
    if (owner == nullptr || WasFreedThisPass(owner)) {
        return;
    }
    if (owner->components.Remove(sprite)) {
        Engine::GetComponentRegister().RemoveComponent(sprite);
        sprite->SetGameObject(nullptr);
    }
}

bool ScrubberSystem::WasFreedThisPass(const GameObject* object) {
    if (!freedObjectsSorted) {
        std::sort(freedObjects.begin(), freedObjects.end());
        freedObjectsSorted = true;
    }
    return std::binary_search(freedObjects.begin(), freedObjects.end(), object);
}
