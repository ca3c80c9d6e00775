// Skeleton events heard through the engine's own frames: the demo's Ysel skeleton and the demo's banks, the
// output captured by OpenAL Soft's wave file. A footstep keyed in the jog is raised by the animation update
// and started by the audio step of the same UpdateFrame.
#include "engine/assets/AssetLoader.h"
#include "engine/audio/AudioHandler.h"
#include "engine/audio/SoundEventData.h"
#include "engine/core/Engine.h"
#include "engine/objects/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scripts/ScriptController.h"
#include "engine/spineintegration/FrameSpineEvents.h"
#include "engine/spineintegration/SpineAnimation.h"
#include "tests/support/ScriptTesting.h"
#include "tests/support/audio/WaveOutput.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace audiotest {
namespace {

constexpr const char* kGrass = "event:/SFX/Ysel/Footsteps/Grass";
constexpr const char* kSuck = "event:/SFX/Lamp/Lamp_suck";
constexpr float kStep = 1.0f / 60.0f;

bool HasFootstep() {
    for (const SpineEvent& event : ReadFrameSpineEvents()) {
        if (event.kind == SpineEType::UserEvent && event.eventName == "footstep") {
            return true;
        }
    }
    return false;
}

double Now() {
    return static_cast<double>(WaveOutput::Frames()) / WaveOutput::Rate();
}

class SoundControlFrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::ResetForTesting();
        AssetLoader::Instance().SetBasePath(std::string(VELMORA_SOURCE_DIR) + "/demo");
        engine = std::make_unique<Engine>();
        engine->Initialize();
        ASSERT_TRUE(engine->GetWindow().IsInitialized()) << "no window: the test needs a display";
        ASSERT_EQ(AudioHandler::activeEvents.count(kGrass), 1u)
            << "the demo's effects bank holds the footstep";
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

    void StartAndUpdate() {
        engine->StartFrame();
        engine->UpdateFrame(kStep);
    }
    void RenderAndEnd() {
        engine->RenderFrame();
        engine->EndFrame();
    }
    static FMOD_STUDIO_PLAYBACK_STATE State(const char* path) {
        return *AudioHandler::activeEvents.at(path)->PlaybackState();
    }

    std::unique_ptr<Engine> engine;
};

TEST_F(SoundControlFrameTest, AFootstepOfTheJogIsStartedInTheFrameThatRaisesItAndHeard) {
    auto* ysel = new GameObject("Ysel", nullptr, false);
    auto* skeleton = new SpineAnimation("Ysel");
    ysel->AddComponent(skeleton, false);
    ASSERT_TRUE(skeleton->IsLoaded());
    skeleton->SetAnimation("idle", true);
    for (int i = 0; i < 30; ++i) {
        StartAndUpdate();
        ASSERT_FALSE(HasFootstep()) << "idle has no footsteps";
        EXPECT_NE(State(kGrass), FMOD::Studio::PlaybackState::Playing) << "frame " << i;
        RenderAndEnd();
    }

    skeleton->SetAnimation("jog", true);
    const double jogFrom = Now();
    StartAndUpdate();
    ASSERT_TRUE(HasFootstep()) << "the jog's first footstep is keyed at its start";
    EXPECT_TRUE(AudioHandler::playEvents.empty()) << "the request did not wait for the next frame";
    EXPECT_EQ(State(kGrass), FMOD::Studio::PlaybackState::Playing) << "started by the same UpdateFrame";
    RenderAndEnd();

    double heard = -1.0;
    ASSERT_TRUE(PumpUntil(
        [&] {
            StartAndUpdate();
            RenderAndEnd();
        },
        [&] {
            heard = FirstSound(WaveOutput::Read(), 0.0);
            return heard >= 0.0;
        }))
        << "the footstep never reached the output";
    // 10 ms windows: the first sound of the whole output lies no earlier than the window the jog began in.
    EXPECT_GE(heard, jogFrom - 0.01) << "nothing sounded while Ysel stood idle";
}

} // namespace
} // namespace audiotest

namespace audiotest {
namespace {

// The game's scripts change animations in the script pass; the skeleton files the start and the interrupt
// there, and the sound step after the scripts queues their requests for the audio step of that frame.
TEST_F(SoundControlFrameTest, AChargeSetByAScriptStartsTheSuctionAndItsInterruptionStopsItInTheSameFrame) {
    auto* ysel = new GameObject("Ysel", nullptr, false);
    auto* skeleton = new SpineAnimation("Ysel");
    ysel->AddComponent(skeleton, false);
    ASSERT_TRUE(skeleton->IsLoaded());
    const char* requested = nullptr;
    auto* scripts = new ScriptController();
    ysel->AddComponent(scripts, false);
    scripts->AddScript(new script_testing::RecordingScript("animate", [&] {
        if (requested != nullptr) {
            skeleton->SetAnimation(requested, true);
            requested = nullptr;
        }
    }));
    StartAndUpdate(); // the script joins at the end of its first pass
    RenderAndEnd();

    struct Step {
        const char* animation;
        FMOD_STUDIO_PLAYBACK_STATE suction; // right after that frame's UpdateFrame
    };
    const Step steps[] = {
        {"charge", FMOD::Studio::PlaybackState::Playing},
        {"idle", FMOD::Studio::PlaybackState::Stopping}, // interrupted: the loop fades out
    };
    for (const Step& step : steps) {
        requested = step.animation;
        StartAndUpdate();
        ASSERT_EQ(requested, nullptr) << "the script ran";
        EXPECT_TRUE(AudioHandler::playEvents.empty() && AudioHandler::changeEvents.empty()) << step.animation;
        EXPECT_EQ(State(kSuck), step.suction) << step.animation;
        RenderAndEnd();
    }
}

} // namespace
} // namespace audiotest
