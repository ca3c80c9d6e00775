// A scene's music heard on OpenAL Soft's wave-file output across scene switches made by the real engine:
// a direct switch to a scene with the same song keeps it playing, a switch to a scene without it stops it.

#include "engine/audio/AudioHandler.h"
#include "engine/audio/SoundEventData.h"
#include "tests/support/GameEngineTest.h"
#include "tests/support/GameSceneRecords.h"
#include "tests/support/audio/WaveOutput.h"

#include <gtest/gtest.h>

namespace {

using namespace game_scene;
using audiotest::WaveOutput;

constexpr const char* kSong = "event:/Music/Opia";

double Now() {
    return static_cast<double>(WaveOutput::Frames()) / WaveOutput::Rate();
}

class MusicSwitchTest : public GameEngineTest {
protected:
    void SetUp() override {
        GameEngineTest::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_EQ(AudioHandler::activeEvents.count(kSong), 1u) << "the demo's music bank holds the song";
        for (const char* name : {"Glade", "Glade Again"}) {
            Json::Value player = Object("Music Player", -1, -1, 0.0f, 0.0f);
            Json::Value music = NewScript("BackgroundMusicScript");
            music["Song path"] = kSong;
            music["Parameter Value"] = 1.0;
            music["Play"] = true;
            music["Stop"] = true;
            WithScript(player, music);
            WriteScene(name, Document({player}));
        }
        WriteScene("Quiet", Document({Object("Nothing", -1, -1, 0.0f, 0.0f)}));
    }
    static FMOD_STUDIO_PLAYBACK_STATE SongState() {
        return *AudioHandler::activeEvents.at(kSong)->PlaybackState();
    }
    // Frames until the scene is current; the song's state is checked after every frame.
    bool SwitchKeepingTheSong(const std::string& scene) {
        bool kept = true;
        const bool arrived =
            FramesUntil([&] { return SceneManager::GetCurrentSceneName() == scene; }, 600,
                        [&] { kept = kept && SongState() == FMOD::Studio::PlaybackState::Playing; });
        EXPECT_TRUE(kept) << "the song stopped on the way to " << scene;
        return arrived;
    }
    // Runs frames until `seconds` more of output exist.
    void RunFor(double seconds) {
        const auto until = static_cast<std::size_t>((Now() + seconds) * WaveOutput::Rate());
        ASSERT_TRUE(audiotest::PumpUntilFrames([&] { Frame(); }, until));
    }
};

TEST_F(MusicSwitchTest, ASongSharedByTheNextSceneKeepsPlayingAndStopsWhereNoSceneHasIt) {
    SceneManager::LoadSceneByName("Glade");
    ASSERT_TRUE(FramesUntilScene("Glade"));
    double heard = -1.0;
    ASSERT_TRUE(audiotest::PumpUntil([&] { Frame(); },
                                     [&] {
                                         heard = audiotest::FirstSound(WaveOutput::Read(), 0.0);
                                         return heard >= 0.0;
                                     }))
        << "the scene's music never reached the output";

    // Direct switches, both ways a game script makes them: by name and by restarting.
    const double switchedAt = Now();
    SceneManager::LoadSceneByName("Glade Again");
    ASSERT_TRUE(SwitchKeepingTheSong("Glade Again"));
    SceneManager::RestartCurrentScene();
    ASSERT_TRUE(FramesUntil([&] { return switchedTo.size() == 3u; }, 600,
                            [&] { EXPECT_EQ(SongState(), FMOD::Studio::PlaybackState::Playing); }));
    RunFor(0.5);
    const std::vector<float> output = WaveOutput::Read();
    for (double from = switchedAt; from + 0.1 < Now(); from += 0.1) {
        EXPECT_GT(audiotest::Rms(output, from, from + 0.1), 0.01f) << "silence at " << from << " s";
    }

    const double quietFrom = Now();
    SceneManager::LoadSceneByName("Quiet");
    ASSERT_TRUE(FramesUntilScene("Quiet"));
    ASSERT_TRUE(FramesUntil([] { return SongState() == FMOD::Studio::PlaybackState::Stopped; }, 2000));
    RunFor(0.5);
    const double last = audiotest::LastSound(WaveOutput::Read(), quietFrom);
    EXPECT_LT(last, Now() - 0.3) << "the song went on in a scene without it";
}

} // namespace
