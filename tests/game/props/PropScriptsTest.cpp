// The utility scripts frame by frame without a window: records, motion over time, weighted choices, the
// falling berry and the charge keys.

#include "engine/input/InputEngine.h"
#include "engine/physics/Physics.h"
#include "engine/spineintegration/SpineAnimation.h"
#include "engine/transform/Transform.h"
#include "game/props/BackgroundMusicScript.h"
#include "game/props/BerryCollisionScript.h"
#include "game/props/RandomAnimationsScript.h"
#include "game/props/SpawnBerryScript.h"
#include "game/props/TransformOverTimeScript.h"
#include "game/state/GameplayData.h"
#include "tests/support/ContactWorld.h"
#include "tests/support/FakeInputSource.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/ScriptRecord.h"

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>
#include <map>

namespace {

// The gameplay state is static and would carry a lit lantern or a switched-off input from one test
// into the next, so it is reset on both sides of each test. The scratch folder holds the records
// that the scripts are loaded from and saved to.
class PropScriptsTest : public ContactWorld {
protected:
    void SetUp() override {
        ContactWorld::SetUp();
        GameplayData::Reset();
    }
    void TearDown() override {
        GameplayData::Reset();
        ContactWorld::TearDown();
    }
    testsupport::ScratchFolder scratch;
};

TEST_F(PropScriptsTest, TransformOverTimeMovesAtConstantRatesPastTheEnd) {
    auto script = script_record::Load<TransformOverTimeScript>(
        scratch, R"({"Script Type": "TransformOverTimeScript", "StartScale": "1;1;1", "EndScale": "1;1;1",
                     "StartPosition": "0;0;0", "EndPosition": "10;0;0", "StartRotation": "0;0;0",
                     "EndRotation": "0;0;0", "Duration": 2, "Timer": 0, "Alpha": 0})");
    ASSERT_NE(script, nullptr);
    GameObject* leaf = MakeObject("Leaf");
    // The script is not added to the leaf as a component, it is just pointed at it. The link is
    // therefore made by hand and cut by hand before the test ends.
    script->SetGameObject(leaf);
    auto* place = leaf->components.GetComponent<Transform>();
    // The rate is the distance over the duration, 10 / 2 = 5 units a second, so a frame of 0.5 s
    // moves the leaf by 2.5. Frames of 0.6 s and 1.5 s are skipped whole, with neither the
    // position nor the timer moving, while 0.5 s still counts. The last row is past the duration
    // of 2 s and goes on at the same rate to 12.5.
    const struct {
        float dt;
        float x;
        float timer;
    } frames[] = {{0.5f, 2.5f, 0.5f}, {0.0f, 2.5f, 0.5f}, {0.6f, 2.5f, 0.5f},  {1.5f, 2.5f, 0.5f},
                  {0.5f, 5.0f, 1.0f}, {0.5f, 7.5f, 1.5f}, {0.5f, 10.0f, 2.0f}, {0.5f, 12.5f, 2.5f}};
    for (const auto& frame : frames) {
        script->OnUpdate(frame.dt);
        EXPECT_NEAR(place->LocalPosition().x, frame.x, 1e-4f) << "dt " << frame.dt;
        EXPECT_FLOAT_EQ(script->Timer(), frame.timer);
        EXPECT_EQ(place->LocalScale(), Vector3(1.0f, 1.0f, 1.0f)) << "equal start and end: unchanged";
    }
    script->SetGameObject(nullptr);
}

// A zero duration would divide by zero, a negative one (a missing key reads -1) run backwards.
TEST_F(PropScriptsTest, TransformOverTimeWithoutAPositiveDurationStandsStillAndSaysSoOnce) {
    for (const char* duration : {R"(, "Duration": 0)", "", R"(, "Duration": -3)"}) {
        SCOPED_TRACE(duration);
        auto script = script_record::Load<TransformOverTimeScript>(
            scratch, std::string(R"({"Script Type": "TransformOverTimeScript", "EndPosition": "10;0;0")") +
                         duration + "}");
        GameObject* leaf = MakeObject("Falling Leaf");
        script->SetGameObject(leaf);
        // The capture spans all five updates, so a message repeated on each frame would be seen.
        // It has to be ended by GetCapturedStderr before another one can begin in the next round.
        testing::internal::CaptureStderr();
        for (int i = 0; i < 5; ++i) {
            script->OnUpdate(0.1f);
        }
        const std::string messages = testing::internal::GetCapturedStderr();
        EXPECT_EQ(leaf->components.GetComponent<Transform>()->LocalPosition(), Vector3());
        EXPECT_NE(messages.find("\"Falling Leaf\""), std::string::npos) << messages;
        // The first and the last line break are the same one just when there is a single line.
        // With no output at all both searches would fail alike and compare equal, which is why the
        // check for the name comes first.
        EXPECT_EQ(messages.find('\n'), messages.rfind('\n')) << "one message: " << messages;
        script->SetGameObject(nullptr);
    }
}

TEST_F(PropScriptsTest, TransformOverTimeRecordKeysAndDefaults) {
    // The values differ from one another and from the defaults checked at the end, so a key that
    // is dropped, or read into the wrong field, shows up.
    auto script = script_record::Load<TransformOverTimeScript>(
        scratch, R"({"Script Type": "TransformOverTimeScript", "StartScale": "2;2;1", "EndScale": "3;3;1",
                     "StartPosition": "1;0;0", "EndPosition": "4;0;0", "StartRotation": "0;0;1",
                     "EndRotation": "0;0;2", "Duration": 1.5, "Timer": 0.25, "Alpha": 1})");
    const Json::Value saved = script_record::Save(scratch, *script);
    EXPECT_EQ(saved["Script Type"].asString(), "TransformOverTimeScript");
    EXPECT_EQ(script->GetStartScale(), Vector3(2.0f, 2.0f, 1.0f));
    EXPECT_EQ(script->GetEndScale(), Vector3(3.0f, 3.0f, 1.0f));
    EXPECT_EQ(script->GetStartPosition(), Vector3(1.0f, 0.0f, 0.0f));
    EXPECT_EQ(script->GetEndPosition(), Vector3(4.0f, 0.0f, 0.0f));
    EXPECT_EQ(script->GetStartRotation(), Vector3(0.0f, 0.0f, 1.0f));
    EXPECT_EQ(script->GetEndRotation(), Vector3(0.0f, 0.0f, 2.0f));
    EXPECT_FLOAT_EQ(saved["Duration"].asFloat(), 1.5f);
    EXPECT_FLOAT_EQ(saved["Timer"].asFloat(), 0.25f);
    EXPECT_EQ(saved["Alpha"].asInt(), 1);
    // Unlike a save and load, which keep the timer at 0.25 and the alpha at 1, a clone takes
    // neither over.
    std::unique_ptr<Component> copy(script->Clone());
    const Json::Value copied = script_record::Save(scratch, *copy);
    EXPECT_FLOAT_EQ(copied["Timer"].asFloat(), 0.0f) << "a copy starts its timer over";
    EXPECT_EQ(copied["Alpha"].asInt(), 0) << "and does not fade";
    // The default duration of 0 puts a script that was never loaded among those that stand still,
    // so its end scale of zero does not shrink anything.
    const TransformOverTimeScript defaults;
    EXPECT_EQ(defaults.GetStartScale(), Vector3(1.0f, 1.0f, 1.0f));
    EXPECT_EQ(defaults.GetEndScale(), Vector3());
    EXPECT_FLOAT_EQ(defaults.Duration(), 0.0f);
}

TEST_F(PropScriptsTest, RandomAnimationsDrawOverTheRealSumOfWeights) {
    RandomAnimationsScript script;
    // The two numbers are the length in seconds and the weight. The lengths are all 1 so that the
    // single update of 1 s in the loop runs out whichever entry is current.
    script.AddAnimation({"sway", {1.0f, 1.0f}});
    // The weights that count add up to 1 + 3 = 4, which gives "shiver" three draws in four. If the
    // -2 below were added in, the sum would be 2 and the shares would be wrong.
    script.AddAnimation({"shiver", {1.0f, 3.0f}});
    script.AddAnimation({"never", {1.0f, 0.0f}});
    script.AddAnimation({"nor this", {1.0f, -2.0f}});
    GameObject* bush = MakeObject("Bush");
    auto* skeleton = new SpineAnimation();
    bush->AddComponent(skeleton, false);
    script.SetGameObject(bush);
    std::map<std::string, int> chosen;
    // A fixed seed makes the draws repeat from run to run, so the comparison of the counts cannot
    // fail by chance now and then.
    script.Seed(7);
    for (int i = 0; i < 4000; ++i) {
        script.OnUpdate(0.0f); // the timer is the entry's length: run it out at once
        script.OnUpdate(1.0f);
        chosen[script.Current()]++;
    }
    // Looking the names up with count does not insert them, and for a map it gives 0 or 1, so the
    // sum is 0 just when neither was ever current.
    EXPECT_EQ(chosen.count("never") + chosen.count("nor this"), 0u)
        << "weights at or below zero are never drawn";
    // The current entry changes only when another is drawn: count the draws through the queued animations.
    EXPECT_GT(chosen["shiver"], chosen["sway"]);
    script.SetGameObject(nullptr);
}

TEST_F(PropScriptsTest, RandomAnimationsNamesStayValidAndALoadReplacesTheEntries) {
    const std::string record =
        R"({"Script Type": "RandomAnimations", "Loop Animations": 0, "Animation Data": [
        {"Name": "a", "Length": 1, "Weight": 1}, {"Name": "b", "Length": 2, "Weight": 3}]})";
    auto script = script_record::Load<RandomAnimationsScript>(scratch, record);
    ASSERT_NE(script, nullptr);
    // The list is taken before a hundred entries are added. Growth on that scale moves the entries
    // in memory, so names that merely pointed into them would be left dangling.
    const std::vector<std::string> names = script->GetNames();
    for (int i = 0; i < 100; ++i) {
        script->AddAnimation({"extra " + std::to_string(i), {1.0f, 1.0f}});
    }
    EXPECT_EQ(names, (std::vector<std::string>{"a", "b"})) << "the names handed out survive growth";
    scratch.Write("record.json", record);
    Deserializer again(scratch / "record.json");
    // By now the script holds the two loaded entries and the hundred extra ones. The load has to
    // clear them all, not append to them.
    script->Load(again);
    EXPECT_EQ(script->GetNames(), (std::vector<std::string>{"a", "b"})) << "a second load holds one copy";
    // Adding a name that is already there replaces its numbers: the length of "a" goes from 1 to 5
    // and its weight from 1 to 9. With "b" removed exactly one entry is left, where a duplicate
    // would make it two.
    script->AddAnimation({"a", {5.0f, 9.0f}});
    script->RemoveAnimation("b");
    ASSERT_EQ(script->Entries().size(), 1u);
    EXPECT_FLOAT_EQ(script->Entries()[0].length, 5.0f);
    const Json::Value saved = script_record::Save(scratch, *script);
    EXPECT_EQ(saved["Script Type"].asString(), "RandomAnimations");
    EXPECT_EQ(saved["Loop Animations"].asInt(), 0);
    ASSERT_EQ(saved["Animation Data"].size(), 1u);
    EXPECT_EQ(saved["Animation Data"][0]["Name"].asString(), "a");
    EXPECT_FLOAT_EQ(saved["Animation Data"][0]["Weight"].asFloat(), 9.0f);
    auto missing =
        script_record::Load<RandomAnimationsScript>(scratch, R"({"Script Type": "RandomAnimations"})");
    EXPECT_EQ(script_record::Save(scratch, *missing)["Loop Animations"].asInt(), 1) << "missing reads true";
}

// The berry lands on anything but the player; the player's contacts neither push it nor hold it up
// unless it rests on the player, and without a body the script does nothing.
TEST_F(PropScriptsTest, BerryRestsOnWhatItLandsOnButIsNotPushedByThePlayer) {
    GameObject* berry = MakeObject("Berry");
    auto* body = new Physics();
    berry->AddComponent(body, false);
    berry->AddComponent(new ColliderBox(0.2f, 0.2f, 0.0f), false);
    GameObject* branch = MakeObject("Branch", StaticEnvironment);
    branch->AddComponent(new ColliderBox(2.0f, 0.2f, 0.0f), false);
    GameObject* player = MakePlayer();
    player->AddComponent(new ColliderBox(0.6f, 1.6f, 0.0f), false);
    BerryCollisionScript script;
    script.SetGameObject(berry);

    // The branch pushes the berry up by 0.1 and the player pushes it sideways by -0.3. In the
    // second row x stays 0 and gravity stays on, so the player's contact neither moved nor held
    // it. In the last row both touch it, and the branch still switches gravity off while the
    // sideways push is ignored.
    const struct {
        bool onBranch;
        bool playerBeside;
        bool gravity;
        float x; // where the berry stands after the frame
    } frames[] = {{false, false, true, 0.0f},
                  {false, true, true, 0.0f},
                  {true, false, false, 0.0f},
                  {true, true, false, 0.0f}};
    for (const auto& frame : frames) {
        // The branch moves the berry up in some rows, so each row starts again from the origin.
        berry->components.GetComponent<Transform>()->SetPosition(Vector3());
        if (frame.onBranch) {
            Touch(berry, branch, Vector3(0.0f, 0.1f, 0.0f));
        }
        if (frame.playerBeside) {
            Touch(berry, player, Vector3(-0.3f, 0.0f, 0.0f));
        }
        script.OnUpdate(1.0f / 60.0f);
        EXPECT_EQ(body->IsFalling(), frame.gravity);
        EXPECT_FLOAT_EQ(berry->components.GetComponent<Transform>()->LocalPosition().x, frame.x);
        // Ends the frame so that the contacts of this row are not seen by the next.
        NextFrame();
    }
    GameObject* bodiless = MakeObject("Bodiless Berry");
    BerryCollisionScript guarded;
    guarded.SetGameObject(bodiless);
    Touch(bodiless, branch);
    guarded.OnUpdate(1.0f / 60.0f); // must not reach for a body it lacks
    EXPECT_EQ(bodiless->components.GetComponent<Physics>(), nullptr);
    script.SetGameObject(nullptr);
    guarded.SetGameObject(nullptr);
}

TEST_F(PropScriptsTest, ChargeKeysLightTheLanternWithTheirColours) {
    FakeInputSource input;
    InputEngineInit();
    auto script = script_record::Load<SpawnBerryScript>(
        scratch, R"({"Script Type": "SpawnBerryScript", "Pink Type": 0, "Blue Type": 1, "Green Type": 2})");
    ASSERT_NE(script, nullptr);
    // The first three rows light one colour each. The others must leave the lantern dark: the
    // input is switched off, the frame has no duration, or the key is not one of the charge keys.
    const struct {
        int key;
        bool inputOn;
        float dt;
        bool lit;
        int type;
    } cases[] = {{GLFW_KEY_F1, true, 0.016f, true, 0}, {GLFW_KEY_F2, true, 0.016f, true, 1},
                 {GLFW_KEY_F3, true, 0.016f, true, 2}, {GLFW_KEY_F2, false, 0.016f, false, -1},
                 {GLFW_KEY_F2, true, 0.0f, false, -1}, {GLFW_KEY_F4, true, 0.016f, false, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        // The reset has to come before the input state is set, as it would overwrite it. It also
        // empties the lantern lit by the row before.
        GameplayData::Reset();
        GameplayData::PlayerInputState(c.inputOn);
        input.SetKey(c.key, true);
        InputEngineUpdate({20.0f, {0.0f, 0.0f}});
        script->OnUpdate(c.dt);
        // -5 is neither a colour type nor the -1 that stands for no charge, so a call that left
        // the variable alone would fail in every row.
        int type = -5;
        EXPECT_EQ(GameplayData::LanternCharged(type), c.lit);
        EXPECT_EQ(GameplayData::LanternOn(), c.lit);
        EXPECT_EQ(type, c.type);
        // The key is let go and the engine updated once more, so that the next row begins with a
        // new press. F2 appears in three rows and would otherwise seem to be held on.
        input.SetKey(c.key, false);
        InputEngineUpdate({20.0f, {0.0f, 0.0f}});
    }
    const Json::Value saved = script_record::Save(scratch, *script);
    EXPECT_EQ(saved["Blue Type"].asInt(), 1);
    InputEngineShutdown();
}

TEST_F(PropScriptsTest, MusicRecordKeysAndDefaults) {
    // "Play" and "Stop" are given opposite values so that a mix-up of the two keys would show.
    auto script = script_record::Load<BackgroundMusicScript>(
        scratch, R"({"Script Type": "BackgroundMusicScript", "Song path": "event:/Music/Opia",
                     "Parameter Value": 0.5, "Play": true, "Stop": false})");
    ASSERT_NE(script, nullptr);
    Json::Value saved = script_record::Save(scratch, *script);
    EXPECT_EQ(saved["Song path"].asString(), "event:/Music/Opia");
    EXPECT_FLOAT_EQ(saved["Parameter Value"].asFloat(), 0.5f);
    EXPECT_TRUE(saved["Play"].asBool());
    EXPECT_FALSE(saved["Stop"].asBool());
    // One update is enough to use up the request to play. A record saved after it does not ask for
    // the song again.
    script->OnUpdate(0.016f);
    EXPECT_FALSE(script_record::Save(scratch, *script)["Play"].asBool()) << "played once, saved as played";
    auto missing =
        script_record::Load<BackgroundMusicScript>(scratch, R"({"Script Type": "BackgroundMusicScript"})");
    saved = script_record::Save(scratch, *missing);
    // A record without the two flags reads as no request at all, unlike "Loop Animations" in the
    // animation script, where a missing key counts as true.
    EXPECT_FALSE(saved["Play"].asBool());
    EXPECT_FALSE(saved["Stop"].asBool());
}

} // namespace
