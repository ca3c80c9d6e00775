// The scene-change scripts frame by frame without a window: their records, and which scene requests they
// make, when, and how often.

#include "engine/assets/AssetLoader.h"
#include "engine/audio/AudioHandler.h"
#include "engine/input/InputEngine.h"
#include "engine/lighting/LightingComp.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "game/scenechange/ChangeSceneByCollision.h"
#include "game/scenechange/ChangeSceneByInput.h"
#include "game/scenechange/ChangeSceneByLifetime.h"
#include "game/scenechange/CheatsHandlerScript.h"
#include "game/scenechange/LoadingScript.h"
#include "game/scenechange/YselLoading.h"
#include "game/state/GameplayData.h"
#include "tests/support/ContactWorld.h"
#include "tests/support/EngineTestAccess.h"
#include "tests/support/FakeInputSource.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/ScriptRecord.h"

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Drives each scene-change script by hand: set up contacts or keys, call OnUpdate with a chosen
// time step, then let TakeRequest carry out and name the scene that was asked for. Taking the
// request after every update is what makes "once" testable, since a repeated request would show up
// in a later frame. Record tests load a script from JSON, save it again and compare the keys,
// including what missing keys become. Gameplay data, audio events and the current scene are static
// state shared by the tests, so they are reset or set anew where a test depends on them.
constexpr float kStep = 1.0f / 60.0f;

class SceneChangeScriptsTest : public ContactWorld {
protected:
    // The base set-up has to run first because its reset would remove the scripted input source.
    // The base path must be set before any request is taken, as the scenes are read from the
    // scratch project.
    void SetUp() override {
        ContactWorld::SetUp();
        InputSource::Install(&input); // the reset took the scripted source out
        GameplayData::Reset();
        AssetLoader::Instance().SetBasePath(project.Path().string());
        // Every scene a test may ask for needs a file, because TakeRequest really loads it. They
        // are empty so that one end of frame is enough to read and switch.
        for (const char* name : {"Loading", "Next", "Grove", "firstscene", "secondscene", "thirdscene"}) {
            project.Write(std::string("Scenes/") + name + ".scene", R"({"Top Objects": []})");
        }
        InputEngineInit();
    }
    void TearDown() override {
        InputEngineShutdown();
        // Death flags and the stored target scene are static and would otherwise leak into the
        // next test.
        GameplayData::Reset();
        ContactWorld::TearDown();
    }

    // The scene asked for since the last call ("" for none); the request is consumed by the engine's own
    // end of frame, which reads and switches in the (empty) scene.
    std::string TakeRequest() {
        if (!SceneManager::LoadRequested()) {
            return "";
        }
        EngineTestAccess::FinishFrame(headless);
        return SceneManager::GetCurrentSceneName();
    }
    // Presses or releases a key and samples the input, as one rendered frame does.
    void Key(int key, bool down) {
        input.SetKey(key, down);
        InputEngineUpdate({20.0f, {0.0f, 0.0f}});
    }

    testsupport::ScratchFolder project;
    FakeInputSource input;
    Engine headless; // never initialized: its end of frame only
};

TEST_F(SceneChangeScriptsTest, LifetimeRequestsOnceWhenItsTimeIsStrictlyPassed) {
    ChangeSceneByLifetime script(0.05f, "Next");
    const struct {
        float dt;
        // The sum is 0.05 after two steps, exactly the lifetime, and nothing may be asked for yet;
        // 0.051 is past it. The last two steps show that the request is not repeated although the
        // time stays passed.
        const char* requested;
    } frames[] = {{0.025f, ""}, {0.025f, ""}, {0.001f, "Next"}, {kStep, ""}, {kStep, ""}};
    for (const auto& frame : frames) {
        script.OnUpdate(frame.dt);
        EXPECT_EQ(TakeRequest(), frame.requested) << "after " << script.LifePassed() << " s";
    }
}

TEST_F(SceneChangeScriptsTest, LifetimeRecordKeysAndDefaults) {
    const struct {
        const char* record;
        float lifetime;
        float timer;
        const char* next;
    } cases[] = {
        {R"({"Script Type": "ChangeSceneByLifetime", "Lifetime": 3.5, "Timer": 1, "Next Scene": "Grove"})",
         3.5f, 1.0f, "Grove"},
        // A missing number reads -1: the scene is asked for at the first update.
        {R"({"Script Type": "ChangeSceneByLifetime"})", -1.0f, -1.0f, ""},
    };
    for (const auto& c : cases) {
        auto script = script_record::Load<ChangeSceneByLifetime>(project, c.record);
        ASSERT_NE(script, nullptr) << c.record;
        EXPECT_FLOAT_EQ(script->Lifetime(), c.lifetime);
        EXPECT_FLOAT_EQ(script->LifePassed(), c.timer);
        EXPECT_EQ(script->NextScene(), c.next);
        // Saving what was just loaded must give the same values back, the -1 of missing numbers
        // included.
        const Json::Value saved = script_record::Save(project, *script);
        EXPECT_EQ(saved["Script Type"].asString(), "ChangeSceneByLifetime");
        EXPECT_FLOAT_EQ(saved["Lifetime"].asFloat(), c.lifetime);
        EXPECT_FLOAT_EQ(saved["Timer"].asFloat(), c.timer);
        EXPECT_EQ(saved["Next Scene"].asString(), c.next);
    }
    // The constructors start from 2 seconds, unlike a record without the key, which gives -1. With
    // no time passed, the whole 2 seconds remain.
    EXPECT_FLOAT_EQ(ChangeSceneByLifetime().Lifetime(), 2.0f);
    EXPECT_FLOAT_EQ(ChangeSceneByLifetime("Grove").LifeRemaining(), 2.0f);
}

TEST_F(SceneChangeScriptsTest, InputGoesThroughTheLoadingSceneOnceForRepeatedPresses) {
    ChangeSceneByInput script(Flag::interact, "Grove");
    const struct {
        bool down;
        // The second press, in the fourth frame, is a new one after a release and still asks for
        // nothing: the script acts once, not once per press.
        const char* requested;
    } frames[] = {{false, ""}, {true, "Loading"}, {false, ""}, {true, ""}, {true, ""}};
    for (const auto& frame : frames) {
        Key(GLFW_KEY_E, frame.down);
        script.OnUpdate(kStep);
        EXPECT_EQ(TakeRequest(), frame.requested);
    }
    // The request itself only names Loading; the real target is kept in the gameplay data for the
    // loading scene to go on to.
    EXPECT_EQ(GameplayData::LoadingScene(), "Grove");
}

// A trigger outside the action table would index past it: refused with one message naming the object.
TEST_F(SceneChangeScriptsTest, InputRefusesATriggerThatNamesNoAction) {
    // Each text is spliced in before the closing brace of the record, which is why those with a
    // value begin with a comma.
    for (const char* trigger : {"", R"(, "Trigger": -1)", R"(, "Trigger": 19)", R"(, "Trigger": 1000000)"}) {
        SCOPED_TRACE(trigger);
        auto script = script_record::Load<ChangeSceneByInput>(
            project,
            std::string(R"({"Script Type": "ChangeSceneByInput", "Next Scene": "Grove")") + trigger + "}");
        ASSERT_NE(script, nullptr);
        GameObject* owner = MakeObject("Exit Sign");
        script->SetGameObject(owner);
        // Capturing starts after loading and after the owner is set, so only messages from the
        // updates are counted, and these can name the object.
        testing::internal::CaptureStderr();
        for (bool down : {true, false, true}) {
            Key(GLFW_KEY_E, down);
            // These keys are set after the sample of this round and are therefore seen in the next
            // one. Over three rounds E and the function keys each go down and up, so a wrongly
            // used index would have several chances to act.
            for (int key = GLFW_KEY_F1; key <= GLFW_KEY_F5; ++key) {
                input.SetKey(key, down);
            }
            script->OnUpdate(kStep);
        }
        const std::string messages = testing::internal::GetCapturedStderr();
        EXPECT_EQ(TakeRequest(), "");
        EXPECT_NE(messages.find("\"Exit Sign\""), std::string::npos) << messages;
        // The first and the last line break are the same one only if there is a single line; the
        // check above has already made sure that there is some text.
        EXPECT_EQ(messages.find('\n'), messages.rfind('\n')) << "one message: " << messages;
        // The script was pointed at the object but never added to it as a component, so the link
        // is cut by hand before the next round.
        script->SetGameObject(nullptr);
    }
}

TEST_F(SceneChangeScriptsTest, InputRecordKeysAndDefaults) {
    auto script = script_record::Load<ChangeSceneByInput>(
        project, R"({"Script Type": "ChangeSceneByInput", "Trigger": 4, "Next Scene": "Grove"})");
    ASSERT_NE(script, nullptr);
    EXPECT_EQ(script->triggerKey(), Flag::jump);
    EXPECT_EQ(script->NextScene(), "Grove");
    const Json::Value saved = script_record::Save(project, *script);
    EXPECT_EQ(saved["Trigger"].asInt(), 4);
    EXPECT_EQ(saved["Next Scene"].asString(), "Grove");
    // A script built in code starts with interact, while a record without the key gives the
    // refused -1.
    EXPECT_EQ(ChangeSceneByInput().triggerKey(), Flag::interact);
    // A refused trigger is written back as it was read, so saving does not hide the fault.
    auto refused =
        script_record::Load<ChangeSceneByInput>(project, R"({"Script Type": "ChangeSceneByInput"})");
    EXPECT_EQ(script_record::Save(project, *refused)["Trigger"].asInt(), -1);
}

// Which contacts act and what they do, by the record's flags.
TEST_F(SceneChangeScriptsTest, CollisionActsOnceOnThePlayersContact) {
    const struct {
        const char* flags;
        bool playerSensor;
        bool acts;
        const char* requested;
        bool death;
        bool fall;
    } cases[] = {
        {"", false, true, "Next", false, false},
        {"", true, false, "", false, false},
        {R"(, "Ignore Radiant": 0)", true, true, "Next", false, false},
        {R"(, "Loading Screen": 1)", false, true, "Loading", false, false},
        {R"(, "Loading Screen": 1, "Kill Ysel": 1)", false, true, "Loading", false, false},
        {R"(, "Kill Ysel": 1)", false, true, "", true, false},
        {R"(, "Kill Ysel": 1, "Falling Death": 1)", false, true, "", true, true},
        // The stored trigger identity is not consulted: only the player triggers.
        {R"(, "TriggerID: ObjectType": 2)", false, true, "Next", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flags);
        GameplayData::Reset();
        // The event queue is static; a sound left from the case before would spoil the count
        // below.
        AudioHandler::playEvents = {};
        auto script = script_record::Load<ChangeSceneByCollision>(
            project,
            std::string(R"({"Script Type": "ChangeSceneByCollision", "Next Scene": "Next")") + c.flags + "}");
        ASSERT_NE(script, nullptr);
        GameObject* exit = MakeObject("Exit");
        // The first frame may switch scenes inside TakeRequest. Exit, player and plant have to
        // survive that, because frames 1 and 2 touch them again.
        exit->DontDestroyOnLoad();
        GameObject* player = MakePlayer();
        player->DontDestroyOnLoad();
        GameObject* lantern = MakeObject("Lantern Plant", LanternPlant);
        lantern->DontDestroyOnLoad();
        script->SetGameObject(exit);
        // The player makes six contacts over the three frames, two in each, so acting once is
        // tested both within a frame and across frames.
        for (int frame = 0; frame < 3; ++frame) {
            // Two contacts of the player (body and feet) and one of a plant in every frame.
            Touch(exit, lantern);
            Touch(exit, player, Vector3(0.1f, 0.0f, 0.0f), false, c.playerSensor);
            Touch(exit, player, Vector3(0.0f, 0.1f, 0.0f), false, c.playerSensor);
            script->OnUpdate(kStep);
            EXPECT_EQ(TakeRequest(), frame == 0 ? c.requested : "") << "frame " << frame;
            NextFrame();
        }
        EXPECT_EQ(script->Triggered(), c.acts);
        EXPECT_EQ(AudioHandler::playEvents.size(), c.death ? 1u : 0u) << "one eating sound for the one death";
        EXPECT_EQ(GameplayData::YselDeath(), c.death);
        EXPECT_EQ(GameplayData::YselFallingDeath(), c.fall);
        // The condition groups as (death or Loading) before the choice. A death stores the next
        // scene without asking for it, while a direct request to Next leaves the stored name
        // empty.
        EXPECT_EQ(GameplayData::LoadingScene(),
                  c.death || std::string(c.requested) == "Loading" ? "Next" : "");
        EXPECT_EQ(Scene::BufferedObjects().size(), 0u) << "at most one load object, switched in already";
        script->SetGameObject(nullptr);
    }
}

TEST_F(SceneChangeScriptsTest, CollisionRecordKeysAndDefaults) {
    auto loaded =
        script_record::Load<ChangeSceneByCollision>(project, R"({"Script Type": "ChangeSceneByCollision"})");
    ASSERT_NE(loaded, nullptr);
    const Json::Value defaults = script_record::Save(project, *loaded);
    EXPECT_EQ(defaults["TriggerID: ObjectType"].asInt(), -1);
    EXPECT_EQ(defaults["TriggerID: SubType"].asInt(), -1);
    EXPECT_EQ(defaults["Next Scene"].asString(), "");
    EXPECT_EQ(defaults["Ignore Radiant"].asInt(), 1) << "missing reads true";
    for (const char* key : {"Loading Screen", "Kill Ysel", "Falling Death"}) {
        EXPECT_EQ(defaults[key].asInt(), 0) << key << ": missing reads false";
    }
    auto full = script_record::Load<ChangeSceneByCollision>(
        project,
        R"({"Script Type": "ChangeSceneByCollision", "TriggerID: ObjectType": 2, "TriggerID: SubType": 7,
                     "Next Scene": "Grove", "Ignore Radiant": 0, "Loading Screen": 1, "Kill Ysel": 5,
                     "Falling Death": 1})");
    // Flags are read as booleans, so the 5 of Kill Ysel comes back as 1; the trigger numbers are
    // kept as they were.
    const Json::Value saved = script_record::Save(project, *full);
    EXPECT_EQ(saved["TriggerID: ObjectType"].asInt(), 2);
    EXPECT_EQ(saved["TriggerID: SubType"].asInt(), 7);
    EXPECT_EQ(saved["Next Scene"].asString(), "Grove");
    EXPECT_EQ(saved["Ignore Radiant"].asInt(), 0);
    EXPECT_EQ(saved["Loading Screen"].asInt(), 1);
    EXPECT_EQ(saved["Kill Ysel"].asInt(), 1);
    EXPECT_EQ(saved["Falling Death"].asInt(), 1);
    // Both start with values other than the expected ones, so a call that wrote nothing would fail
    // the checks.
    ObjectType type = NoType;
    int subType = 0;
    ChangeSceneByCollision().GetTriggerID(&type, &subType);
    EXPECT_EQ(type, Player);
    EXPECT_EQ(subType, -1);
    // Type 2 is reported as not the player, yet the contact test shows that such a script still
    // acts on the player: the stored identity is kept and saved but does not decide.
    EXPECT_FALSE(full->isTriggeredByPlayer());
}

// One action per key combination; every use starts the cooldown, which silences all of them.
TEST_F(SceneChangeScriptsTest, CheatKeysCycleTheLevelsAndRestartWithACooldown) {
    const struct {
        const char* current;
        std::vector<int> keys; // held, the last one pressed in this frame
        float dtBefore;        // time run before the press (the cooldown is over after 3 s)
        const char* requested;
    } cases[] = {
        {"firstscene", {GLFW_KEY_F4}, 0.0f, "secondscene"},
        {"thirdscene", {GLFW_KEY_F4}, 0.0f, "firstscene"},
        {"firstscene", {GLFW_KEY_S, GLFW_KEY_F4}, 0.0f, "thirdscene"},
        {"secondscene", {GLFW_KEY_S, GLFW_KEY_F4}, 0.0f, "firstscene"},
        {"secondscene", {GLFW_KEY_W, GLFW_KEY_F4}, 0.0f, "secondscene"},
        {"Grove", {GLFW_KEY_F4}, 0.0f, ""},
        {"Grove", {GLFW_KEY_W, GLFW_KEY_F4}, 0.0f, "Grove"},
        // F1 to F3 are the lantern charges, F5 the player's: the cheat handler leaves them alone.
        {"firstscene", {GLFW_KEY_F1}, 0.0f, ""},
        {"firstscene", {GLFW_KEY_F2}, 0.0f, ""},
        {"firstscene", {GLFW_KEY_F5}, 0.0f, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.current) + " key " + std::to_string(c.keys.back()));
        SceneManager::LoadSceneByName(c.current);
        ASSERT_EQ(TakeRequest(), c.current);
        // A new script for each case starts without a cooldown, so the cases do not silence one
        // another.
        CheatsHandlerScript script;
        // Keys go down one sample at a time: S or W is already held when F4, the last in the list,
        // is newly pressed in the sample the update sees.
        for (int key : c.keys) {
            Key(key, true);
        }
        script.OnUpdate(kStep);
        EXPECT_EQ(TakeRequest(), c.requested);
        // F4 in Grove asks for nothing but still counts as a use and starts the cooldown.
        const bool used = std::string(c.requested) != "" || c.keys.back() == GLFW_KEY_F4;
        // The value is exactly 3 after an update of 1/60 s, so the update that starts the cooldown
        // does not also run it down.
        EXPECT_DOUBLE_EQ(script.Cooldown(), used ? 3.0 : 0.0);
        // Keys left down would be held, not newly pressed, in the next case.
        for (int key : c.keys) {
            Key(key, false);
        }
    }
}

TEST_F(SceneChangeScriptsTest, CheatCooldownIgnoresEveryKeyForThreeSeconds) {
    SceneManager::LoadSceneByName("firstscene");
    ASSERT_EQ(TakeRequest(), "firstscene");
    CheatsHandlerScript script;
    Key(GLFW_KEY_F4, true);
    script.OnUpdate(kStep);
    EXPECT_EQ(TakeRequest(), "secondscene");
    Key(GLFW_KEY_F4, false);
    // Presses inside the cooldown: nothing; the first press after it acts.
    for (double elapsed = 0.0; elapsed < 3.0; elapsed += 0.5) {
        Key(GLFW_KEY_F4, true);
        // Six updates of 0.5 s use up the 3 s exactly. The sixth begins with 0.5 s left and is
        // still ignored, although it brings the cooldown to its end; only the following update
        // acts.
        script.OnUpdate(0.5f);
        Key(GLFW_KEY_F4, false);
        EXPECT_EQ(TakeRequest(), "") << elapsed;
    }
    Key(GLFW_KEY_F4, true);
    script.OnUpdate(kStep);
    // The level after secondscene, so none of the six silenced presses moved the cycle on.
    EXPECT_EQ(TakeRequest(), "thirdscene");
}

// The loading character turns to the next colour (light and skin) every 0.7 s, green first; a copy starts
// over.
TEST_F(SceneChangeScriptsTest, TheLoadingCharacterJogsAndTurnsThroughTheColours) {
    GameObject* ysel = MakeObject("Loading Ysel");
    auto* light = new LightingComp();
    ysel->AddComponent(light, false);
    YselLoading script;
    script.SetGameObject(ysel);
    // The first update turns to green at once. Two steps of 0.35 s then fill the 0.7 s, but the
    // colour stays until the update after that, which turns to blue: the step that completes the
    // interval still shows the old colour. The 0.8 s step likewise leaves red standing, and the
    // next one brings green. The rows run 1, 2, 0 and round again.
    const struct {
        float dt;
        int row;
        float red, green, blue;
    } frames[] = {{0.1f, 1, 0, 1, 0}, {0.35f, 1, 0, 1, 0}, {0.35f, 1, 0, 1, 0}, {0.1f, 2, 0, 0, 1},
                  {0.7f, 2, 0, 0, 1}, {0.1f, 0, 1, 0, 0},  {0.8f, 0, 1, 0, 0},  {0.1f, 1, 0, 1, 0}};
    for (const auto& frame : frames) {
        script.OnUpdate(frame.dt);
        EXPECT_EQ(script.ColourIndex(), frame.row);
        // Starting at -1 makes a channel that GetColor left unwritten differ from every expected 0
        // or 1.
        float r = -1.0f, g = -1.0f, b = -1.0f;
        light->GetColor(r, g, b);
        EXPECT_EQ(Vector3(r, g, b), Vector3(frame.red, frame.green, frame.blue)) << "row " << frame.row;
    }
    // The caller owns the clone, and it needs an owner object of its own before it can be updated.
    std::unique_ptr<Component> copy(script.Clone());
    copy->SetGameObject(ysel);
    static_cast<YselLoading&>(*copy).OnUpdate(0.1f);
    EXPECT_EQ(static_cast<YselLoading&>(*copy).ColourIndex(), 1) << "a copy starts over from green";
    // Both scripts were only pointed at the object, so both let go of it before they are
    // destroyed.
    copy->SetGameObject(nullptr);
    script.SetGameObject(nullptr);
}

} // namespace
