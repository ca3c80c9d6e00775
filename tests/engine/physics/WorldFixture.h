#pragma once
// A clean process-wide world for the physics, collision and camera tests: empty object lists, register,
// scrubber and event store before each test, and everything a test left alive freed after it.

#include "engine/core/Engine.h"
#include "engine/events/EventSystem.h"
#include "engine/objects/GameObject.h"
#include "engine/registry/ComponentRegister.h"
#include "engine/registry/ScrubberSystem.h"
#include "engine/scene/Scene.h"
#include "engine/transform/Transform.h"

#include <gtest/gtest.h>

namespace world_testing {

inline void ResetWorld() {
    Engine::ResetForTesting();
}

inline void FreeWorld() {
    EventSystem::ResetForTesting();
    Scene::AddBufferedGameObjects();
    for (GameObject* object : Scene::TopObjects()) {
        GameObject::Destroy(object);
    }
    Engine::GetScrubber().OnUpdate();
    Scene::ResetForTesting();
}

// A top-level object with a Transform at the position and the given components attached (and handed to
// every registered system).
template <typename... Components>
GameObject* MakeObject(const char* name, Vector3 position, Components*... components) {
    auto* object = new GameObject(name, nullptr, false);
    object->components.GetComponent<Transform>()->SetPosition(position);
    (object->AddComponent(components), ...);
    return object;
}

inline Vector3 PositionOf(const GameObject* object) {
    return object->components.GetComponent<Transform>()->LocalPosition();
}

class WorldTest : public ::testing::Test {
protected:
    void SetUp() override { ResetWorld(); }
    void TearDown() override { FreeWorld(); }
};

} // namespace world_testing
