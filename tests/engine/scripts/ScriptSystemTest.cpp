// The script framework without a window: controllers, their records, the system's join and leave rules
// and the scrubber's part in freeing them.
#include "engine/scripts/ScriptSystem.h"

#include "engine/scripts/ScriptController.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/ScriptTesting.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using script_testing::Journal;
using script_testing::LiveScripts;
using script_testing::RecordingScript;
using Names = std::vector<std::string>;

class ScriptSystemTest : public ::testing::Test {
protected:
    // LiveScripts is one counter for the whole test program, so its starting value is kept and
    // TearDown compares with that instead of with zero.
    void SetUp() override {
        script_testing::ResetWorld();
        system.Initialize();
        liveAtStart = LiveScripts();
    }
    // The order matters: FreeWorld destroys the objects and runs the scrubber, the system then
    // takes in those removals while it is still initialized, and the count means something only
    // after both have freed their share.
    void TearDown() override {
        script_testing::FreeWorld();
        system.ProcessComponentChanges();
        system.Shutdown();
        EXPECT_EQ(LiveScripts(), liveAtStart) << "every script is freed exactly once";
        script_testing::ResetWorld();
    }

    // An object with a controller holding scripts of the given names, registered with the system.
    ScriptController* AddController(const char* objectName, const Names& scripts) {
        // Nothing here deletes the object: it lives until the test destroys it or FreeWorld does
        // so in TearDown.
        auto* object = new GameObject(objectName, nullptr, false);
        auto* controller = new ScriptController();
        object->AddComponent(controller, false);
        for (const std::string& name : scripts) {
            controller->AddScript(new RecordingScript(name));
        }
        return controller;
    }

    // One frame as the engine runs it: the script pass, then the end-of-frame scrubber.
    Names Frame() {
        // Emptied first and returned as a copy, so a result holds just the names of its own frame
        // and is not changed by the next call.
        Journal().clear();
        system.OnUpdate(1.0f / 60.0f);
        Engine::GetScrubber().OnUpdate();
        return Journal();
    }

    std::filesystem::path Scratch(const std::string& name) const { return scratch.Path() / name; }

    testsupport::ScratchFolder scratch;

    ScriptSystem system;
    int liveAtStart = 0;
};

TEST_F(ScriptSystemTest, ControllersJoinAtTheNextPassAndOnlyActiveOnesAreUpdated) {
    AddController("a", {"a1", "a2"});
    ScriptController* empty = AddController("empty", {});
    EXPECT_FALSE(empty->active) << "a controller without scripts stays inactive";
    EXPECT_EQ(Frame(), Names{}) << "registered this frame: joins at the end of the pass";
    EXPECT_EQ(Frame(), (Names{"a1", "a2"}));
    // Added between two frames, b1 misses the next pass and runs from the one after, since joining
    // happens at the end of a pass.
    AddController("b", {"b1"});
    EXPECT_EQ(Frame(), (Names{"a1", "a2"}));
    EXPECT_EQ(Frame(), (Names{"a1", "a2", "b1"}));
    // An ASSERT, because the next line indexes into the list.
    ASSERT_EQ(system.Controllers().size(), 3u);
    EXPECT_EQ(system.Controllers()[1], empty) << "the empty controller is listed but never updated";
}

TEST_F(ScriptSystemTest, AScriptAppendedDuringThePassRunsInTheSamePass) {
    ScriptController* controller = AddController("grower", {});
    // The script grows the list its own controller is walking through, so that walk has to survive
    // an append. The list goes from one script to two in the first frame and from two to three in
    // the second.
    controller->AddScript(new RecordingScript(
        "first", [controller] { controller->AddScript(new RecordingScript("appended")); }));
    // Lets the controller join now; otherwise the first Frame would be spent on joining and record
    // nothing.
    system.ProcessComponentChanges();
    EXPECT_EQ(Frame(), (Names{"first", "appended"}));
    EXPECT_EQ(Frame(), (Names{"first", "appended", "appended"}))
        << "each pass of the first script appends one more, which runs at once";
}

TEST_F(ScriptSystemTest, ADestroyedObjectsScriptsFinishTheFrameThenNeverRunAgain) {
    // The killer comes first in the list and destroys the victim, which comes later in the same pass.
    ScriptController* victim = nullptr;
    ScriptController* killer = AddController("killer", {});
    victim = AddController("victim", {"victim"});
    // victim is captured by reference so that the action can clear it after the first Destroy.
    // Later passes then skip the block instead of reaching for a controller that has been freed.
    killer->AddScript(new RecordingScript("killer", [&victim] {
        if (victim != nullptr) {
            GameObject::Destroy(victim->gameObject);
            victim = nullptr;
        }
    }));
    system.ProcessComponentChanges();
    EXPECT_EQ(Frame(), (Names{"killer", "victim"})) << "destroyed during the pass: still runs in it";
    EXPECT_EQ(Frame(), Names{"killer"});
    EXPECT_EQ(Frame(), Names{"killer"});
    EXPECT_EQ(system.Controllers().size(), 1u) << "the victim's controller was freed by the system";
}

TEST_F(ScriptSystemTest, RemovalIsProcessedAfterAdditionSoAShortLivedControllerIsFreedAtOnce) {
    ScriptController* controller = AddController("brief", {"brief"});
    GameObject::Destroy(controller->gameObject);
    Engine::GetScrubber().OnUpdate();
    EXPECT_EQ(LiveScripts(), liveAtStart) << "the scrubber frees the scripts at once";
    // Addition and removal are both still pending here. Handled the other way round, the removal
    // would find nothing to take out and the addition would then list a controller whose object is
    // gone.
    system.ProcessComponentChanges();
    EXPECT_TRUE(system.Controllers().empty());
    EXPECT_EQ(Frame(), Names{});
}

TEST_F(ScriptSystemTest, AControllerThatNeverReachedTheSystemIsFreedByTheScrubber) {
    // With the system shut down, the new controller is not taken up by it, which leaves freeing to
    // the scrubber.
    system.Shutdown();
    ScriptController* controller = AddController("unregistered", {"lonely"});
    GameObject::Destroy(controller->gameObject);
    Engine::GetScrubber().OnUpdate();
    EXPECT_EQ(LiveScripts(), liveAtStart);
    // TearDown processes changes and shuts the system down, so it is started again first.
    system.Initialize();
}

TEST_F(ScriptSystemTest, RecordLoadsScriptsInFileOrderOnlyWithABuilderInstalled) {
    const std::filesystem::path record = Scratch("controller.json");
    // The temporary stream closes at the end of the statement, so the record is complete on disk
    // before a reader opens it. The builder returns null for "Unknown", which leaves three of the
    // four entries.
    std::ofstream(record) << R"({"Scripts": [
        {"Script Type": "Recording", "Name": "one"},
        {"Script Type": "Unknown", "Name": "skipped"},
        {"Script Type": "Recording", "Name": "two"},
        {"Script Type": "Recording", "Name": "three"}]})";
    script_testing::TestScriptBuilder builder;
    struct Case {
        const char* name;
        ComponentBuilder* builder;
        Names expected;
    };
    for (const Case& c :
         {Case{"builder installed", &builder, {"one", "two", "three"}}, Case{"no builder", nullptr, {}}}) {
        SCOPED_TRACE(c.name);
        SetScriptBuilder(c.builder);
        auto* object = new GameObject("holder", nullptr, false);
        auto* controller = new ScriptController();
        object->AddComponent(controller, false);
        Deserializer reader(record.string());
        controller->Load(reader);
        Names loaded;
        for (Script* script : controller->Scripts()) {
            // The cast holds because TestScriptBuilder creates nothing but RecordingScript
            // objects.
            loaded.push_back(static_cast<RecordingScript*>(script)->name);
            EXPECT_EQ(script->gameObject, object) << "a script's owner is its controller's object";
            EXPECT_EQ(script->Type(), Script::GetType());
        }
        EXPECT_EQ(loaded, c.expected);
        EXPECT_EQ(controller->active, !c.expected.empty());
        // The builder is a local of this test, so it is uninstalled before it goes out of scope.
        SetScriptBuilder(nullptr);
    }
}

TEST_F(ScriptSystemTest, SavedControllerLoadsBackWithTheSameScripts) {
    ScriptController* original = AddController("saved", {"left", "right"});
    const std::filesystem::path file = Scratch("saved.json");
    {
        Serializer writer(file.string());
        original->Save(writer);
        writer.Finalize();
    }
    script_testing::TestScriptBuilder builder;
    SetScriptBuilder(&builder);
    ScriptController* loaded = AddController("loaded", {});
    Deserializer reader(file.string());
    loaded->Load(reader);
    // Uninstalled ahead of the ASSERT, which on failure would leave the test with the local
    // builder still installed.
    SetScriptBuilder(nullptr);
    ASSERT_EQ(loaded->Scripts().size(), 2u);
    EXPECT_EQ(static_cast<RecordingScript*>(loaded->Scripts()[0])->name, "left");
    EXPECT_EQ(static_cast<RecordingScript*>(loaded->Scripts()[1])->name, "right");
}

TEST_F(ScriptSystemTest, ACopyHoldsClonesOfTheScriptsInOrder) {
    ScriptController* original = AddController("original", {"x", "y"});
    Component* copy = original->Clone();
    auto* controller = static_cast<ScriptController*>(copy);
    ASSERT_EQ(controller->Scripts().size(), 2u);
    // RecordingScript's copy constructor appends an apostrophe, so x' shows that the script was
    // copied through it and not shared.
    EXPECT_EQ(static_cast<RecordingScript*>(controller->Scripts()[0])->name, "x'");
    EXPECT_EQ(static_cast<RecordingScript*>(controller->Scripts()[1])->name, "y'");
    EXPECT_NE(controller->Scripts()[0], original->Scripts()[0]);
    EXPECT_TRUE(controller->active);
    // The copy was never added to an object, so the test deletes it. Its two scripts must go with
    // it, or the count in TearDown would be too high.
    delete copy;
}

TEST_F(ScriptSystemTest, TheFactoryBuildsAControllerByItsRecordName) {
    Deserializer none("");
    Component* built = ComponentBuilder::Instance().BuildComponent("class ScriptController", none);
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(built->Type(), ScriptController::GetType());
    delete built;
}

} // namespace
