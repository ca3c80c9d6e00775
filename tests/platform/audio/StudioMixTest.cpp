// How the layers, samples and volumes of one event are mixed, measured on OpenAL Soft's wave-file output:
// loud volumes, sample variants in turn, a parameter aimed at one layer, and a stream that ran dry.

#include "tests/platform/audio/StudioFixture.h"

namespace audiotest {
namespace {

using FMOD::Result;
using FMOD::Studio::PlaybackState;

// Starts the system with no bank; each test writes its own tones and describes its own events.
class StudioMixTest : public StudioFixture {
protected:
    void SetUp() override {
        StudioFixture::SetUp();
        ASSERT_EQ(Start(), Result::Ok);
    }

    // Writes `events` (the JSON of the events array) as "Mix.bank", every path in its strings, and loads it
    // with its sample data.
    void LoadMixBank(const std::string& events, const std::vector<std::string>& paths) {
        std::string strings;
        for (const std::string& path : paths) {
            // Builds a quoted list such as "event:/A", "event:/B"; only the first entry goes
            // without a comma.
            strings += (strings.empty() ? "\"" : ", \"") + path + "\"";
        }
        WriteFile("Mix.bank",
                  R"({"format": 1, "strings": [)" + strings + R"(], "events": [)" + events + "]}");
        bank = Load("Mix.bank");
        ASSERT_EQ(bank.loadSampleData(), Result::Ok);
        // Catches mistakes in a test's own JSON, such as an unknown key, which would be reported
        // while the load still answers Ok. The message is evaluated only on failure, when there is
        // a first report to show.
        ASSERT_TRUE(reports().empty()) << reports()[0].problem;
    }

    // The amplitude of each tone over the last `seconds` of the output.
    std::vector<float> Levels(const std::vector<double>& hz, double seconds) {
        const std::vector<float> samples = WaveOutput::Read();
        std::vector<float> levels;
        for (const double f : hz) {
            levels.push_back(ToneAmplitude(samples, Now() - seconds, Now(), f));
        }
        return levels;
    }

    FMOD::Studio::Bank bank;
};

// Plays all the events at once, each at its own frequency, so one recording holds every level.
// Dividing by the reference tone cancels whatever gain they share.
TEST_F(StudioMixTest, VolumesAboveOneAreHeardAsLinearFactorsUpTo16) {
    // Quiet tones, so that sixteen times the loudest stays far from clipping.
    struct Case {
        const char* path;
        double hz;
        const char* volumes; // the event's keys after its path
        float factor;
    };
    // The factor comes from the event, from the layer, from a parameter, or from event and layer
    // multiplied: 2 x 8 = 16. Boost starts at its maximum, so its "to" value of 8 applies without
    // any call.
    const Case cases[] = {
        {"event:/Reference", 300.0, R"("volume": 1, "layers": [{"samples": ["t300.wav"]}])", 1.0f},
        {"event:/Event4", 500.0, R"("volume": 4, "layers": [{"samples": ["t500.wav"]}])", 4.0f},
        {"event:/Layer4", 700.0, R"("layers": [{"samples": ["t700.wav"], "volume": 4}])", 4.0f},
        {"event:/Event16", 900.0, R"("volume": 16, "layers": [{"samples": ["t900.wav"]}])", 16.0f},
        {"event:/Parameter8", 1100.0, R"("layers": [{"samples": ["t1100.wav"]}],
          "parameters": [{"name": "Boost", "min": 0, "max": 1, "default": 1, "drives": "volume", "from": 1, "to": 8}])",
         8.0f},
        {"event:/Product16", 1300.0, R"("volume": 2, "layers": [{"samples": ["t1300.wav"], "volume": 8}])",
         16.0f},
    };
    std::string events;
    std::vector<std::string> paths;
    std::vector<double> hz;
    for (const Case& c : cases) {
        // Has to give the names used in the table: 300.0 becomes "t300.wav".
        const std::string sample = "t" + std::to_string(static_cast<int>(c.hz)) + ".wav";
        // At an amplitude of 0.01 the six events together peak at 0.01 x (1 + 4 + 4 + 16 + 8 + 16)
        // = 0.49 at most, below full scale.
        WriteTone(Path(sample), c.hz, 1.0, 0.01);
        events += std::string(events.empty() ? "" : ",") + R"({"path": ")" + c.path + R"(", "loop": true, )" +
                  c.volumes + "}";
        paths.emplace_back(c.path);
        hz.push_back(c.hz);
    }
    LoadMixBank(events, paths);
    std::vector<FMOD::Studio::EventInstance> instances;
    for (const Case& c : cases) {
        instances.push_back(Instance(c.path));
        ASSERT_EQ(instances.back().start(), Result::Ok) << c.path;
    }
    // A lower threshold than the default 0.02, to suit the quiet tones.
    ASSERT_GE(WaitForSound(0.0, 0.005f), 0.0);
    // Runs 0.1 s longer than the window measured next, which keeps the onset out of it.
    RunFor(0.5);
    const std::vector<float> levels = Levels(hz, 0.4);
    // Guards the divisions below: with a silent reference the ratios would mean nothing.
    ASSERT_GT(levels[0], 0.002f) << "the reference tone is heard";
    for (std::size_t i = 1; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].path);
        // Allows a tenth of the factor either way, so 16 passes from 14.4 to 17.6.
        EXPECT_NEAR(levels[i] / levels[0], cases[i].factor, 0.1f * cases[i].factor);
    }
}

// Each sample has its own frequency, so the recording shows which one a start has picked.
TEST_F(StudioMixTest, ALayerWithSeveralSamplesPlaysThemInTurn) {
    const double hz[] = {300.0, 600.0, 900.0};
    for (const double f : hz) {
        WriteTone(Path("step" + std::to_string(static_cast<int>(f)) + ".wav"), f, 0.3, 0.3);
    }
    LoadMixBank(
        R"({"path": "event:/Step", "layers": [{"samples": ["step300.wav", "step600.wav", "step900.wav"]}]})",
        {"event:/Step"});
    // One instance is started again and again; the turn has to carry over from one start to the
    // next.
    FMOD::Studio::EventInstance step = Instance("event:/Step");
    // Four starts: the three samples in the order listed, then the first again.
    const std::size_t expected[] = {0, 1, 2, 0};
    double from = 0.0;
    for (std::size_t start = 0; start < std::size(expected); ++start) {
        SCOPED_TRACE("start " + std::to_string(start));
        ASSERT_EQ(step.start(), Result::Ok);
        const double onset = WaitForSound(from);
        ASSERT_GE(onset, 0.0);
        ASSERT_TRUE(PumpUntil(Step(), [&] { return State(step) == PlaybackState::Stopped; }));
        // Lets the end of the tone reach the recording and puts a short silence before the next
        // start.
        RunFor(0.1);
        const std::vector<float> samples = WaveOutput::Read();
        for (std::size_t i = 0; i < std::size(hz); ++i) {
            // The window lies inside the 0.3 s tone and 0.05 s away from both of its ends.
            const float level = ToneAmplitude(samples, onset + 0.05, onset + 0.25, hz[i]);
            if (i == expected[start]) {
                EXPECT_GT(level, 0.1f) << hz[i] << " Hz should sound";
            } else {
                EXPECT_LT(level, 0.02f) << hz[i] << " Hz should not sound";
            }
        }
        // The next onset is searched from here, so the tone just measured can't be taken for it.
        from = Now();
    }
}

// Two layers with different tones play together, and the parameter names layer 1, counted from 0,
// which is high.wav.
TEST_F(StudioMixTest, AVolumeParameterAimedAtOneLayerTurnsDownThatLayerOnly) {
    WriteTone(Path("low.wav"), 400.0, 1.0, 0.2);
    WriteTone(Path("high.wav"), 800.0, 1.0, 0.2);
    LoadMixBank(R"({"path": "event:/Pair", "loop": true,
                    "layers": [{"samples": ["low.wav"]}, {"samples": ["high.wav"]}],
                    "parameters": [{"name": "High", "min": 0, "max": 1, "default": 1, "drives": "volume",
                                    "from": 0, "to": 1, "layer": 1}]})",
                {"event:/Pair"});
    FMOD::Studio::EventInstance pair = Instance("event:/Pair");
    ASSERT_EQ(pair.start(), Result::Ok);
    ASSERT_GE(WaitForSound(0.0), 0.0);
    RunFor(0.4);
    // The levels before the change serve as the yardstick; both must be clearly audible for the
    // ratios below to say anything.
    const std::vector<float> before = Levels({400.0, 800.0}, 0.3);
    ASSERT_GT(before[0], 0.05f);
    ASSERT_GT(before[1], 0.05f);
    ASSERT_EQ(pair.setParameterValueByIndex(0, 0.0f), Result::Ok);
    Frame();
    // Output that was mixed before the change may still come out, so 0.1 s passes first. The 0.3 s
    // run next is the window that gets measured.
    RunFor(0.1);
    RunFor(0.3);
    const std::vector<float> after = Levels({400.0, 800.0}, 0.3);
    EXPECT_NEAR(after[0] / before[0], 1.0f, 0.1f) << "the other layer was turned down too";
    EXPECT_LT(after[1], 0.02f * before[1]) << "the aimed layer was not turned down";
}

// A stream needs update to refill its queue. This test holds update back until the queue is empty,
// then checks that the next frames bring the music back.
TEST_F(StudioMixTest, StreamedMusicRecoversAfterAFrameLongerThanItsQueuedBuffers) {
    WriteTone(Path("music.wav"), 441.0, 1.0, 0.3);
    LoadMixBank(
        R"({"path": "event:/Music", "loop": true, "layers": [{"samples": ["music.wav"], "stream": true}]})",
        {"event:/Music"});
    FMOD::Studio::EventInstance music = Instance("event:/Music");
    ASSERT_EQ(music.start(), Result::Ok);
    ASSERT_GE(WaitForSound(0.0), 0.0);
    RunFor(0.2);
    // A hitch: no update while the output plays on past everything queued (four half-second buffers).
    const double hitch = Now();
    // The empty step lets the output advance without a call to update. The queue holds 4 x 0.5 = 2
    // s, so 3 s is well past its end.
    ASSERT_TRUE(PumpUntilFrames([] {}, static_cast<std::size_t>((hitch + 3.0) * WaveOutput::Rate())));
    const std::vector<float> dry = WaveOutput::Read();
    // The looped tone has no silence of its own, so quiet at 2.6 to 2.9 s shows that the queue ran
    // out.
    ASSERT_LT(Rms(dry, hitch + 2.6, hitch + 2.9), 0.01f)
        << "the stream had not run dry, so this proves nothing";
    const double resumed = Now();
    // WaitForSound calls update again, and it looks only at output after the hitch.
    const double heard = WaitForSound(resumed);
    EXPECT_GE(heard, 0.0) << "the stream stayed silent after the long frame";
    EXPECT_LT(heard - resumed, 0.5);
    // Running dry must not be mistaken for the end of the event.
    EXPECT_EQ(State(music), PlaybackState::Playing);
}

} // namespace
} // namespace audiotest
