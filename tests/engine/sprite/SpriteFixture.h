#pragma once
// Starts every sprite test from empty object lists, register, scrubber and asset cache, and frees what a
// test left alive.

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

} // namespace sprite_testing
