// The engine's play and change queues, heard on OpenAL Soft's wave-file output.

#include "tests/engine/audio/AudioHandlerFixture.h"

namespace audiotest {
namespace {

using FMOD::Studio::PlaybackState;

class AudioHandlerPlaybackTest : public AudioHandlerFixture {
protected:
    // The banks must be on disk before Initialize reads them. Four events are expected: two from
    // the music bank and two from the effects bank, without the master bank's one.
    void SetUp() override {
        AudioHandlerFixture::SetUp();
        AudioHandler::Initialize();
        ASSERT_EQ(AudioHandler::activeEvents.size(), 4u);
    }
};

// The tone lasts one second. Restarted at 0.5 it ends about 1.5 after the onset; left alone it
// would end at 1.0, so the limit of 1.4 tells the two apart.
TEST_F(AudioHandlerPlaybackTest, AOneShotRequestedAgainRestarts) {
    Play("event:/SFX/OneShot");
    const double onset = WaitForSound(0.0);
    ASSERT_GE(onset, 0.0);
    RunUntil(onset + 0.5);
    Play("event:/SFX/OneShot");
    Frame();
    ASSERT_TRUE(PumpUntil(Step(), [] { return State("event:/SFX/OneShot") == PlaybackState::Stopped; }));
    RunFor(0.2);
    EXPECT_GT(LastSound(WaveOutput::Read(), onset) - onset, 1.4) << "the second request did not restart it";
}

// The second request comes 0.6 after the onset, in the silent part of the loop. The search starts
// at 0.5 to skip the first burst, so the next sound should be the loop's second pass at 3.0.
TEST_F(AudioHandlerPlaybackTest, APlayingLoopRequestedAgainIsNotRestarted) {
    Play("event:/Music/Burst");
    const double onset = WaitForSound(0.0);
    ASSERT_GE(onset, 0.0);
    RunUntil(onset + 0.6);
    Play("event:/Music/Burst");
    RunUntil(onset + 3.6);
    // A restart would have sounded the burst again right after the second request.
    EXPECT_NEAR(FirstSound(WaveOutput::Read(), onset + 0.5) - onset, 3.0, 0.05);
}

// The bank gives this event a fade of 0.6 seconds. The window from 0.25 to 0.35 lies around its
// middle, where the level must be between a fifth and four fifths of the earlier one: a hard cut
// would fall below, a missing fade above.
TEST_F(AudioHandlerPlaybackTest, AStopRequestFadesTheEventOut) {
    Play("event:/Music/Loop");
    ASSERT_GE(WaitForSound(0.0), 0.0);
    RunFor(0.3);
    const float before = Rms(WaveOutput::Read(), Now() - 0.2, Now());
    Change("event:/Music/Loop", ChangeEvent::Stop, -1.0f);
    const double stop = Now();
    // The stop is only queued until this frame; right after it the event must be fading, not yet
    // stopped.
    Frame();
    EXPECT_EQ(State("event:/Music/Loop"), PlaybackState::Stopping);
    ASSERT_TRUE(PumpUntil(Step(), [] { return State("event:/Music/Loop") == PlaybackState::Stopped; }));
    RunFor(0.2);
    const float halfway = Rms(WaveOutput::Read(), stop + 0.25, stop + 0.35);
    EXPECT_GT(halfway, 0.2f * before);
    EXPECT_LT(halfway, 0.8f * before);
}

TEST_F(AudioHandlerPlaybackTest, APlayRequestsVolumeIsApplied) {
    // The loop at full volume, then requested again (it goes on playing) at a quarter, then above 1.
    const float volumes[] = {1.0f, 0.25f, 1.5f};
    float full = 0.0f;
    for (const float volume : volumes) {
        SCOPED_TRACE("volume " + std::to_string(volume));
        AudioHandler::AudioPlay(PlayEvent("event:/Music/Loop", -1, -1.0f, volume));
        Frame();
        ASSERT_GE(WaitForSound(0.0), 0.0);
        // Lets the new volume settle; only the 0.3 seconds after this are measured.
        RunFor(0.1);
        RunFor(0.3);
        const float level = ToneAmplitude(WaveOutput::Read(), Now() - 0.3, Now(), 441.0);
        if (volume == 1.0f) {
            full = level;
            ASSERT_GT(full, 0.05f);
        } else {
            // The tolerance grows with the volume: 0.025 at a quarter, 0.15 at 1.5.
            EXPECT_NEAR(level / full, volume, 0.1f * volume);
        }
    }
}

// The two loops have different pitches, 441 and 1000 Hz, so each can be measured while both sound.
// Muting the music group must leave the effect at its level.
TEST_F(AudioHandlerPlaybackTest, VolumeChangesAddressMixerGroupsOnly) {
    Play("event:/Music/Loop");
    Play("event:/SFX/Other");
    ASSERT_GE(WaitForSound(0.0), 0.0);
    RunFor(0.4);
    std::vector<float> samples = WaveOutput::Read();
    const float music = ToneAmplitude(samples, Now() - 0.3, Now(), 441.0);
    const float other = ToneAmplitude(samples, Now() - 0.3, Now(), 1000.0);

    Change("event:/SFX/Other", ChangeEvent::Volume, 0.0f); // an event path: dropped
    Change("vca:/Music", ChangeEvent::Volume, 0.0f);
    Frame();
    const double change = Now();
    RunFor(0.4);
    samples = WaveOutput::Read();
    // Measured from 0.1 after the change, which leaves the transition out.
    EXPECT_LT(ToneAmplitude(samples, change + 0.1, change + 0.4, 441.0), 0.05f * music);
    EXPECT_GT(ToneAmplitude(samples, change + 0.1, change + 0.4, 1000.0), 0.8f * other);

    Change("vca:/Music", ChangeEvent::Volume, 1.0f);
    Frame();
    const double back = Now();
    RunFor(0.4);
    EXPECT_GT(ToneAmplitude(WaveOutput::Read(), back + 0.1, back + 0.4, 441.0), 0.8f * music);
}

TEST_F(AudioHandlerPlaybackTest, ParametersAreSetByIndexBeforePlayingAndByChange) {
    Play("event:/Music/Loop", -1, 0.0f); // -1: no parameter, whatever the value
    ASSERT_GE(WaitForSound(0.0), 0.0);
    RunFor(0.3);
    const float full = ToneAmplitude(WaveOutput::Read(), Now() - 0.2, Now(), 441.0);

    Play("event:/Music/Loop", 0, 0.0f); // playing: not restarted, only the parameter changes
    Frame();
    double change = Now();
    RunFor(0.3);
    // Level 0 maps to a volume of 0.2, and the reference was taken at Level's default of 1, so the
    // ratio should be 0.2.
    EXPECT_NEAR(ToneAmplitude(WaveOutput::Read(), change + 0.1, change + 0.3, 441.0) / full, 0.2f, 0.05f);

    // For a parameter change the value field carries the index as a float, cut to a whole number:
    // 1.9 selects index 1. The new parameter value is the last argument.
    Change("event:/Music/Loop", ChangeEvent::Parameter, 1.9f, 1.0f); // index 1, the pitch
    Frame();
    change = Now();
    RunFor(0.3);
    const std::vector<float> samples = WaveOutput::Read();
    // Level is still 0, so the doubled tone can only be expected at about a fifth of the full
    // level; hence the low limit of 0.1.
    EXPECT_GT(ToneAmplitude(samples, change + 0.1, change + 0.3, 882.0), 0.1f * full);
    EXPECT_LT(ToneAmplitude(samples, change + 0.1, change + 0.3, 441.0), 0.05f * full);
    SoundEventData* loop = AudioHandler::activeEvents.at("event:/Music/Loop");
    EXPECT_EQ(*loop->ParamValue(0), 0.0f);
    EXPECT_EQ(*loop->ParamValue(1), 1.0f);
}

// A pause request with value 1 pauses and with 0 resumes.
TEST_F(AudioHandlerPlaybackTest, PauseAndResumeByRequest) {
    Play("event:/Music/Loop");
    ASSERT_GE(WaitForSound(0.0), 0.0);
    Change("event:/Music/Loop", ChangeEvent::Pause, 1.0f);
    Frame();
    const double pause = Now();
    RunFor(0.4);
    EXPECT_LT(Rms(WaveOutput::Read(), pause + 0.1, pause + 0.4), 0.005f);
    Change("event:/Music/Loop", ChangeEvent::Pause, 0.0f);
    // Searches only after the silent stretch, so sound from before the pause cannot satisfy it.
    EXPECT_GE(WaitForSound(pause + 0.4), 0.0);
}

TEST_F(AudioHandlerPlaybackTest, PlaysComeBeforeChangesWithinAFrame) {
    // Queued stop first, play second: the play is applied first, so the event ends up stopping.
    Change("event:/Music/Loop", ChangeEvent::Stop, -1.0f);
    Play("event:/Music/Loop");
    Frame();
    // With the opposite order the stop would have met an event that was not playing yet, and the
    // state here would be Playing.
    EXPECT_EQ(State("event:/Music/Loop"), PlaybackState::Stopping);
    ASSERT_TRUE(PumpUntil(Step(), [] { return State("event:/Music/Loop") == PlaybackState::Stopped; }));
    const double stopped = Now();
    RunFor(0.3);
    EXPECT_LT(Rms(WaveOutput::Read(), stopped + 0.1, stopped + 0.3), 0.005f);
}

} // namespace
} // namespace audiotest
