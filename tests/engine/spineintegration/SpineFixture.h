#pragma once
// Starts every skeleton test from the one reset with the demo project's "Spine" folder as the asset base,
// and frees what a test left alive.

#include "engine/assets/AssetLoader.h"
#include "engine/core/Engine.h"
#include "engine/events/EventSystem.h"
#include "engine/objects/GameObject.h"
#include "engine/registry/ScrubberSystem.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>
#include <string>

namespace spine_testing {

inline const std::string kDemoProject = std::string(VELMORA_SOURCE_DIR) + "/demo";

inline void FreeWorld() {
    Scene::AddBufferedGameObjects();
    for (GameObject* object : Scene::TopObjects()) {
        GameObject::Destroy(object);
    }
    Engine::GetScrubber().OnUpdate();
    Scene::ResetForTesting();
    EventSystem::Instance().NewFrame();
}

} // namespace spine_testing
