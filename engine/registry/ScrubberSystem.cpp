#include "registry/ScrubberSystem.h"

#include "core/Engine.h"
#include "objects/Component.h"
#include "objects/GameObject.h"
#include "registry/ComponentRegister.h"
#include "registry/IComponentRegister.h"

// Sprites and script controllers are released differently from other components; each rule applies once
// its class is part of the build.
#if __has_include("sprite/Sprite.h")
#include "sprite/Sprite.h"
#define VELMORA_SCRUB_SPRITES 1
#endif
#if __has_include("scripts/ScriptController.h")
#include "scripts/ScriptController.h"
#define VELMORA_SCRUB_SCRIPT_CONTROLLERS 1
#endif

void ScrubberSystem::Add(GameObject* object) {
    if (object != nullptr && queuedObjects.insert(object).second) {
        objectQueue.push_back(object);
    }
}

void ScrubberSystem::Add(Component* component) {
    if (component != nullptr && queuedComponents.insert(component).second) {
        componentQueue.push_back(component);
    }
}

void ScrubberSystem::Remove(Component* /*component*/) {}

void ScrubberSystem::OnUpdate() {
    // By index: freeing may queue more work, which is then handled in the same pass.
    for (std::size_t i = 0; i < objectQueue.size(); ++i) {
        ScrubObject(objectQueue[i]);
    }
    objectQueue.clear();
    queuedObjects.clear();

    for (std::size_t i = 0; i < componentQueue.size(); ++i) {
        ReleaseComponent(componentQueue[i]);
    }
    componentQueue.clear();
    queuedComponents.clear();
    freedObjects.clear();
}

void ScrubberSystem::ResetForTesting() {
    objectQueue.clear();
    componentQueue.clear();
    queuedObjects.clear();
    queuedComponents.clear();
    freedObjects.clear();
}

void ScrubberSystem::ScrubObject(GameObject* object) {
    for (Component* component : object->GetAllComponents()) {
        if (object->components.Remove(component)) {
            Engine::GetComponentRegister().RemoveComponent(component);
            component->SetGameObject(nullptr);
        }
        Add(component);
    }
    freedObjects.insert(object);
    delete object;
}

void ScrubberSystem::ReleaseComponent(Component* component) {
#ifdef VELMORA_SCRUB_SCRIPT_CONTROLLERS
    if (component->Type() == ScriptController::GetType()) {
        auto* controller = static_cast<ScriptController*>(component);
        controller->Clear();
        // The script system frees the controllers it was handed; with none listed, nobody else would.
        if (!Engine::GetCompRegister().HasSystemFor(ScriptController::GetType())) {
            delete controller;
        }
        return;
    }
#endif
#ifdef VELMORA_SCRUB_SPRITES
    if (component->Type() == Sprite::GetType()) {
        GameObject* owner = component->gameObject;
        // An owner freed earlier in this pass has already let go of its components.
        if (owner != nullptr && !freedObjects.contains(owner) && owner->components.Remove(component)) {
            Engine::GetComponentRegister().RemoveComponent(component);
            component->SetGameObject(nullptr);
        }
    }
#endif
    delete component;
}
