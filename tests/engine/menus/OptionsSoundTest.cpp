// The options page on the real sound output: the music is heard, muted by the music box, heard again; a
// page opened while the music is muted shows the box checked and unmutes with one entry.
#include "engine/assets/AssetLoader.h"
#include "engine/audio/AudioHandler.h"
#include "engine/core/Engine.h"
#include "engine/input/InputEngine.h"
#include "engine/menus/MenuHandler.h"
#include "engine/menus/MenuSystem.h"
#include "engine/menus/OptionsMenu.h"
#include "engine/objects/GameObject.h"
#include "engine/registry/ScrubberSystem.h"
#include "engine/scene/Scene.h"
#include "graphics/input/InputSource.h"
#include "tests/support/FakeInputSource.h"
#include "tests/support/audio/WaveOutput.h"

#include <GLFW/glfw3.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <string>

namespace {

using namespace audiotest;

constexpr double kMusicHz = 441.0;

class OptionsSoundTest : public ::testing::Test {
protected:
    // The engine is reset before the fake input and sound files go in, so no state from an earlier
    // test in the process carries over. The banks and the tone must be on disk before
    // AudioHandler::Initialize, and the base path has to point at the project folder by then.
    void SetUp() override {
        Engine::ResetForTesting();
        InputSource::Install(&keys);
        const std::string project = WaveOutput::Folder() + "/options";
        const std::string sound = project + "/Sound";
        std::filesystem::create_directories(sound);
        // One second at 441 Hz is 441 whole cycles, so the loop point falls between two cycles and
        // adds no click to the measured tone.
        WriteTone(sound + "/loop441.wav", kMusicHz, 1.0, 0.5);
        const auto write = [&](const std::string& name, const std::string& text) {
            std::ofstream(sound + "/" + name, std::ios::binary) << text;
        };
        write("Master Bank.bank", R"({"format": 1, "vcas": ["vca:/Music", "vca:/SFX"], "events": []})");
        write("Master Bank.strings.bank",
              R"({"format": 1, "strings": ["event:/Music/Loop", "vca:/Music", "vca:/SFX"]})");
        // The event belongs to vca:/Music, the group whose volume the music box changes; without
        // that link muting would leave the tone audible.
        write("Music.bank", R"({"format": 1, "events": [
            {"path": "event:/Music/Loop", "loop": true, "vca": "vca:/Music",
             "layers": [{"samples": ["loop441.wav"]}]}]})");
        write("SFX.bank", R"({"format": 1, "events": []})");
        AssetLoader::Instance().SetBasePath(project);
        AudioHandler::Initialize();
        InputEngineInit();
        menus.Initialize();
        auto* object = new GameObject("Menu Handler", nullptr, false);
        handler = new MenuHandler("Options", false);
        object->AddComponent(handler, false);
    }
    // Destroy only marks and unlinks objects; the scrubber pass frees them. That pass runs while
    // the menu system is still up, before its shutdown.
    void TearDown() override {
        for (GameObject* object : Scene::TopObjects()) {
            GameObject::Destroy(object);
        }
        ScrubberSystem::Instance().OnUpdate();
        menus.Shutdown();
        InputEngineShutdown();
        Engine::ResetForTesting();
    }

    // The keys passed in are the complete set held during this frame, so a call without arguments
    // releases everything.
    void Frame(std::set<int> down = {}) {
        keys.keysDown = std::move(down);
        InputEngineUpdate({20.0f, {0.0f, 0.0f}});
        menus.OnUpdate(1.0f / 60.0f);
        AudioHandler::OnUpdate(1.0f / 60.0f);
        ScrubberSystem::Instance().OnUpdate();
    }
    // The second, empty frame releases the key, so that the next Press of the same key counts as a
    // new one.
    void Press(int key) {
        Frame({key});
        Frame();
    }
    static double Now() { return static_cast<double>(WaveOutput::Frames()) / WaveOutput::Rate(); }
    // Runs frames for `seconds` of output and returns the music's level over the second half of them.
    float MusicLevelOver(double seconds) {
        const double start = Now();
        // The target is an absolute frame count. Starting at 2.0 s with 0.6 s to run, it is 2.6
        // times the sample rate.
        const auto until = static_cast<std::size_t>((start + seconds) * WaveOutput::Rate());
        EXPECT_TRUE(PumpUntilFrames([this] { Frame(); }, until));
        // Only the second half is measured, here 2.3 s to 2.6 s, so sound queued before a volume
        // change does not distort the level.
        return ToneAmplitude(WaveOutput::Read(), start + seconds * 0.5, start + seconds, kMusicHz);
    }
    // Null when no page is open or the top page is of another type, hence the ASSERT_NE checks
    // before use.
    OptionsMenu* Options() const { return dynamic_cast<OptionsMenu*>(handler->Top()); }

    FakeInputSource keys;
    MenuSystem menus;
    MenuHandler* handler = nullptr;
};

TEST_F(OptionsSoundTest, TheMusicBoxMutesAndUnmutesTheMusicAndAReopenedPageShowsWhatIsHeard) {
    AudioHandler::AudioPlay(PlayEvent("event:/Music/Loop", -1, -1.0f, 1.0f));
    const float heard = MusicLevelOver(0.6);
    ASSERT_GT(heard, 0.1f) << "the music plays";

    Press(GLFW_KEY_ESCAPE);
    ASSERT_NE(Options(), nullptr);
    EXPECT_FALSE(Options()->MusicMuted());
    Press(GLFW_KEY_ENTER);
    EXPECT_TRUE(Options()->MusicMuted());
    // Limits are relative to the level first heard: at 0.4, muted means below 0.02 and heard again
    // means above 0.32.
    EXPECT_LT(MusicLevelOver(0.6), heard * 0.05f) << "muted";

    // The first press closes the open page, the second opens another.
    Press(GLFW_KEY_ESCAPE);
    Press(GLFW_KEY_ESCAPE); // a new page
    ASSERT_NE(Options(), nullptr);
    EXPECT_TRUE(Options()->MusicMuted()) << "the new page starts from the group's real volume";
    EXPECT_FALSE(Options()->SoundMuted());
    Press(GLFW_KEY_ENTER); // one entry unmutes
    EXPECT_FALSE(Options()->MusicMuted());
    EXPECT_GT(MusicLevelOver(0.6), heard * 0.8f) << "heard again";
}

} // namespace
