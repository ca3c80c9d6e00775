#pragma once
// A real engine (window, every system, the audio facility) over the demo project's folders, for tests that
// drive its frames with the demo's skeletons and banks. Starts from the one reset; frees every object a
// test left alive.

#include "engine/assets/AssetLoader.h"
#include "engine/core/Engine.h"
#include "engine/objects/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scripts/ScriptController.h"
#include "engine/spineintegration/SpineAnimation.h"
#include "tests/support/ScriptTesting.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

class DemoEngineTest : public ::testing::Test {
protected:
    static constexpr float kStep = 1.0f / 60.0f;

    void SetUp() override {
        Engine::ResetForTesting();
        AssetLoader::Instance().SetBasePath(std::string(VELMORA_SOURCE_DIR) + "/demo");
        engine = std::make_unique<Engine>();
        engine->Initialize();
        ASSERT_TRUE(engine->GetWindow().IsInitialized()) << "no window: the test needs a display";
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

    // Gives the owner the demo skeleton `file`; a skeleton that does not load fails the test.
    static SpineAnimation* AddSkeleton(GameObject* owner, const std::string& file) {
        auto* skeleton = new SpineAnimation(file);
        owner->AddComponent(skeleton, false);
        EXPECT_TRUE(skeleton->IsLoaded()) << file;
        return skeleton;
    }
    // Gives the owner a script that, in the script pass (where the game's scripts change animations), sets
    // the looping animation `requested` points at, then clears it. The script joins after its first pass.
    static void AnimateFromScript(GameObject* owner, SpineAnimation* skeleton, const char*& requested) {
        auto* scripts = new ScriptController();
        owner->AddComponent(scripts, false);
        scripts->AddScript(new script_testing::RecordingScript("animate", [skeleton, &requested] {
            if (requested != nullptr) {
                skeleton->SetAnimation(requested, true);
                requested = nullptr;
            }
        }));
    }

    std::unique_ptr<Engine> engine;
};
