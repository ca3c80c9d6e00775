// Skeleton events heard through the engine's own frames: the demo's Ysel skeleton and the demo's banks, the
// output captured by OpenAL Soft's wave file. A footstep keyed in the jog is raised by the animation update
// and started by the audio step of the same UpdateFrame.
#include "engine/audio/AudioHandler.h"
#include "engine/audio/SoundEventData.h"
#include "engine/spineintegration/FrameSpineEvents.h"
#include "engine/spineintegration/SpineAnimation.h"
#include "tests/support/DemoEngineTest.h"
#include "tests/support/audio/WaveOutput.h"

#include <gtest/gtest.h>
#include <string>

namespace audiotest {
namespace {

constexpr const char* kGrass = "event:/SFX/Ysel/Footsteps/Grass";
constexpr const char* kSuck = "event:/SFX/Lamp/Lamp_suck";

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

class SoundControlFrameTest : public DemoEngineTest {
protected:
    void SetUp() override {
        DemoEngineTest::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_EQ(AudioHandler::activeEvents.count(kGrass), 1u)
            << "the demo's effects bank holds the footstep";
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
};

TEST_F(SoundControlFrameTest, AFootstepOfTheJogIsStartedInTheFrameThatRaisesItAndHeard) {
    SpineAnimation* skeleton = AddSkeleton(new GameObject("Ysel", nullptr, false), "Ysel");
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
    SpineAnimation* skeleton = AddSkeleton(ysel, "Ysel");
    ASSERT_TRUE(skeleton->IsLoaded());
    const char* requested = nullptr;
    AnimateFromScript(ysel, skeleton, requested);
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
