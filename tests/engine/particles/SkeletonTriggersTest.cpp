// Event-driven emitters fed by real skeletons through the engine's own frames: a script changes the demo
// skeleton's animation, as the game's scripts do, and the emitters, stepped after the scripts, burst on the
// events of that same frame.
#include "engine/assets/AssetLoader.h"
#include "engine/core/Engine.h"
#include "engine/objects/GameObject.h"
#include "engine/particles/Emitter.h"
#include "engine/particles/EmitterEngine.h"
#include "engine/scene/Scene.h"
#include "engine/scripts/ScriptController.h"
#include "engine/spineintegration/SpineAnimation.h"
#include "tests/support/ScriptTesting.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr float kStep = 1.0f / 60.0f;

class SkeletonTriggersTest : public ::testing::Test {
protected:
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

    // One whole frame; the live particles are counted between the update and the drawing.
    std::size_t Frame() {
        engine->StartFrame();
        engine->UpdateFrame(kStep);
        const std::size_t live = engine->GetEmitterEngine().LiveParticles().size();
        engine->RenderFrame();
        engine->EndFrame();
        return live;
    }

    std::unique_ptr<Engine> engine;
};

TEST_F(SkeletonTriggersTest, AnEventDrivenEmitterBurstsOnTheSkeletonEventOfTheSameFrameOnly) {
    struct Case {
        const char* skeleton;
        const char* quiet;   // an animation whose events the emitter ignores
        const char* trigger; // the animation whose events it bursts on
        int type;
        std::vector<std::size_t> liveAfter; // live particles after each frame from the request on
    };
    const Case cases[] = {
        // Setting "lantern_succ" raises its start at once, in the script pass: five flames that frame.
        {"LanternPlant", "idle", "lantern_succ", 8, {5, 5}},
        // The jog's first "footstep" is keyed at time 0 and raised by the next animation update: eight dust
        // particles in that frame.
        {"Ysel", "idle", "jog", 7, {0, 8, 8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.skeleton);
        auto* owner = new GameObject(c.skeleton, nullptr, false);
        auto* skeleton = new SpineAnimation(c.skeleton);
        owner->AddComponent(skeleton, false);
        ASSERT_TRUE(skeleton->IsLoaded());
        auto* emitter = new Emitter();
        emitter->SetBehavior(c.type);
        emitter->SetParticleLifetime(2.0f);
        emitter->SetActive(true);
        owner->AddComponent(emitter, false);

        // The owner's script sets the animation asked for, once, during the script pass.
        const char* requested = c.quiet;
        auto* scripts = new ScriptController();
        owner->AddComponent(scripts, false);
        scripts->AddScript(new script_testing::RecordingScript("animate", [&] {
            if (requested != nullptr) {
                skeleton->SetAnimation(requested, requested == c.quiet);
                requested = nullptr;
            }
        }));
        for (int i = 0; i < 20; ++i) {
            ASSERT_EQ(Frame(), 0u) << "no burst without the event, frame " << i;
        }
        ASSERT_EQ(requested, nullptr) << "the script ran";
        requested = c.trigger;
        for (std::size_t frame = 0; frame < c.liveAfter.size(); ++frame) {
            EXPECT_EQ(Frame(), c.liveAfter[frame]) << "frame " << frame << " from the request";
        }

        GameObject::Destroy(owner);
        engine->Cleanup();
        engine->GetEmitterEngine().Flush();
    }
}

} // namespace
