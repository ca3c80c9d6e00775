/*
 * Keeps a list of borrowed skeleton components and makes two passes over it: OnUpdate advances and
 * poses them, Render places and draws them. Both passes check IsLoaded each time, so a listed
 * component may load or lose its skeleton without being added again.
 */
#include "engine/spineintegration/SpineAnimationSystem.h"

#include "common/log/Log.h"
#include "engine/objects/GameObject.h"
#include "engine/registry/ComponentRegister.h"
#include "engine/spineintegration/SpineAnimation.h"
#include "engine/transform/Transform.h"

#include <algorithm>

namespace {
constexpr std::size_t kInitialCapacity = 10;
} // namespace

void SpineAnimationSystem::Initialize() {
    if (animations.capacity() < kInitialCapacity) {
        animations.reserve(kInitialCapacity);
    }
    ComponentRegister::Instance().AddSystem(this, SpineAnimation::GetType());
}

void SpineAnimationSystem::Shutdown() {
    // Must name the same type as Initialize, so that the registration made there is the one
    // removed.
    ComponentRegister::Instance().RemoveSystem(this, SpineAnimation::GetType());
}

void SpineAnimationSystem::Add(Component* component) {
    auto* animation = dynamic_cast<SpineAnimation*>(component);
    if (animation == nullptr) {
        Log("SpineAnimationSystem")
            .Error("a component that is not a skeleton was handed to the system; ignored");
        return;
    }
    animations.push_back(animation);
}

void SpineAnimationSystem::Remove(Component* component) {
    auto found = std::find_if(animations.begin(), animations.end(), [component](SpineAnimation* animation) {
        // The entry is converted up to Component instead of the argument down, so only addresses
        // are compared and the argument's dynamic type does not matter.
        return static_cast<Component*>(animation) == component;
    });
    if (found != animations.end()) {
        // erase keeps the order of the remaining entries, and with it the order in which Render
        // draws them.
        animations.erase(found);
    }
}

void SpineAnimationSystem::OnUpdate(float dt) {
    for (SpineAnimation* animation : animations) {
        if (animation->IsLoaded()) {
            animation->getSpine().update(dt);
        }
    }
}

void SpineAnimationSystem::Render(Renderer* renderer) {
    for (SpineAnimation* animation : animations) {
        if (!animation->IsLoaded()) {
            continue;
        }
        // Without an owner (or its transform) the skeleton stands at the origin.
        Matrix4x4& matrix = animation->TransformMatrix();
        GameObject* owner = animation->gameObject;
        Transform* transform = owner == nullptr ? nullptr : owner->components.GetComponent<Transform>();
        // Written into the component's own matrix, which outlives this call, and refreshed on each
        // Render.
        matrix = transform == nullptr ? Matrix4x4() : transform->GlobalMatrix();
        animation->getSpine().draw(renderer, matrix, animation->RenderPool(), animation->GetShader());
    }
}
