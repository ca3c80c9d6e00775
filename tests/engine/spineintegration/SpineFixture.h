#pragma once
// Starts every skeleton test from the one reset with the demo project's "Spine" folder as the asset base,
// and frees what a test left alive.

#include "engine/assets/AssetLoader.h"
#include "engine/core/Engine.h"
#include "engine/events/EventSystem.h"
#include "engine/objects/GameObject.h"
#include "engine/registry/ScrubberSystem.h"
#include "engine/scene/Scene.h"

#include <filesystem>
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

// A fresh folder named after the running test.
inline std::filesystem::path ScratchFolder(const std::string& stem) {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(test->test_suite_name()) + "." + test->name() + "." + stem;
    for (char& c : name) {
        if (c == '/') {
            c = '_';
        }
    }
    const std::filesystem::path path = std::filesystem::path(::testing::TempDir()) / name;
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
    return path;
}

} // namespace spine_testing
