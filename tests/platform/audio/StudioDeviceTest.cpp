// The studio layer without an output, and when its output goes away while playing.

#include "tests/platform/audio/TestBank.h"

namespace audiotest {
namespace {

using FMOD::Result;
using FMOD::Studio::PlaybackState;
using FMOD::Studio::StopMode;

// Writes the bank but leaves Start to each test, because failOpen has to be set before the system
// opens its output.
class StudioDeviceTest : public StudioFixture {
protected:
    void SetUp() override {
        StudioFixture::SetUp();
        WriteTestBank(*this, folder);
    }

    // The handle is dropped on return, yet the bank stays loaded: the tests go on to create
    // instances from it.
    void LoadTestBank() {
        FMOD::Studio::Bank bank = Load("Test.bank");
        ASSERT_EQ(bank.loadSampleData(), Result::Ok);
    }
};

TEST_F(StudioDeviceTest, WithoutAnOutputEverythingAnswersAndTimelinesRunSilently) {
    device.failOpen = true;
    // NoOutputDevice is an answer, not a refusal: the system that gave it is used for the rest of
    // the test.
    ASSERT_EQ(Start(), Result::NoOutputDevice);
    LoadTestBank();
    FMOD::Studio::EventInstance tone = Instance("event:/OneShot");
    FMOD::Studio::EventInstance loop = Instance("event:/Loop");
    EXPECT_EQ(tone.start(), Result::Ok);
    EXPECT_EQ(loop.start(), Result::Ok);
    EXPECT_EQ(loop.setParameterValueByIndex(0, 0.5f), Result::Ok);
    FMOD::Studio::VCA vca;
    ASSERT_EQ(system.getVCA("vca:/Music", &vca), Result::Ok);
    EXPECT_EQ(vca.setVolume(0.5f), Result::Ok);
    EXPECT_EQ(State(tone), PlaybackState::Playing);
    // The one-shot's second runs on the clock.
    ASSERT_TRUE(PumpUntil(Step(), [&] { return State(tone) == PlaybackState::Stopped; }));
    EXPECT_EQ(lastUpdate, Result::Ok);
    EXPECT_EQ(State(loop), PlaybackState::Playing);
    int inUse = -1;
    system.getVoiceUsage(&inUse, nullptr);
    EXPECT_EQ(inUse, 0);
    // The fake counts an Open before it decides to fail, so the one attempt made by Start is
    // counted and any later probe would make it 2.
    EXPECT_EQ(device.opens, 1) << "without an output at start the layer does not keep probing for one";
}

TEST_F(StudioDeviceTest, ALostOutputIsReopenedAndWhatPlayedPlaysAgain) {
    ASSERT_EQ(Start(), Result::Ok);
    LoadTestBank();
    // Start made the first Open; each loss adds one, so the count is 2 after the first path and 3
    // after the second.
    int opens = 1;
    for (const char* path : {"event:/Loop", "event:/StreamedBurst"}) {
        SCOPED_TRACE(path);
        FMOD::Studio::EventInstance loop = Instance(path);
        ASSERT_EQ(loop.start(), Result::Ok);
        ASSERT_GE(WaitForSound(0.0), 0.0);
        // The fake clears this flag in its next Open. One Frame must therefore notice the loss,
        // reopen the output and resume the event.
        device.lost = true;
        Frame();
        EXPECT_EQ(lastUpdate, Result::DeviceReopened);
        EXPECT_EQ(device.opens, ++opens);
        EXPECT_EQ(State(loop), PlaybackState::Playing);
        // The reopened output starts a new file; the loop is in it.
        EXPECT_GE(WaitForSound(0.0), 0.0) << "the loop was not resumed on the new output";
        loop.stop(StopMode::Immediate);
    }
}

TEST_F(StudioDeviceTest, ALostOutputWithoutAReplacementGoesSilentUntilOneReturns) {
    ASSERT_EQ(Start(), Result::Ok);
    LoadTestBank();
    FMOD::Studio::EventInstance loop = Instance("event:/Loop");
    ASSERT_EQ(loop.start(), Result::Ok);
    ASSERT_GE(WaitForSound(0.0), 0.0);
    // Both flags are needed: with lost alone, the same frame would find a working output again and
    // report DeviceReopened.
    device.failOpen = true;
    device.lost = true;
    Frame();
    EXPECT_EQ(lastUpdate, Result::DeviceLost);
    EXPECT_EQ(State(loop), PlaybackState::Playing);
    FMOD::Studio::EventInstance tone = Instance("event:/OneShot");
    EXPECT_EQ(tone.start(), Result::Ok) << "a silent system still plays timelines";
    // Nothing tells the system that an output is back. Frames are pumped until its next scheduled
    // attempt succeeds, and that Open also clears lost.
    device.failOpen = false;
    ASSERT_TRUE(PumpUntil(Step(), [&] { return lastUpdate == Result::DeviceReopened; }));
    EXPECT_GE(WaitForSound(0.0), 0.0) << "the loop was not resumed when the output came back";
}

} // namespace
} // namespace audiotest
