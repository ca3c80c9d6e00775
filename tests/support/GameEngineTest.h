#pragma once
// A real engine (window, every system, the audio facility, the game's script factory) over a scratch
// project whose scenes the test writes; the art, skeletons and sound banks are the demo's, reached through
// links. Frames run as the main loop runs them. Starts from the one reset; frees every object left alive.

#include "engine/assets/AssetLoader.h"
#include "engine/core/Engine.h"
#include "engine/objects/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "game/bootstrap/Bootstrapper.h"
#include "graphics/input/InputSource.h"
#include "tests/support/EngineTestAccess.h"
#include "tests/support/ScratchFolder.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

class GameEngineTest : public ::testing::Test {
protected:
    static constexpr float kStep = 1.0f / 60.0f;

    void SetUp() override {
        Engine::ResetForTesting();
        const std::filesystem::path demo = std::filesystem::path(VELMORA_SOURCE_DIR) / "demo";
        for (const char* folder : {"Art", "Spine", "Sound"}) {
            std::filesystem::create_directory_symlink(demo / folder, project.Path() / folder);
        }
        AssetLoader::Instance().SetBasePath(project.Path().string());
        engine = std::make_unique<Engine>();
        engine->Initialize();
        ASSERT_TRUE(engine->GetWindow().IsInitialized()) << "no window: the test needs a display";
        Bootstrapper_InitSystems();
        Engine::Switch(); // a window rather than the full screen keeps drawn frames cheap
        engine->SetSceneChangeEventHandler(
            [this] { switchedTo.push_back(SceneManager::GetCurrentSceneName()); });
    }
    void TearDown() override {
        if (engine != nullptr) {
            for (GameObject* object : Scene::TopObjects()) {
                GameObject::Destroy(object);
            }
            engine->Cleanup();
            engine->Shutdown();
            engine.reset();
        }
        Engine::ResetForTesting();
    }

    void WriteScene(const std::string& name, const std::string& document) {
        project.Write("Scenes/" + name + ".scene", document);
    }

    // One frame as the main loop runs it; `beforeRender` runs between the update and the picture.
    void Frame(const std::function<void()>& beforeRender = {}) {
        engine->StartFrame();
        engine->UpdateFrame(kStep);
        if (beforeRender) {
            beforeRender();
        }
        engine->RenderFrame();
        engine->EndFrame();
    }
    // One frame without the picture: the update, then the real end of frame (scrub, scene step). For
    // long runs whose result does not depend on drawing or input.
    void UndrawnFrame(const std::function<void()>& afterUpdate = {}) {
        engine->StartFrame();
        engine->UpdateFrame(kStep);
        if (afterUpdate) {
            afterUpdate();
        }
        EngineTestAccess::FinishFrame(*engine);
    }
    // Runs frames until `done` holds, at most `limit`; returns whether it held.
    bool FramesUntil(const std::function<bool()>& done, int limit = 600,
                     const std::function<void()>& eachFrame = {}, bool drawn = true) {
        for (int i = 0; i < limit && !done(); ++i) {
            drawn ? Frame(eachFrame) : UndrawnFrame(eachFrame);
        }
        return done();
    }
    bool FramesUntilScene(const std::string& name, int limit = 600) {
        return FramesUntil([&] { return SceneManager::GetCurrentSceneName() == name; }, limit);
    }

    testsupport::ScratchFolder project;
    std::unique_ptr<Engine> engine;
    std::vector<std::string> switchedTo; // the scenes switched in, in order
};
