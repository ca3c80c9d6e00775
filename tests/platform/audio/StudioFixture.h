/*
 * Gives the studio tests a system, an output they can break, a scratch folder and a list of
 * reported problems. SetUp installs the fake device before a test calls Start, and TearDown
 * releases the system before the device is taken away. A test writes its files, loads them with
 * Load, gets handles from Instance and then drives time itself: the helpers here call the system's
 * update through Frame, which the pumping functions reach by way of Step. Times are seconds of
 * output written so far, not wall-clock time.
 */
#pragma once
// A studio system on the wave-file output (or a fake device), with a scratch folder for the test's banks
// and samples, and a record of every problem the layer reports.

#include "platform/audio/Bank.h"
#include "platform/audio/Diagnostics.h"
#include "platform/audio/EventDescription.h"
#include "platform/audio/EventInstance.h"
#include "platform/audio/StudioSystem.h"
#include "platform/audio/VCA.h"
#include "tests/platform/audio/FakeAudioDevice.h"
#include "tests/support/audio/WaveOutput.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace audiotest {

struct Report {
    std::string file;
    std::string problem;
};

class StudioFixture : public ::testing::Test {
protected:
    // A derived SetUp has to call this first: it sets the folder that Path builds on and installs
    // the device that Start will open.
    void SetUp() override {
        reports().clear();
        FMOD::SetProblemReporter(&Record);
        folder = WaveOutput::Folder() + "/" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::create_directories(folder);
        FMOD::AudioDevice::Install(&device);
    }

    void TearDown() override {
        // A test may have released the system itself.
        if (system.isValid()) {
            system.release();
        }
        FMOD::AudioDevice::Install(nullptr);
        FMOD::SetProblemReporter(nullptr);
    }

    // Static because the reporter is a plain function without a fixture to reach. The list
    // therefore outlives each test, and SetUp has to empty it.
    static std::vector<Report>& reports() {
        static std::vector<Report> list;
        return list;
    }
    static void Record(const std::string& file, const std::string& problem) {
        reports().push_back({file, problem});
    }

    std::string Path(const std::string& name) const { return folder + "/" + name; }

    void WriteFile(const std::string& name, const std::string& text) const {
        std::ofstream out(Path(name), std::ios::binary);
        out << text;
    }

    // Returns what initialize said without judging it, since a test may expect a failure such as
    // NoOutputDevice.
    FMOD::Result Start(int voices = 64) {
        EXPECT_EQ(FMOD::Studio::System::create(&system), FMOD::Result::Ok);
        return system.initialize(voices, 0, 0, nullptr);
    }

    FMOD::Studio::Bank Load(const std::string& name, FMOD::Result expected = FMOD::Result::Ok) {
        FMOD::Studio::Bank bank;
        EXPECT_EQ(system.loadBankFile(Path(name).c_str(), 0, &bank), expected) << name;
        return bank;
    }

    FMOD::Studio::EventInstance Instance(const char* path) {
        FMOD::Studio::EventDescription description;
        EXPECT_EQ(system.getEvent(path, &description), FMOD::Result::Ok) << path;
        FMOD::Studio::EventInstance instance;
        EXPECT_EQ(description.createInstance(&instance), FMOD::Result::Ok) << path;
        return instance;
    }

    // Reads as Stopped if the call leaves the state unwritten.
    FMOD::Studio::PlaybackState State(const FMOD::Studio::EventInstance& instance) {
        FMOD::Studio::PlaybackState state = FMOD::Studio::PlaybackState::Stopped;
        instance.getPlaybackState(&state);
        return state;
    }

    // One frame of the game: the system's update.
    void Frame() { lastUpdate = system.update(); }
    std::function<void()> Step() {
        return [this] { Frame(); };
    }
    // Frames divided by rate: 22050 frames at 44100 Hz are 0.5 s.
    double Now() const { return static_cast<double>(WaveOutput::Frames()) / WaveOutput::Rate(); }
    // Runs frames until the output has gone `seconds` past its present end.
    void RunFor(double seconds) {
        const auto until = static_cast<std::size_t>((Now() + seconds) * WaveOutput::Rate());
        ASSERT_TRUE(PumpUntilFrames(Step(), until));
    }
    // Runs frames until sound appears after `from`; its time.
    double WaitForSound(double from, float threshold = 0.02f) {
        // Stays negative if no sound was found before the pumping ended, which is why callers
        // compare the result with 0.
        double at = -1.0;
        PumpUntil(Step(), [&] {
            at = FirstSound(WaveOutput::Read(), from, threshold);
            return at >= 0.0;
        });
        return at;
    }

    // Declared before the system, so it is destroyed after it.
    FakeAudioDevice device;
    FMOD::Studio::System system;
    FMOD::Result lastUpdate = FMOD::Result::Ok;
    std::string folder;
};

} // namespace audiotest
