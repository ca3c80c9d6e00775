// What the engine's audio registers at start, which requests it drops, and how it answers bad banks.

#include "tests/engine/audio/AudioHandlerFixture.h"

#include <functional>
#include <sstream>

namespace audiotest {
namespace {

using testing::internal::CaptureStderr;
using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStderr;
using testing::internal::GetCapturedStdout;

// Unlike the playback suite it does not start audio in SetUp, because several tests first remove
// or replace banks, and one uses another base path.
class AudioHandlerTest : public AudioHandlerFixture {};

// Ties the demo's bank data to the paths listed here. A path is matched as a whole string, so
// renaming an event in a bank or in the game means changing both, and this list.
TEST_F(AudioHandlerTest, TheDemoBanksHoldEveryPathTheGameRequests) {
    AssetLoader::Instance().SetBasePath(std::string(VELMORA_SOURCE_DIR) + "/demo");
    AudioHandler::Initialize();
    const char* events[] = {
        "event:/SFX/Misc/Menu_select",
        "event:/SFX/Misc/Menu_switch",
        "event:/SFX/Lamp/Lamp_suck",
        "event:/SFX/Lamp/Lamp_stop",
        "event:/SFX/Lamp/Lamp_release",
        "event:/SFX/Lamp/Release_particles",
        "event:/SFX/Ysel/Footsteps/Grass",
        "event:/SFX/Plants/Platform_Plant_Active",
        "event:/SFX/Plants/Curtain_plant_up",
        "event:/SFX/Plants/Curtain_pant_down",
        "event:/SFX/Plants/Bounce_plant",
        "event:/SFX/Plants/Brample_eat",
        "event:/SFX/Misc/Journal_entry",
        "event:/SFX/Misc/Collect_sample",
        "event:/Music/Opia",
        "event:/Music/D.O.U.G.",
    };
    for (const char* path : events) {
        ASSERT_TRUE(AudioHandler::AudioExists(path)) << path;
        SoundEventData* event = AudioHandler::activeEvents.at(path);
        EXPECT_TRUE(event->Instance()->isValid()) << path;
    }
    for (const char* music : {"event:/Music/Opia", "event:/Music/D.O.U.G."}) {
        // Starts as true, so a call that fails to write its answer makes the check fail.
        bool oneshot = true;
        AudioHandler::activeEvents.at(music)->Description()->isOneshot(&oneshot);
        EXPECT_FALSE(oneshot) << music << " must loop";
        // A count of exactly 1 means index 0 is the only one these events accept.
        EXPECT_EQ(*AudioHandler::activeEvents.at(music)->ParamCount(), 1) << "the game sets parameter 0";
    }
    EXPECT_EQ(AudioHandler::activeVCAs.count("vca:/Music"), 1u);
    EXPECT_EQ(AudioHandler::activeVCAs.count("vca:/SFX"), 1u);
}

// Two events from each of the music and effects banks make the four. The hidden event is known to
// the strings bank, so a play request can still create and register it when the frame runs.
TEST_F(AudioHandlerTest, StartRegistersMusicAndEffectsAndEventsOfTheListCanBeCreatedOnDemand) {
    AudioHandler::Initialize();
    EXPECT_EQ(AudioHandler::activeEvents.size(), 4u);
    EXPECT_FALSE(AudioHandler::AudioExists("event:/Master/Hidden"))
        << "the master bank's events are not registered";
    // Checked with ASSERT because the next lines index the list.
    ASSERT_GE(AudioHandler::pathList.size(), 2u);
    EXPECT_EQ(AudioHandler::pathList[0], "vca:/Music");
    EXPECT_EQ(AudioHandler::pathList[1], "vca:/SFX");
    EXPECT_EQ(AudioHandler::music->GetEventCount(), 2);
    EXPECT_EQ(AudioHandler::sfx->GetEventCount(), 2);

    Play("event:/Master/Hidden");
    Frame();
    ASSERT_TRUE(AudioHandler::AudioExists("event:/Master/Hidden"));
    EXPECT_EQ(State("event:/Master/Hidden"), FMOD::Studio::PlaybackState::Playing);
}

TEST_F(AudioHandlerTest, RequestsForUnknownPathsAreDroppedWithoutAMessage) {
    AudioHandler::Initialize();
    // FMOD failures are printed to stdout, so an empty capture shows that the requests were
    // dropped before an FMOD call could fail.
    CaptureStdout();
    Play("event:/Nowhere");
    Play("vca:/Nowhere");
    for (const auto action :
         {ChangeEvent::Pause, ChangeEvent::Stop, ChangeEvent::Parameter, ChangeEvent::Volume}) {
        Change("event:/Nowhere", action, 1.0f, 1.0f);
    }
    // The event itself is known here; only the parameter index is out of range.
    Change("event:/Music/Loop", ChangeEvent::Parameter, 7.0f, 1.0f); // no parameter 7
    Frame();
    EXPECT_EQ(GetCapturedStdout(), "");
    EXPECT_EQ(AudioHandler::activeEvents.size(), 4u);
    // Dropped requests must leave the queues too, or they would be tried again each frame.
    EXPECT_TRUE(AudioHandler::playEvents.empty());
    EXPECT_TRUE(AudioHandler::changeEvents.empty());
}

// The one-shot still exists in SFX.bank, but without the strings bank its path cannot be resolved,
// so even a valid request creates nothing.
TEST_F(AudioHandlerTest, WithoutTheStringsBankNothingIsRegisteredAndEveryRequestIsDropped) {
    std::filesystem::remove(sound + "/Master Bank.strings.bank");
    CaptureStdout();
    AudioHandler::Initialize();
    const std::string printed = GetCapturedStdout();
    EXPECT_NE(printed.find("Loading " + project + "/Sound/Master Bank.strings.bank"), std::string::npos);
    EXPECT_EQ(AudioHandler::strings, nullptr);
    EXPECT_TRUE(AudioHandler::activeEvents.empty());
    EXPECT_TRUE(AudioHandler::activeVCAs.empty());
    Play("event:/SFX/OneShot");
    Change("vca:/Music", ChangeEvent::Volume, 0.0f);
    Frame();
    EXPECT_TRUE(AudioHandler::activeEvents.empty());
}

// The bank holds events 0 to 129. The first 128, numbers 0 to 127, are registered at start along
// with the two music events; 128 and 129 are left out. Playing 129 then registers it on demand.
TEST_F(AudioHandlerTest, AtMost128EventsOfABankAreRegisteredAndTheRestCanStillBePlayed) {
    std::ostringstream bank;
    std::ostringstream paths;
    bank << R"({"format": 1, "events": [)";
    for (int i = 0; i < 130; ++i) {
        const std::string path = "event:/SFX/Many/" + std::to_string(i);
        // The comma goes before every entry except the first, which keeps the JSON array valid.
        bank << (i > 0 ? "," : "") << R"({"path": ")" << path
             << R"(", "layers": [{"samples": ["tone440.wav"]}]})";
        // These paths follow four fixed strings in the list, so here even the first one needs a
        // leading comma.
        paths << ",\"" << path << "\"";
    }
    bank << "]}";
    Write("SFX.bank", bank.str());
    Write("Master Bank.strings.bank",
          R"({"format": 1, "strings": ["event:/Music/Loop", "event:/Music/Burst", "vca:/Music", "vca:/SFX")" +
              paths.str() + "]}");
    AudioHandler::Initialize();
    EXPECT_EQ(AudioHandler::activeEvents.size(), 2u + 128u);
    EXPECT_FALSE(AudioHandler::AudioExists("event:/SFX/Many/129"));
    Play("event:/SFX/Many/129");
    Frame();
    EXPECT_TRUE(AudioHandler::AudioExists("event:/SFX/Many/129"));
}

TEST_F(AudioHandlerTest, BadBanksAreReportedByFileAndTheOtherBanksStillPlay) {
    // The table keeps only a pointer to this text, so the string has to live as long as the cases.
    // Its 100000 open brackets go far past the limit of 2000 levels.
    const std::string deep(100000, '[');
    struct Case {
        const char* name;
        const char* file; // in "Sound"
        const char* text; // null: the file is removed
        const char* reported;
        const char* stillPlays;
    };
    const Case cases[] = {
        {"missing music bank", "Music.bank", nullptr, "Music.bank: the bank file does not exist",
         "event:/SFX/OneShot"},
        {"truncated effects bank", "SFX.bank", R"({"format": 1, "events": [)", "SFX.bank: not valid JSON",
         "event:/Music/Loop"},
        {"effects bank naming a missing sample", "SFX.bank",
         R"({"format": 1, "events": [{"path": "event:/SFX/OneShot", "layers": [{"samples": ["gone.ogg"]}]}]})",
         "gone.ogg: the sample file does not exist", "event:/Music/Loop"},
        // Deeper than the reader allows: a message at start, not an exception that ends the game.
        {"effects bank nested past the reader's limit", "SFX.bank", deep.c_str(),
         "SFX.bank: not valid JSON: nested deeper than 2000 levels", "event:/Music/Loop"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Writes all the banks afresh, which undoes the damage of the previous case. The framework
        // has already run SetUp once before the first case; running it again only rewrites the
        // files.
        SetUp();
        if (c.text == nullptr) {
            std::filesystem::remove(sound + "/" + c.file);
        } else {
            Write(c.file, c.text);
        }
        CaptureStderr();
        CaptureStdout();
        AudioHandler::Initialize();
        // The two streams carry different parts: the file and the reason go to stderr, the FMOD
        // error code to stdout. Both must appear.
        const std::string printed = GetCapturedStdout();
        const std::string reported = GetCapturedStderr();
        EXPECT_NE(reported.find(c.reported), std::string::npos) << reported;
        EXPECT_NE(printed.find("FMOD error! ("), std::string::npos) << printed;
        // The event comes from a bank the case left intact, which shows that one bad bank does not
        // stop the others from loading.
        Play(c.stillPlays);
        Frame();
        EXPECT_EQ(State(c.stillPlays), FMOD::Studio::PlaybackState::Playing);
        TearDown();
    }
}

TEST_F(AudioHandlerTest, TheAssetCacheBuildsBanksFromTheSoundFolderAndEventsFromTheirPathAlone) {
    AudioHandler::Initialize();
    // Getting the same pointer back shows that the handler's bank is the cached one, so clearing
    // the cache also ends the handler's bank.
    EXPECT_EQ(AssetLoader::Load<BankFile>("SFX.bank", "Sound"), AudioHandler::sfx) << "one bank per name";
    EXPECT_EQ(AudioHandler::sfx->GetPath(), project + "/Sound/SFX.bank");
    SoundEventData* cached = AssetLoader::Load<SoundEventData>("event:/SFX/OneShot", "ignored");
    ASSERT_NE(cached, nullptr);
    EXPECT_EQ(cached->Name(), "event:/SFX/OneShot");
    EXPECT_TRUE(cached->Instance()->isValid());
    // Events differ from banks here: the handler's registered event is a separate object from the
    // one the cache builds for the same path.
    EXPECT_NE(cached, AudioHandler::activeEvents.at("event:/SFX/OneShot")) << "the cache owns its own copy";
}

// Ok prints nothing. The cast value 99 has no text of its own and must fall back to "Unknown
// error." while still showing its number.
TEST_F(AudioHandlerTest, ErrorCheckPrintsFailuresWithTheirCodeAndText) {
    const std::pair<FMOD::Result, const char*> cases[] = {
        {FMOD::Result::Ok, ""},
        {FMOD::Result::VoiceAllocation, "FMOD error! (2) Error trying to allocate a channel.\n"},
        {static_cast<FMOD::Result>(99), "FMOD error! (99) Unknown error.\n"},
    };
    for (const auto& [result, expected] : cases) {
        CaptureStdout();
        FMODCommon::ErrorCheck(result);
        EXPECT_EQ(GetCapturedStdout(), expected);
    }
}

TEST_F(AudioHandlerTest, AFailureThatConcernsAPathNamesItOnTheNextLine) {
    const std::string missingBank = sound + "/Missing.bank";
    struct Case {
        const char* name;
        bool strings; // whether the banks (with the strings bank) are loaded first
        std::function<void()> call;
        std::string printed;
    };
    // Builds the expected two lines: the code with its text, then the indented path.
    const auto failure = [](FMOD::Result result, const std::string& path) {
        return "FMOD error! (" + std::to_string(static_cast<int>(result)) + ") " + FMOD::ResultText(result) +
               "\n  path: " + path + "\n";
    };
    // The objects are built only for what their constructors print and are destroyed at once. The
    // last lambda captures by reference, so missingBank must outlive the table.
    const Case cases[] = {
        {"an event no bank holds", true, [] { SoundEventData("event:/Nowhere", false); },
         failure(FMOD::Result::PathNotFound, "event:/Nowhere")},
        {"any event before the strings bank", false, [] { SoundEventData("event:/SFX/OneShot", false); },
         failure(FMOD::Result::NoStrings, "event:/SFX/OneShot")},
        {"a bank file that is not there", true, [&] { BankFile bank(missingBank, 0); },
         failure(FMOD::Result::FileNotFound, missingBank)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.strings) {
            AudioHandler::Initialize();
        } else {
            // Starts the sound system without loading a bank, so a path that would otherwise be
            // valid fails for lack of the strings bank.
            FMODCommon::Initialize();
        }
        CaptureStderr();
        CaptureStdout();
        c.call();
        const std::string printed = GetCapturedStdout();
        // Searched for rather than compared as a whole, since other lines may be printed around
        // it.
        EXPECT_NE(printed.find(c.printed), std::string::npos) << printed;
        GetCapturedStderr();
        // Tears down before setting up again, so the next case starts fresh and the framework's
        // own TearDown after the last case finds a fixture that is set up.
        TearDown();
        SetUp();
    }
}

// An unknown path still gives a usable object: the constructor reports the failure once, and later
// calls do nothing. The looping flag comes from the constructor argument, as there is no event to
// ask.
TEST_F(AudioHandlerTest, AnEventNoBankKnowsHasNullHandlesAndIgnoresEverything) {
    AudioHandler::Initialize();
    CaptureStdout();
    SoundEventData unknown("event:/Nowhere", true);
    EXPECT_NE(GetCapturedStdout().find("FMOD error! (8)"), std::string::npos);
    EXPECT_FALSE(unknown.Description()->isValid());
    EXPECT_FALSE(unknown.Instance()->isValid());
    EXPECT_TRUE(unknown.Looping());
    // A second capture, kept apart from the constructor's message, so that it holds only what the
    // calls below print.
    CaptureStdout();
    unknown.Play();
    unknown.SetParamValue(0, 1.0f);
    unknown.SetVolume(0.5f);
    unknown.SetPaused(true);
    unknown.Stop(FMOD::Studio::StopMode::Immediate);
    unknown.UpdatePlaybackState();
    EXPECT_EQ(GetCapturedStdout(), "") << "nothing is called on null handles";
    EXPECT_EQ(*unknown.PlaybackState(), FMOD::Studio::PlaybackState::Stopped);

    SoundEventData* loop = AudioHandler::activeEvents.at("event:/Music/Loop");
    // The loop has two parameters, so indices 0 and 1 give a pointer, while -1 and 2, just outside
    // on either side, give null.
    const std::pair<int, bool> indices[] = {{-1, false}, {0, true}, {1, true}, {2, false}};
    for (const auto& [index, exists] : indices) {
        EXPECT_EQ(loop->ParamValue(index) != nullptr, exists) << index;
    }
    // The values start at the bank's defaults in index order: Level 1, Speed 0.
    EXPECT_EQ(loop->ParamValueList(), (std::vector<float>{1.0f, 0.0f}));
}

} // namespace
} // namespace audiotest
