// Bad banks, bad samples and bad calls: one report naming the file, a result saying what failed, and the
// rest of the sound still works.

#include "platform/audio/BankDefinition.h"
#include "tests/platform/audio/TestBank.h"

#include <set>
#include <sndfile.h>

namespace audiotest {
namespace {

using FMOD::Result;

// Starts a system with the good bank's files on disk but not loaded, so each test decides when
// Test.bank comes in.
class StudioBadInputTest : public StudioFixture {
protected:
    void SetUp() override {
        StudioFixture::SetUp();
        WriteTestBank(*this, folder);
        ASSERT_EQ(Start(), Result::Ok);
    }

    // Writes a well-formed sound file of 441 frames at 44100 Hz, which is 10 ms of silence. Since
    // the file itself is sound, a refusal can only be about its format.
    void WriteAu(const std::string& name) const {
        SF_INFO info{};
        info.samplerate = 44100;
        info.channels = 1;
        info.format = SF_FORMAT_AU | SF_FORMAT_PCM_16;
        SNDFILE* out = sf_open(Path(name).c_str(), SFM_WRITE, &info);
        // A fatal assertion leaves just this helper, not the test that called it; it keeps the
        // null handle away from the writes below.
        ASSERT_NE(out, nullptr);
        const short silence[441] = {};
        sf_writef_short(out, silence, 441);
        sf_close(out);
    }
};

// Wraps one event in an otherwise valid bank. The path is listed under "strings" even when the
// event is bad, so a failed lookup afterwards means that the event was dropped, not that its name
// was unknown.
std::string OneEvent(const std::string& event) {
    return R"({"format": 1, "strings": ["event:/Bad"], "events": [)" + event + "]}";
}

// Runs every case against one system that keeps the good bank loaded, so damage done by one bad
// bank would show in its own case or a later one.
TEST_F(StudioBadInputTest, EachProblemIsReportedOnceWithItsFileAndTheRestPlays) {
    struct Case {
        const char* name;
        std::string bank; // empty: no bank file at all
        Result load;
        Result sampleData;   // of the bank, when it loads
        bool eventKept;      // "event:/Bad" can be found afterwards
        const char* file;    // the end of the reported file name
        const char* problem; // part of the reported problem
    };
    // Three depths of failure. A document that can't be read fails the load; a bad event is
    // dropped while the load still answers Ok; a bad sample keeps its event and fails
    // loadSampleData instead. Unknown keys are reported but cost nothing. For nesting, 100000
    // brackets exceed the limit of 2000 levels and 1500 stay below it.
    const Case cases[] = {
        {"missing bank", "", Result::FileNotFound, Result::Ok, false, "Bad.bank", "does not exist"},
        {"truncated bank", R"({"format": 1, "events": [{"path": )", Result::BadBank, Result::Ok, false,
         "Bad.bank", "not valid JSON"},
        {"not an object", "[1, 2]", Result::BadBank, Result::Ok, false, "Bad.bank", "not a JSON object"},
        {"other format", R"({"format": 7})", Result::BadBank, Result::Ok, false, "Bad.bank",
         "\"format\" must be 1"},
        {"event without samples", OneEvent(R"({"path": "event:/Bad", "layers": []})"), Result::Ok, Result::Ok,
         false, "Bad.bank", "has no samples"},
        {"layer that is not an object", OneEvent(R"({"path": "event:/Bad", "layers": ["tone440.wav"]})"),
         Result::Ok, Result::Ok, false, "Bad.bank", "every layer needs"},
        {"sample outside the folder",
         OneEvent(R"({"path": "event:/Bad", "layers": [{"samples": ["../x.wav"]}]})"), Result::Ok, Result::Ok,
         false, "Bad.bank", "inside the bank's folder"},
        {"parameter range upside down",
         OneEvent(R"({"path": "event:/Bad", "layers": [{"samples": ["tone440.wav"]}],
                     "parameters": [{"name": "P", "min": 1, "max": 0, "drives": "volume"}]})"),
         Result::Ok, Result::Ok, false, "Bad.bank", "\"min\" must be below \"max\""},
        {"parameter range empty", OneEvent(R"({"path": "event:/Bad", "layers": [{"samples": ["tone440.wav"]}],
                     "parameters": [{"name": "P", "min": 0.5, "max": 0.5, "drives": "volume"}]})"),
         Result::Ok, Result::Ok, false, "Bad.bank", "\"min\" must be below \"max\""},
        {"nested past the reader's limit", std::string(100000, '['), Result::BadBank, Result::Ok, false,
         "Bad.bank", "not valid JSON: nested deeper than 2000 levels"},
        {"nested deep within the limit, under a key the format does not know",
         R"({"format": 1, "deep": )" + std::string(1500, '[') + std::string(1500, ']') +
             R"(, "strings": ["event:/Bad"], "events": [{"path": "event:/Bad", "layers": [{"samples": ["tone440.wav"]}]}]})",
         Result::Ok, Result::Ok, true, "Bad.bank", "the document: unknown key \"deep\"; it is ignored"},
        {"misspelt key",
         OneEvent(R"({"path": "event:/Bad", "Loop": true, "layers": [{"samples": ["tone440.wav"]}]})"),
         Result::Ok, Result::Ok, true, "Bad.bank",
         "event 0 (\"event:/Bad\"): unknown key \"Loop\" (did you mean \"loop\"?); it is ignored"},
        {"sample linked outside the folder",
         OneEvent(R"({"path": "event:/Bad", "layers": [{"samples": ["linked.wav"]}]})"), Result::Ok,
         Result::BadSample, true, "linked.wav", "outside the bank's folder; refused"},
        {"missing sample", OneEvent(R"({"path": "event:/Bad", "layers": [{"samples": ["absent.wav"]}]})"),
         Result::Ok, Result::FileNotFound, true, "absent.wav", "does not exist"},
        {"corrupt sample", OneEvent(R"({"path": "event:/Bad", "layers": [{"samples": ["garbage.wav"]}]})"),
         Result::Ok, Result::BadSample, true, "garbage.wav", "not a sound file"},
        {"unsupported sample", OneEvent(R"({"path": "event:/Bad", "layers": [{"samples": ["sound.au"]}]})"),
         Result::Ok, Result::UnsupportedFormat, true, "sound.au", "unsupported format"},
    };
    // The sample cases need these files next to the bank. absent.wav is deliberately not written.
    WriteFile("garbage.wav", "RIFF this is not a wave file at all, only text pretending");
    WriteAu("sound.au");
    // A file that decodes, outside the bank's folder, and a link to it inside.
    const std::string outside = folder + "-outside.wav";
    WriteTone(outside, 440.0, 0.2, 0.5);
    // The link's own name is a plain one inside the folder, so a check of the name alone would let
    // it through; the refusal has to come from where the link leads.
    std::filesystem::create_symlink(outside, Path("linked.wav"));
    FMOD::Studio::Bank good = Load("Test.bank");
    ASSERT_EQ(good.loadSampleData(), Result::Ok);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied for each case, so that the count below covers this case's load and sample data
        // and nothing earlier.
        reports().clear();
        // Without this, a case with an empty bank text would find the file that an earlier case
        // had written.
        std::filesystem::remove(Path("Bad.bank"));
        if (!c.bank.empty()) {
            WriteFile("Bad.bank", c.bank);
        }
        // Load itself compares the result with the expected one; the handle it returns tells
        // whether there is a bank to go on with.
        FMOD::Studio::Bank bad = Load("Bad.bank", c.load);
        if (bad.isValid()) {
            EXPECT_EQ(bad.loadSampleData(), c.sampleData);
        }
        // Fatal, because the next checks read the first report. It stands after loadSampleData, so
        // a problem reported once by the load and again by the samples would count as two.
        ASSERT_EQ(reports().size(), 1u);
        const std::string& file = reports()[0].file;
        // Compares the tail only, 8 characters for "Bad.bank", since the reported name may begin
        // with the scratch folder.
        EXPECT_EQ(file.substr(file.size() - std::string(c.file).size()), c.file);
        EXPECT_NE(reports()[0].problem.find(c.problem), std::string::npos) << reports()[0].problem;
        FMOD::Studio::EventDescription description;
        // Both sides are booleans: the lookup has to succeed exactly when the case says that the
        // event is kept.
        EXPECT_EQ(system.getEvent("event:/Bad", &description) == Result::Ok, c.eventKept);
        if (c.eventKept) {
            FMOD::Studio::EventInstance instance;
            ASSERT_EQ(description.createInstance(&instance), Result::Ok);
            EXPECT_EQ(instance.start(), Result::Ok) << "an event with a broken sample plays silently";
        }
        // An event of the good bank, started in every case while the bad bank is still loaded.
        FMOD::Studio::EventInstance tone = Instance("event:/OneShot");
        EXPECT_EQ(tone.start(), Result::Ok) << "the good bank stopped working";
        tone.release();
        // Unloading takes this case's "event:/Bad" away, so the next case's lookup can't be
        // answered by it.
        if (bad.isValid()) {
            EXPECT_EQ(bad.unload(), Result::Ok);
        }
    }
}

// Begins with a started system without banks, then goes through wrong arguments, null handles, and
// handles that outlive their bank or their system.
TEST_F(StudioBadInputTest, BadCallsAnswerWithoutHarm) {
    FMOD::Studio::EventDescription none;
    FMOD::Studio::EventInstance nothing;
    EXPECT_EQ(system.getEvent("event:/OneShot", &none), Result::NoStrings) << "no bank is loaded yet";
    FMOD::Studio::Bank bank = Load("Test.bank");
    FMOD::Studio::EventInstance loop = Instance("event:/Loop");

    struct Case {
        const char* name;
        Result got;
        Result expected;
    };
    float value = 0.0f;
    char shortBuffer[8];
    int needed = 0;
    FMOD::Studio::EventDescription description;
    system.getEvent("event:/Loop", &description);
    FMOD::Studio::VCA vca;
    // The calls run here, in the order listed, while the table is being filled; the loop below
    // only compares. Index 2 is the first one past the end, as this event's parameters are 0 and
    // 1.
    const Case cases[] = {
        {"unknown path", system.getEvent("event:/Nowhere", &none), Result::PathNotFound},
        {"unknown mixer group", system.getVCA("vca:/Nowhere", &vca), Result::PathNotFound},
        {"null output", system.getVCA("vca:/Music", nullptr), Result::InvalidArgument},
        {"parameter index past the end", loop.setParameterValueByIndex(2, 1.0f), Result::InvalidArgument},
        {"negative parameter index", loop.getParameterValueByIndex(-1, &value, nullptr),
         Result::InvalidArgument},
        {"negative volume", loop.setVolume(-1.0f), Result::InvalidArgument},
        {"null instance", nothing.start(), Result::InvalidHandle},
        {"null description", none.createInstance(&nothing), Result::InvalidHandle},
        {"path cut to the buffer", description.getPath(shortBuffer, sizeof shortBuffer, &needed),
         Result::Truncated},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.got, c.expected) << c.name;
    }
    // Eight bytes hold the seven characters of "event:/" and the terminating zero.
    EXPECT_STREQ(shortBuffer, "event:/");
    // The size for the whole path, not for the part that fitted: "event:/Loop" has 11 characters,
    // and the terminating zero makes 12.
    EXPECT_EQ(needed, 12);

    // Unloading the bank ends the handles made from it, both the instance and its description,
    // although the system goes on.
    ASSERT_EQ(bank.unload(), Result::Ok);
    EXPECT_EQ(loop.start(), Result::InvalidHandle) << "an instance of an unloaded bank";
    EXPECT_EQ(description.releaseAllInstances(), Result::InvalidHandle);
    // Loaded again so that a bank is still open when the system is released. The bank's handle
    // then has to be refused as well.
    bank = Load("Test.bank");
    ASSERT_EQ(system.release(), Result::Ok);
    EXPECT_EQ(bank.unload(), Result::InvalidHandle) << "a bank of a released system";
    // The released handle must answer too. TearDown asks isValid first, so it does not release the
    // system a second time.
    EXPECT_EQ(system.update(), Result::InvalidHandle);
}

// Two instances go away in the middle of playing, one by its own release and one with its bank,
// with a frame after each step so that update meets the leftovers. One is streamed, the other is
// not.
TEST_F(StudioBadInputTest, ReleasingPlayingInstancesAndUnloadingTheirBankLeavesUpdatesSafe) {
    FMOD::Studio::Bank bank = Load("Test.bank");
    ASSERT_EQ(bank.loadSampleData(), Result::Ok);
    FMOD::Studio::EventInstance released = Instance("event:/Loop");
    FMOD::Studio::EventInstance unloaded = Instance("event:/StreamedBurst");
    ASSERT_EQ(released.start(), Result::Ok);
    ASSERT_EQ(unloaded.start(), Result::Ok);
    Frame();
    ASSERT_EQ(released.release(), Result::Ok);
    Frame();
    ASSERT_EQ(bank.unload(), Result::Ok);
    Frame();
    EXPECT_EQ(lastUpdate, Result::Ok);
    // Starts at -1, so a call that wrote nothing would fail the check for 0.
    int inUse = -1;
    system.getVoiceUsage(&inUse, nullptr);
    EXPECT_EQ(inUse, 0) << "the voices of released instances went back to the pool";
    EXPECT_FALSE(unloaded.isValid());
}

TEST(StudioResultTest, EveryCodeHasItsOwnTextAndUnknownCodesSaySo) {
    EXPECT_STREQ(FMOD::ResultText(0), "No errors.");
    EXPECT_STREQ(FMOD::ResultText(2), "Error trying to allocate a channel.");
    // Values on both sides of the known codes, including a negative one, have to fall back to the
    // same text.
    for (const int unknown : {-1, 19, 82, 1000}) {
        EXPECT_STREQ(FMOD::ResultText(unknown), "Unknown error.") << unknown;
    }
    std::set<std::string> texts;
    for (int code = 0; code <= static_cast<int>(Result::NoSampleData); ++code) {
        // insert reports false for a text already in the set, so two codes sharing one text fail
        // at the later code. NoSampleData is the highest code compared.
        EXPECT_TRUE(texts.insert(FMOD::ResultText(code)).second) << code;
    }
}

// Subfolders are allowed, but each part between slashes must be a real name. "a/../../b" goes one
// folder down and two up, so it ends outside; "a//b.wav" and "./a.wav" would stay inside and are
// refused all the same.
TEST(BankDefinitionTest, SampleNamesMustStayInsideTheBankFolder) {
    const std::pair<const char*, bool> cases[] = {
        {"tone.wav", true},   {"Music/opia.ogg", true}, {"../tone.wav", false}, {"/etc/passwd", false},
        {"a/../../b", false}, {"a//b.wav", false},      {"C:\\x.wav", false},   {"", false},
        {"./a.wav", false},   {"a\\b.wav", false},
    };
    for (const auto& [name, safe] : cases) {
        EXPECT_EQ(FMOD::detail::IsSafeSampleName(name), safe) << name;
    }
}

} // namespace
} // namespace audiotest
