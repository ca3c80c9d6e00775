#pragma once
// Starts every sprite test from empty object lists, register, scrubber and asset cache, and frees what a
// test left alive. Scratch folders live under the test's temporary directory.

#include "engine/assets/AssetLoader.h"
#include "engine/core/Engine.h"
#include "engine/objects/GameObject.h"
#include "engine/registry/ComponentRegister.h"
#include "engine/registry/ScrubberSystem.h"
#include "engine/scene/Scene.h"
#include "engine/sprite/Sprite.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace sprite_testing {

inline void ResetWorld() {
    Engine::ResetForTesting();
}

// Destroys every top-level object and frees it with its components.
inline void FreeWorld() {
    Scene::AddBufferedGameObjects();
    for (GameObject* object : Scene::TopObjects()) {
        GameObject::Destroy(object);
    }
    Engine::GetScrubber().OnUpdate();
    Scene::ResetForTesting();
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

} // namespace sprite_testing
