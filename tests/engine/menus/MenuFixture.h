#pragma once
// Menu pages driven frame by frame without a window: scripted keys, the menu system's update, the
// scrubber at the end of each frame, and the sounds each frame asked for.

#include "engine/assets/AssetLoader.h"
#include "engine/audio/AudioHandler.h"
#include "engine/core/Engine.h"
#include "engine/input/InputEngine.h"
#include "engine/menus/MenuHandler.h"
#include "engine/menus/MenuSystem.h"
#include "engine/menus/PageObjects.h"
#include "engine/objects/GameObject.h"
#include "engine/registry/ScrubberSystem.h"
#include "engine/scene/Scene.h"
#include "engine/sprite/Sprite.h"
#include "graphics/input/InputSource.h"
#include "graphics/render/Texture.h"
#include "tests/support/FakeInputSource.h"

#include <GLFW/glfw3.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace menutest {

inline constexpr const char* kSwitch = "event:/SFX/Misc/Menu_switch";
inline constexpr const char* kSelect = "event:/SFX/Misc/Menu_select";

class MenuFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::ResetForTesting(); // which also uninstalls every input source
        InputSource::Install(&source);
        AssetLoader::Instance().SetBasePath(VELMORA_SOURCE_DIR "/demo");
        InputEngineInit();
        menus.Initialize();
    }
    void TearDown() override {
        for (GameObject* object : Scene::TopObjects()) {
            GameObject::Destroy(object);
        }
        ScrubberSystem::Instance().OnUpdate();
        menus.Shutdown();
        InputEngineShutdown();
        Engine::ResetForTesting();
    }

    // A scene object holding a handler, registered with the menu system.
    MenuHandler* AddHandler(const std::string& startingMenu, bool startEnabled) {
        auto* object = new GameObject("Menu Handler", nullptr, false);
        auto* handler = new MenuHandler(startingMenu, startEnabled);
        object->AddComponent(handler, false);
        return handler;
    }

    // One frame with exactly these keys down (a key down in the frame before is held, not pressed):
    // input is sampled, the menus run, destroyed objects are freed. Returns the menus' pause answer.
    bool Frame(std::set<int> keys = {}) {
        source.keysDown = std::move(keys);
        InputEngineUpdate({20.0f, {0.0f, 0.0f}});
        sounds.clear();
        const bool paused = menus.OnUpdate(1.0f / 60.0f);
        for (; !AudioHandler::playEvents.empty(); AudioHandler::playEvents.pop()) {
            sounds.push_back(AudioHandler::playEvents.front().path);
        }
        ScrubberSystem::Instance().OnUpdate();
        return paused;
    }
    // A press: one frame with the keys down, then one with nothing down (which runs the menus too).
    bool Press(std::set<int> keys) {
        const bool paused = Frame(std::move(keys));
        pressSounds = sounds;
        Frame();
        return paused;
    }

    // The file name of the picture of object `index` of a page; "" without one.
    static std::string TextureOf(const PageObjects& objects, std::size_t index) {
        GameObject* object = objects.At(index);
        if (object == nullptr) {
            return "";
        }
        auto* sprite = object->components.GetComponent<Sprite>();
        if (sprite == nullptr || sprite->GetTexture() == nullptr) {
            return "";
        }
        return std::filesystem::path(sprite->GetTexture()->GetPath()).filename().string();
    }

    static std::vector<std::string> TopNames() {
        std::vector<std::string> names;
        for (GameObject* object : Scene::TopObjects()) {
            names.push_back(object->Name());
        }
        return names;
    }

    FakeInputSource source;
    MenuSystem menus;
    std::vector<std::string> sounds;      // asked for by the last frame
    std::vector<std::string> pressSounds; // asked for by the last press
};

} // namespace menutest
