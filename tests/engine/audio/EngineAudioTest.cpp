// The engine's own frames drive the sound: banks load in Initialize, the queues are drained in every
// UpdateFrame (also with dt 0), and Shutdown releases every event.

#include "engine/core/Engine.h"
#include "engine/registry/ComponentRegister.h"
#include "engine/registry/ScrubberSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "tests/engine/audio/AudioHandlerFixture.h"

#include <memory>

namespace audiotest {
namespace {

class EngineAudioTest : public AudioHandlerFixture {
protected:
    void SetUp() override {
        AudioHandlerFixture::SetUp(); // the one reset of every process-wide state
        engine = std::make_unique<Engine>();
        engine->Initialize();
        ASSERT_TRUE(engine->GetWindow().IsInitialized()) << "no window: the test needs a display";
    }
    void TearDown() override {
        if (engine != nullptr) {
            engine->Shutdown();
            engine.reset();
        }
        AudioHandlerFixture::TearDown();
    }

    std::unique_ptr<Engine> engine;
};

TEST_F(EngineAudioTest, InitializeRegistersTheBanksAndEachUpdateFramePlaysWhatWasQueued) {
    EXPECT_EQ(AudioHandler::activeEvents.size(), 4u);
    EXPECT_EQ(AudioHandler::activeVCAs.size(), 2u);
    for (const float dt : {1.0f / 60.0f, 0.0f}) {
        SCOPED_TRACE(dt);
        Play("event:/Music/Loop");
        Change("event:/SFX/OneShot", ChangeEvent::Stop, -1.0f);
        engine->StartFrame();
        engine->UpdateFrame(dt);
        EXPECT_TRUE(AudioHandler::playEvents.empty());
        EXPECT_TRUE(AudioHandler::changeEvents.empty());
        EXPECT_EQ(*AudioHandler::activeEvents.at("event:/Music/Loop")->PlaybackState(),
                  FMOD::Studio::PlaybackState::Playing)
            << "the state is read back in the same frame";
        engine->RenderFrame();
        engine->EndFrame();
        // At once, outside the queue: the next round starts from a stopping loop.
        AudioHandler::ChangeStop(ChangeEvent("event:/Music/Loop", ChangeEvent::Stop, -1.0f, -1.0f));
    }
    EXPECT_GE(WaitForSound(0.0), 0.0);
}

TEST_F(EngineAudioTest, ShutdownReleasesEveryEventAndTheSystem) {
    engine->Shutdown();
    engine.reset();
    EXPECT_TRUE(AudioHandler::activeEvents.empty());
    EXPECT_TRUE(AudioHandler::activeVCAs.empty());
    EXPECT_FALSE(FMODCommon::system.isValid());
}

} // namespace
} // namespace audiotest
