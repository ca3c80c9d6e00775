// What the studio layer plays, measured on OpenAL Soft's wave-file output.

#include "tests/platform/audio/TestBank.h"

namespace audiotest {
namespace {

using FMOD::Result;
using FMOD::Studio::PlaybackState;
using FMOD::Studio::StopMode;

// Every test begins with the test bank loaded together with its sample data, so a start can be
// heard without further setup.
class StudioPlaybackTest : public StudioFixture {
protected:
    void SetUp() override {
        StudioFixture::SetUp();
        WriteTestBank(*this, folder);
        ASSERT_EQ(Start(), Result::Ok);
        bank = Load("Test.bank");
        ASSERT_EQ(bank.loadSampleData(), Result::Ok);
    }

    FMOD::Studio::Bank bank;
};

// Starts the one-second tone again halfway through and measures how long sound is heard in all.
TEST_F(StudioPlaybackTest, AOneShotStopsByItselfAndStartedAgainRestarts) {
    FMOD::Studio::EventInstance tone = Instance("event:/OneShot");
    ASSERT_EQ(tone.start(), Result::Ok);
    const double onset = WaitForSound(0.0);
    ASSERT_GE(onset, 0.0) << "the one-shot was never heard";
    ASSERT_TRUE(PumpUntilFrames(Step(), static_cast<std::size_t>((onset + 0.5) * WaveOutput::Rate())));
    ASSERT_EQ(tone.start(), Result::Ok);
    ASSERT_TRUE(PumpUntil(Step(), [&] { return State(tone) == PlaybackState::Stopped; }));
    // The state may turn to Stopped before the last samples are in the recording.
    RunFor(0.2);
    // The expected length is 0.5 + 1 = 1.5 s. Had the second start been ignored, it would be about
    // 1 s.
    const double end = LastSound(WaveOutput::Read(), onset);
    // Half a second of the first start, then the whole second again.
    EXPECT_GT(end - onset, 1.4) << "the second start did not restart the one-shot";
    EXPECT_LT(end - onset, 2.5);
    int inUse = -1;
    system.getVoiceUsage(&inUse, nullptr);
    EXPECT_EQ(inUse, 0) << "a finished one-shot keeps its voice";
}

// Checks the same 3 s sample both ways, loaded whole and streamed, by timing when its burst comes
// round.
TEST_F(StudioPlaybackTest, ALoopPlaysPastTheEndOfItsSampleLoadedWholeOrStreamed) {
    double from = 0.0;
    for (const char* path : {"event:/Burst", "event:/StreamedBurst"}) {
        SCOPED_TRACE(path);
        FMOD::Studio::EventInstance burst = Instance(path);
        ASSERT_EQ(burst.start(), Result::Ok);
        const double onset = WaitForSound(from);
        ASSERT_GE(onset, 0.0);
        for (int round = 1; round <= 2; ++round) {
            ASSERT_TRUE(PumpUntilFrames(
                Step(), static_cast<std::size_t>((onset + 3.0 * round + 0.6) * WaveOutput::Rate())));
            // The search begins half a second after the previous burst started. In round 1 it
            // covers 0.5 to 3.6 s after the onset and should find 3.0; in round 2 it covers 3.5 to
            // 6.6 s and should find 6.0.
            const double again = FirstSound(WaveOutput::Read(), onset + 3.0 * round - 2.5);
            EXPECT_NEAR(again - onset, 3.0 * round, 0.05)
                << "the loop did not come round after its 3 s sample";
        }
        EXPECT_EQ(State(burst), PlaybackState::Playing);
        burst.stop(StopMode::Immediate); // in the silent part: the next burst heard is the next event's
        // Keeps the first event's bursts out of the search for the second event's onset.
        from = Now();
    }
}

// Checks memory first, then the sound: a streamed event must play complete although none of it is
// held decoded.
TEST_F(StudioPlaybackTest, AStreamedOneShotPlaysItsSampleOnceAndHoldsNothingDecoded) {
    std::int64_t bytes = 0;
    // Six seconds at 44100 frames of 2 bytes come to 529200 bytes. One streamed second held
    // decoded would add 88200, far beyond the tolerance of 8.
    ASSERT_EQ(system.getSampleBytes(&bytes), Result::Ok);
    // Four 16-bit mono files at 44100 Hz loaded whole (1 + 1 + 1 + 3 s); the streamed events add nothing.
    EXPECT_NEAR(static_cast<double>(bytes), 6 * 44100 * 2, 8.0);
    FMOD::Studio::EventInstance tone = Instance("event:/StreamedTone");
    ASSERT_EQ(tone.start(), Result::Ok);
    const double onset = WaitForSound(0.0);
    ASSERT_GE(onset, 0.0);
    ASSERT_TRUE(PumpUntil(Step(), [&] { return State(tone) == PlaybackState::Stopped; }));
    RunFor(0.2);
    const std::vector<float> samples = WaveOutput::Read();
    // One second in all: a shorter result means a lost end, a longer one a repeat.
    EXPECT_NEAR(LastSound(samples, onset) - onset, 1.0, 0.05);
    // This window straddles the half-second mark, where one streamed buffer gives way to the next.
    EXPECT_GT(Rms(samples, onset + 0.45, onset + 0.55), 0.2f) << "a gap between chunks";
    // The last piece before the end has to be at full strength too.
    EXPECT_GT(Rms(samples, onset + 0.95, onset + 0.99), 0.2f);
}

// Compares the level before the stop with that in the middle of the fade and after it.
TEST_F(StudioPlaybackTest, AFadingStopLowersTheLevelOverTheFadeTime) {
    FMOD::Studio::EventInstance loop = Instance("event:/Loop");
    ASSERT_EQ(loop.start(), Result::Ok);
    ASSERT_GE(WaitForSound(0.0), 0.0);
    RunFor(0.3);
    const float before = Rms(WaveOutput::Read(), Now() - 0.2, Now());
    const double stop = Now();
    ASSERT_EQ(loop.stop(StopMode::AllowFadeout), Result::Ok);
    // The state has to change with the call itself, before any frame has run.
    EXPECT_EQ(State(loop), PlaybackState::Stopping);
    ASSERT_TRUE(PumpUntil(Step(), [&] { return State(loop) == PlaybackState::Stopped; }));
    const double stopped = Now();
    // Runs on so that the last window, up to 0.15 s after the stop, is in the recording.
    RunFor(0.2);
    const std::vector<float> samples = WaveOutput::Read();
    // Centred 0.3 s into a fade that must last more than 0.45 s. A cut would leave almost nothing
    // here and a missing fade the whole level; between 0.2 and 0.8 of it passes.
    const float halfway = Rms(samples, stop + 0.25, stop + 0.35);
    EXPECT_GT(halfway, 0.2f * before) << "the sound was cut instead of faded";
    EXPECT_LT(halfway, 0.8f * before) << "the sound did not fade";
    EXPECT_GT(stopped - stop, 0.45);
    EXPECT_LT(Rms(samples, stopped + 0.05, stopped + 0.15), 0.02f * before);
}

TEST_F(StudioPlaybackTest, AnImmediateStopSilencesAtOnce) {
    FMOD::Studio::EventInstance loop = Instance("event:/Loop");
    ASSERT_EQ(loop.start(), Result::Ok);
    ASSERT_GE(WaitForSound(0.0), 0.0);
    RunFor(0.2);
    const double stop = Now();
    ASSERT_EQ(loop.stop(StopMode::Immediate), Result::Ok);
    // Unlike a fading stop, this one reaches Stopped without a frame.
    EXPECT_EQ(State(loop), PlaybackState::Stopped);
    RunFor(0.3);
    // The first 0.1 s is left out, since output already mixed may still be heard after the stop.
    EXPECT_LT(Rms(WaveOutput::Read(), stop + 0.1, stop + 0.3), 0.005f);
}

// The two events sound at 441 and 1000 Hz, so the level of each can be read from the same
// recording. The group holds the first and not the second.
TEST_F(StudioPlaybackTest, AMixerGroupAtZeroSilencesItsEventsAndOnlyThem) {
    FMOD::Studio::EventInstance music = Instance("event:/Loop");
    FMOD::Studio::EventInstance other = Instance("event:/Other");
    ASSERT_EQ(music.start(), Result::Ok);
    ASSERT_EQ(other.start(), Result::Ok);
    ASSERT_GE(WaitForSound(0.0), 0.0);
    RunFor(0.4);
    std::vector<float> samples = WaveOutput::Read();
    const float musicBefore = ToneAmplitude(samples, Now() - 0.3, Now(), 441.0);
    const float otherBefore = ToneAmplitude(samples, Now() - 0.3, Now(), 1000.0);
    // Both tones have to be audible first, or silence afterwards would prove nothing.
    ASSERT_GT(musicBefore, 0.05f);
    ASSERT_GT(otherBefore, 0.05f);

    FMOD::Studio::VCA vca;
    ASSERT_EQ(system.getVCA("vca:/Music", &vca), Result::Ok);
    ASSERT_EQ(vca.setVolume(0.0f), Result::Ok);
    // The new volume is given one update before the moment of change is noted.
    Frame();
    const double change = Now();
    RunFor(0.4);
    samples = WaveOutput::Read();
    EXPECT_LT(ToneAmplitude(samples, change + 0.1, change + 0.4, 441.0), 0.05f * musicBefore);
    EXPECT_GT(ToneAmplitude(samples, change + 0.1, change + 0.4, 1000.0), 0.8f * otherBefore);
    EXPECT_EQ(State(music), PlaybackState::Playing) << "a silenced event still plays";
}

// Uses one loop for both parameters: index 0 drives the level and index 1 the pitch.
TEST_F(StudioPlaybackTest, ParametersChangeTheLevelAndThePitchHeard) {
    FMOD::Studio::EventInstance loop = Instance("event:/Loop");
    ASSERT_EQ(loop.start(), Result::Ok);
    ASSERT_GE(WaitForSound(0.0), 0.0);
    RunFor(0.3);
    const float full = ToneAmplitude(WaveOutput::Read(), Now() - 0.2, Now(), 441.0);

    ASSERT_EQ(loop.setParameterValueByIndex(0, 0.0f), Result::Ok); // Level at its minimum: 0.2
    Frame();
    double change = Now();
    RunFor(0.3);
    // Compared with the full level measured above, the ratio should be 0.2, with 0.05 allowed
    // either way.
    const float quiet = ToneAmplitude(WaveOutput::Read(), change + 0.1, change + 0.3, 441.0);
    EXPECT_NEAR(quiet / full, 0.2f, 0.05f);

    // Puts the level back to full, so that the pitch check below can be compared with the first
    // measurement.
    ASSERT_EQ(loop.setParameterValueByIndex(0, 1.0f), Result::Ok);
    ASSERT_EQ(loop.setParameterValueByIndex(1, 5.0f), Result::Ok); // Speed clamped to 1: pitch 2
    // The value read back is the clamped one, not the 5 that was passed.
    float speed = 0.0f;
    loop.getParameterValueByIndex(1, &speed, nullptr);
    EXPECT_EQ(speed, 1.0f);
    Frame();
    change = Now();
    RunFor(0.3);
    const std::vector<float> samples = WaveOutput::Read();
    // Pitch 2 moves the 441 Hz tone to 882 Hz, so the energy has to appear there and leave its old
    // place.
    EXPECT_GT(ToneAmplitude(samples, change + 0.1, change + 0.3, 882.0), 0.7f * full);
    EXPECT_LT(ToneAmplitude(samples, change + 0.1, change + 0.3, 441.0), 0.1f * full);
}

// The event must fall silent without changing its state, then be heard again.
TEST_F(StudioPlaybackTest, PauseHoldsTheSoundAndResumeGoesOn) {
    FMOD::Studio::EventInstance loop = Instance("event:/Loop");
    ASSERT_EQ(loop.start(), Result::Ok);
    ASSERT_GE(WaitForSound(0.0), 0.0);
    ASSERT_EQ(loop.setPaused(true), Result::Ok);
    const double pause = Now();
    RunFor(0.4);
    EXPECT_LT(Rms(WaveOutput::Read(), pause + 0.1, pause + 0.4), 0.005f);
    EXPECT_EQ(State(loop), PlaybackState::Playing) << "pausing is not stopping";
    ASSERT_EQ(loop.setPaused(false), Result::Ok);
    // Searches from where the paused stretch ended, so sound from before the pause can't satisfy
    // it.
    EXPECT_GE(WaitForSound(pause + 0.4), 0.0) << "the event did not resume";
}

// Replaces the system from SetUp by one with two voices. The old bank handle ended with the old
// system, so the bank is loaded again.
TEST_F(StudioPlaybackTest, VoicesComeFromAPoolAndAFullPoolRefusesToStart) {
    system.release();
    ASSERT_EQ(Start(2), Result::Ok);
    bank = Load("Test.bank");
    ASSERT_EQ(bank.loadSampleData(), Result::Ok);
    FMOD::Studio::EventInstance a = Instance("event:/OneShot");
    FMOD::Studio::EventInstance b = Instance("event:/OneShot");
    FMOD::Studio::EventInstance c = Instance("event:/OneShot");
    EXPECT_EQ(a.start(), Result::Ok);
    EXPECT_EQ(b.start(), Result::Ok);
    // With both voices taken, the third start has to fail and leave its instance Stopped, not
    // waiting for a voice.
    EXPECT_EQ(c.start(), Result::VoiceAllocation);
    EXPECT_EQ(State(c), PlaybackState::Stopped);
    // No frame runs between this stop and the next start, so the voice must be back in the pool as
    // soon as stop returns.
    a.stop(StopMode::Immediate);
    EXPECT_EQ(c.start(), Result::Ok) << "a stopped voice did not go back to the pool";
    int inUse = 0;
    int created = 0;
    system.getVoiceUsage(&inUse, &created);
    EXPECT_EQ(inUse, 2);
    // Three starts have succeeded, yet two voices were created: the third start took over the one
    // given back.
    EXPECT_EQ(created, 2);
}

} // namespace
} // namespace audiotest
