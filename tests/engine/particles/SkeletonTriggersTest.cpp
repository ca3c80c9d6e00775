// Event-driven emitters fed by real skeletons through the engine's own frames: a script changes the demo
// skeleton's animation, as the game's scripts do, and the emitters, stepped after the scripts, burst on the
// events of that same frame.
#include "engine/objects/GameObject.h"
#include "engine/particles/Emitter.h"
#include "engine/particles/EmitterEngine.h"
#include "engine/spineintegration/SpineAnimation.h"
#include "tests/support/DemoEngineTest.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

class SkeletonTriggersTest : public DemoEngineTest {
protected:
    // One whole frame; the live particles are counted between the update and the drawing.
    std::size_t Frame() {
        engine->StartFrame();
        engine->UpdateFrame(kStep);
        const std::size_t live = engine->GetEmitterEngine().LiveParticles().size();
        engine->RenderFrame();
        engine->EndFrame();
        return live;
    }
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
        SpineAnimation* skeleton = AddSkeleton(owner, c.skeleton);
        ASSERT_TRUE(skeleton->IsLoaded());
        auto* emitter = new Emitter();
        emitter->SetBehavior(c.type);
        emitter->SetParticleLifetime(2.0f);
        emitter->SetActive(true);
        owner->AddComponent(emitter, false);
        const char* requested = c.quiet;
        AnimateFromScript(owner, skeleton, requested);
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
