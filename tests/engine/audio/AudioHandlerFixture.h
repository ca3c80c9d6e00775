/*
 * Lets audio tests step the engine by hand and measure what it plays. SetUp only writes the tones
 * and JSON banks and sets the base path; audio is not started, so a test can still alter a bank
 * before it calls AudioHandler::Initialize. Play and Change queue requests, which a later Frame
 * carries out. Time is counted in frames written to the wave output, not by a clock, so positions
 * in seconds refer to that output.
 */
#pragma once
// A project folder with a "Sound" folder of small test banks, the asset cache pointed at it, and the audio
// statics reset around each test. The output is OpenAL Soft's wave file.

#include "engine/assets/AssetLoader.h"
#include "engine/audio/AudioHandler.h"
#include "engine/audio/BankFile.h"
#include "engine/audio/FMODCommon.h"
#include "engine/audio/SoundEventData.h"
#include "engine/core/Engine.h"
#include "tests/support/audio/WaveOutput.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace audiotest {

class AudioHandlerFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::ResetForTesting();
        project =
            WaveOutput::Folder() + "/" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
        sound = project + "/Sound";
        std::filesystem::create_directories(sound);
        WriteTone(sound + "/tone440.wav", 440.0, 1.0, 0.5);
        WriteTone(sound + "/loop441.wav", 441.0, 1.0, 0.5);
        WriteTone(sound + "/loop1000.wav", 1000.0, 1.0, 0.5);
        // A tone of 0.2 followed by 2.8 of silence gives a loop that sounds once every 3 seconds.
        WriteTone(sound + "/burst.wav", 600.0, 0.2, 0.5, 2.8);
        // This event sits in the master bank, whose events are not registered at start; it serves
        // the test of creation on demand.
        Write("Master Bank.bank", R"({"format": 1, "vcas": ["vca:/Music", "vca:/SFX"], "events": [
            {"path": "event:/Master/Hidden", "layers": [{"samples": ["tone440.wav"]}]}]})");
        Write("Master Bank.strings.bank",
              R"({"format": 1, "strings": ["event:/Music/Loop", "event:/Music/Burst",
            "event:/SFX/OneShot", "event:/SFX/Other", "event:/Master/Hidden", "vca:/Music", "vca:/SFX"]})");
        // Parameter indices follow this order: Level is 0, Speed is 1. Level 0 lowers the volume
        // to 0.2, and Speed 1 doubles the pitch, so the 441 Hz loop is heard at 882 Hz.
        Write("Music.bank", R"({"format": 1, "events": [
            {"path": "event:/Music/Loop", "loop": true, "fadeOut": 0.6, "vca": "vca:/Music",
             "layers": [{"samples": ["loop441.wav"]}],
             "parameters": [
               {"name": "Level", "min": 0, "max": 1, "default": 1, "drives": "volume", "from": 0.2, "to": 1},
               {"name": "Speed", "min": 0, "max": 1, "default": 0, "drives": "pitch", "from": 1, "to": 2}]},
            {"path": "event:/Music/Burst", "loop": true, "vca": "vca:/Music", "layers": [{"samples": ["burst.wav"]}]}]})");
        Write("SFX.bank", R"({"format": 1, "events": [
            {"path": "event:/SFX/OneShot", "vca": "vca:/SFX", "layers": [{"samples": ["tone440.wav"]}]},
            {"path": "event:/SFX/Other", "loop": true, "vca": "vca:/SFX", "layers": [{"samples": ["loop1000.wav"]}]}]})");
        AssetLoader::Instance().SetBasePath(project);
    }

    void TearDown() override { Engine::ResetForTesting(); }

    // Replaces a file of the same name, so a test can swap a bank written by SetUp.
    void Write(const std::string& name, const std::string& text) const {
        std::ofstream(sound + "/" + name, std::ios::binary) << text;
    }

    // One frame of the engine's audio step.
    static void Frame() { AudioHandler::OnUpdate(1.0f / 60.0f); }
    static std::function<void()> Step() {
        return [] { Frame(); };
    }
    static double Now() { return static_cast<double>(WaveOutput::Frames()) / WaveOutput::Rate(); }
    // Counts from the present position, while RunUntil takes an absolute one: at 2.0 s,
    // RunFor(0.3) and RunUntil(2.3) stop at the same place. A failed ASSERT leaves only this
    // helper, not the test that called it.
    static void RunFor(double seconds) {
        const auto until = static_cast<std::size_t>((Now() + seconds) * WaveOutput::Rate());
        ASSERT_TRUE(PumpUntilFrames(Step(), until));
    }
    static void RunUntil(double seconds) {
        ASSERT_TRUE(PumpUntilFrames(Step(), static_cast<std::size_t>(seconds * WaveOutput::Rate())));
    }
    // Ignores sound before "from". The result is negative when nothing was heard before the pump
    // gave up, so callers check for at least 0.
    static double WaitForSound(double from) {
        double at = -1.0;
        PumpUntil(Step(), [&] {
            at = FirstSound(WaveOutput::Read(), from);
            return at >= 0.0;
        });
        return at;
    }
    // The stored state is refreshed first, as it may be older than the last frame. An unregistered
    // path makes at() throw.
    static FMOD_STUDIO_PLAYBACK_STATE State(const std::string& path) {
        SoundEventData* event = AudioHandler::activeEvents.at(path);
        event->UpdatePlaybackState();
        return *event->PlaybackState();
    }
    // By default no parameter is touched (index -1) and the volume is 1.
    static void Play(const std::string& path, int index = -1, float value = -1.0f) {
        AudioHandler::AudioPlay(PlayEvent(path, index, value, 1.0f));
    }
    static void Change(const std::string& path, ChangeEvent::ChangeAction action, float value,
                       float param = -1.0f) {
        AudioHandler::AudioChange(ChangeEvent(path, action, value, param));
    }

    std::string project;
    std::string sound;
};

} // namespace audiotest
