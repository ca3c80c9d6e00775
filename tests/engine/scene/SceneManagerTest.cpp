/*
 * Drives scene requests through a windowless engine and checks what each end of frame leaves
 * behind. A request first waits, then one top object per frame is read into a buffered list, and a
 * final step that finds nothing left moves that list to the top level and frees the old scene. The
 * tests watch this through the buffered and top names, the recorder's transform events and the
 * fixture's switch counter. They write their scene files into the scratch project before
 * requesting them, because a name without a file is turned down at the request.
 */
#include "common/log/Log.h"
#include "engine/objects/GameObjectID.h"
#include "tests/engine/scene/SceneFixture.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

using Names = std::vector<std::string>;

class SceneManagerTest : public SceneFixture {
protected:
    // Objects read but not yet switched in. The list is rebuilt from the scene's state on each
    // call, so it can be compared after every frame.
    static Names BufferedNames() { return NamesOf(Scene::BufferedObjects()); }
};

TEST_F(SceneManagerTest, ASceneIsReadOneObjectPerFrameAndSwitchedInAfterTheLast) {
    WriteScene("Meadow", NumberedScene("Meadow ", 2));
    WriteScene("Grove", NumberedScene("Grove ", 3));
    // Two objects take two frames and the third finds nothing left and switches, hence 3. The
    // assertion stops the test here because the table below assumes Meadow is current.
    ASSERT_EQ(SwitchTo("Meadow"), 3);
    recorder.added.clear();

    // Frame F: a script requests the scene; the end of F begins reading it.
    SceneManager::LoadSceneByName("Grove");
    // The request alone reads nothing; the work starts in the next end of frame.
    EXPECT_TRUE(SceneManager::LoadRequested());
    // Expected state after one end of frame. The added and removed names accumulate over the
    // frames, so a row lists everything seen since the request and not just that frame's events.
    struct Frame {
        Names buffered;
        Names top;
        Names added;
        Names removed;
    };
    const Names meadow{"Meadow 1", "Meadow 2"};
    const Names grove{"Grove 1", "Grove 2", "Grove 3"};
    const Frame frames[] = {
        {{"Grove 1"}, meadow, {}, {}},                       // F: PerformLoad, then object 1
        {{"Grove 1", "Grove 2"}, meadow, {}, {}},            // F+1
        {{"Grove 1", "Grove 2", "Grove 3"}, meadow, {}, {}}, // F+2
        {{}, grove, grove, meadow},                          // F+3: nothing left, ready, switched
    };
    for (std::size_t i = 0; i < std::size(frames); ++i) {
        SCOPED_TRACE("frame F+" + std::to_string(i));
        EndOfFrame();
        EXPECT_EQ(BufferedNames(), frames[i].buffered);
        EXPECT_EQ(TopNames(), frames[i].top);
        EXPECT_EQ(recorder.added, frames[i].added) << "components reach their systems only at the switch";
        EXPECT_EQ(recorder.removed, frames[i].removed) << "old objects are freed at the switch";
        // The name changes with the switch and not with the start of reading, so game code that
        // asks during frames F to F+2 still gets Meadow.
        EXPECT_EQ(SceneManager::GetCurrentSceneName(), i < 3 ? "Meadow" : "Grove");
        // Grove 1 is read in frame F but sits in the buffered list, which the search does not
        // cover. It is found from F+3 on.
        EXPECT_EQ(Scene::FindObject("Grove 1") != nullptr, i == 3);
    }
    EXPECT_FALSE(SceneManager::Instance().IsLoading());
    EXPECT_FALSE(SceneManager::Instance().IsSceneReady());
    EXPECT_EQ(SceneManager::GetCurrentScene().GetSceneName(), "Grove");
}

// Calls the manager's steps by hand, in the order request, perform, read, switch, finish, to see
// the flags between them, which a whole end of frame would hide.
TEST_F(SceneManagerTest, TheStateFollowsRequestedReadingReadyAndIdle) {
    WriteScene("Grove", NumberedScene("Grove ", 1));
    SceneManager& manager = SceneManager::Instance();
    SceneManager::LoadSceneByName("Grove");
    EXPECT_TRUE(SceneManager::LoadRequested());
    EXPECT_FALSE(manager.IsLoading());

    manager.ClearLoadImmediately();
    // Starting the load uses up the request: LoadRequested() turns false as IsLoading() turns
    // true.
    manager.PerformLoad();
    EXPECT_FALSE(SceneManager::LoadRequested());
    EXPECT_TRUE(manager.IsLoading());
    // The first call reads Grove 1 but does not notice that it was the last object. The second
    // call finds nothing left and marks the scene ready.
    manager.LoadMore();
    EXPECT_FALSE(manager.IsSceneReady());
    manager.LoadMore();
    EXPECT_TRUE(manager.IsSceneReady());
    manager.SwitchScene();
    manager.FinishSwitch();
    EXPECT_FALSE(manager.IsLoading());
    EXPECT_FALSE(manager.IsSceneReady());
    EXPECT_EQ(TopNames(), Names{"Grove 1"});
}

// The switch takes one frame more than there are top objects, as the end of the list is discovered
// by a read of its own. With 3 objects, frames 1 to 3 read and frame 4 switches; with 0, the
// request frame itself finds nothing and switches.
TEST_F(SceneManagerTest, SwitchFrameDependsOnTheNumberOfTopObjects) {
    struct Case {
        int objects;
        int frames; // end-of-frame steps from the request frame to the switch, the request frame included
    };
    const Case cases[] = {{0, 1}, {1, 2}, {3, 4}, {7, 8}};
    // The cases share one fixture, so each scene replaces the one before it. The size check
    // therefore also shows that no objects of the previous scene remain.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.objects) + " top objects");
        const std::string name = "Scene" + std::to_string(c.objects);
        WriteScene(name, NumberedScene(name + " ", c.objects));
        EXPECT_EQ(SwitchTo(name), c.frames);
        EXPECT_EQ(Scene::TopObjects().size(), static_cast<std::size_t>(c.objects));
        EXPECT_EQ(SceneManager::GetCurrentSceneName(), name);
    }
}

TEST_F(SceneManagerTest, DontDestroyOnLoadObjectsSurviveAndStayBeforeTheNewObjects) {
    WriteScene("Meadow", NumberedScene("Meadow ", 2));
    WriteScene("Grove", NumberedScene("Grove ", 2));
    SwitchTo("Meadow");
    Scene::FindObject("Meadow 2")->DontDestroyOnLoad();
    // Made without a parent and unbuffered, it joins the top list at once, behind Meadow 2.
    // Survivors keep that order, and the new scene's objects are appended after them.
    GameObject* made = new GameObject("Made By Code", nullptr, false);
    made->DontDestroyOnLoad();
    SwitchTo("Grove");
    EXPECT_EQ(TopNames(), (Names{"Meadow 2", "Made By Code", "Grove 1", "Grove 2"}));
    EXPECT_EQ(recorder.removed, Names{"Meadow 1"});
}

TEST_F(SceneManagerTest, RestartReadsTheSceneAgainAndReplacesTheOldInstance) {
    WriteScene("Meadow", NumberedScene("Meadow ", 2));
    SwitchTo("Meadow");
    GameObject* oldFirst = Scene::FindObject("Meadow 1");
    // The file is read anew: the cached scene file was released when the first load completed.
    WriteScene("Meadow", NumberedScene("Meadow ", 3));
    SceneManager::RestartCurrentScene();
    EXPECT_TRUE(SceneManager::LoadRequested());
    int frames = 0;
    // The scene has the same name before and after a restart, so the name cannot show the switch.
    // The first removal does, since the old objects are freed at the switch; the limit of 10 ends
    // the loop if that doesn't happen.
    while (SceneManager::GetCurrentScene().GetSceneName() == "Meadow" && recorder.removed.empty() &&
           frames < 10) {
        EndOfFrame();
        ++frames;
    }
    // Three objects plus the finishing frame. The old two-object text would have given 3, so the
    // count also shows that the rewritten file was read.
    EXPECT_EQ(frames, 4);
    EXPECT_EQ(TopNames(), (Names{"Meadow 1", "Meadow 2", "Meadow 3"}));
    EXPECT_EQ(recorder.removed, (Names{"Meadow 1", "Meadow 2"}));
    (void)oldFirst; // freed at the switch; only its removal is observable
}

TEST_F(SceneManagerTest, ANameWithoutAFileChangesNothingAndIsReportedOnce) {
    WriteScene("Meadow", NumberedScene("Meadow ", 1));
    SwitchTo("Meadow");
    testing::internal::CaptureStderr();
    for (int frame = 0; frame < 3; ++frame) {
        SceneManager::LoadSceneByName("Nowhere");
        EndOfFrame();
    }
    const std::string messages = testing::internal::GetCapturedStderr();
    // A name without a file leaves no request pending, unlike a file that disappears after its
    // request was accepted.
    EXPECT_FALSE(SceneManager::LoadRequested());
    EXPECT_EQ(TopNames(), Names{"Meadow 1"});
    EXPECT_EQ(SceneManager::GetCurrentSceneName(), "Meadow");
    EXPECT_NE(messages.find("Scenes/Nowhere.scene"), std::string::npos) << messages;
    // The first line break being the last character means exactly one line. An empty capture would
    // pass too, because both sides would then be npos, so the check for the path above is needed
    // as well.
    EXPECT_EQ(messages.find('\n'), messages.size() - 1) << "reported once: " << messages;
}

TEST_F(SceneManagerTest, AnInvalidDocumentLeavesTheCurrentSceneRunningAndIsReportedOnce) {
    WriteScene("Meadow", NumberedScene("Meadow ", 1));
    SwitchTo("Meadow");
    // The text breaks off inside the first object, so the file exists and the request is accepted,
    // but the document cannot be parsed.
    WriteScene("Broken", "{\"Top Objects\": [ {\"class GameObjectID\": ");
    testing::internal::CaptureStderr();
    for (int frame = 0; frame < 4; ++frame) {
        // A script that repeats its request every frame.
        SceneManager::LoadSceneByName("Broken");
        EndOfFrame();
    }
    const std::string messages = testing::internal::GetCapturedStderr();
    // The one switch counted is Meadow's own, made before the broken request.
    EXPECT_EQ(switches, 1);
    EXPECT_EQ(TopNames(), Names{"Meadow 1"});
    EXPECT_EQ(SceneManager::GetCurrentSceneName(), "Meadow");
    EXPECT_FALSE(SceneManager::Instance().IsLoading());
    // Counts the occurrences of the manager's prefix instead of line breaks, so other output in
    // the capture does not affect the result. Searching on from at + 1 moves past the match just
    // found.
    const std::size_t managerLines = [&] {
        std::size_t count = 0;
        for (std::size_t at = messages.find("Scene Manager"); at != std::string::npos;
             at = messages.find("Scene Manager", at + 1)) {
            ++count;
        }
        return count;
    }();
    EXPECT_EQ(managerLines, 1u) << messages;
    EXPECT_NE(messages.find("Scenes/Broken.scene"), std::string::npos) << messages;

    // Once the file is repaired, the same request loads it.
    WriteScene("Broken", NumberedScene("Fixed ", 1));
    // Pushes the modification time two seconds ahead, so the repaired file is clearly newer than
    // the broken one even where file times are coarse.
    std::filesystem::last_write_time(project / "Scenes/Broken.scene",
                                     std::filesystem::file_time_type::clock::now() + std::chrono::seconds(2));
    EXPECT_EQ(SwitchTo("Broken"), 2);
    EXPECT_EQ(TopNames(), Names{"Fixed 1"});
}

TEST_F(SceneManagerTest, ARequestWhileReadingReplacesTheSceneBeingRead) {
    WriteScene("Grove", NumberedScene("Grove ", 4));
    WriteScene("Hollow", NumberedScene("Hollow ", 2));
    SceneManager::LoadSceneByName("Grove");
    EndOfFrame();
    EndOfFrame();
    ASSERT_EQ(BufferedNames(), (Names{"Grove 1", "Grove 2"}));

    SceneManager::LoadSceneByName("Hollow");
    EndOfFrame();
    // Replacing the request does not empty the buffered list: Hollow 1 is read in the same frame
    // and lands behind the two Grove objects.
    EXPECT_EQ(BufferedNames(), (Names{"Grove 1", "Grove 2", "Hollow 1"}));
    EndOfFrame();
    EXPECT_EQ(switches, 0);
    EndOfFrame();
    EXPECT_EQ(switches, 1);
    EXPECT_EQ(SceneManager::GetCurrentSceneName(), "Hollow");
    // Objects already read for the replaced request switch in with the new scene's.
    EXPECT_EQ(TopNames(), (Names{"Grove 1", "Grove 2", "Hollow 1", "Hollow 2"}));

    // The replaced scene's half-read file was released: a new request reads Grove from its start.
    EXPECT_EQ(SwitchTo("Grove"), 5);
    // Each name appears once: the Grove 1 and Grove 2 left from the replaced request were top
    // objects by then and were freed at this switch.
    EXPECT_EQ(TopNames(), (Names{"Grove 1", "Grove 2", "Grove 3", "Grove 4"}));
}

TEST_F(SceneManagerTest, RepeatingTheRequestForTheSceneBeingReadLetsTheReadingGoOn) {
    WriteScene("Grove", NumberedScene("Grove ", 3));
    int frames = 0;
    // Requests Grove before each frame. If a repeat started the reading over, Grove 1 would be
    // read again and again and the loop would stop at 10 frames instead of 4.
    while (switches == 0 && frames < 10) {
        SceneManager::LoadSceneByName("Grove");
        EndOfFrame();
        ++frames;
    }
    EXPECT_EQ(frames, 4);
    EXPECT_EQ(TopNames(), (Names{"Grove 1", "Grove 2", "Grove 3"}));
}

TEST_F(SceneManagerTest, ARequestWhoseFileDisappearedStaysPendingUntilItReturnsAndIsReportedOnce) {
    WriteScene("Grove", NumberedScene("Grove ", 1));
    // The file must still exist here for the request to be accepted; it is removed before the
    // first frame tries to open it.
    SceneManager::LoadSceneByName("Grove");
    const std::string text = project.Read("Scenes/Grove.scene");
    std::filesystem::remove(project / "Scenes/Grove.scene");
    // Every line the engine logs while the request waits, at the most detailed level.
    const std::string logPath = project / "log.txt";
    const LogLevel level = Log::GetMinimumLevel();
    Log::SetMinimumLevel(LogLevel::Debug);
    Log::SetOutputFile(logPath);
    testing::internal::CaptureStderr();
    for (int frame = 0; frame < 3; ++frame) {
        EndOfFrame();
        EXPECT_TRUE(SceneManager::LoadRequested());
        EXPECT_FALSE(SceneManager::Instance().IsLoading());
    }
    const std::string messages = testing::internal::GetCapturedStderr();
    // The log is shut down before its file is read back, and the saved level is restored so that
    // later tests log as before.
    Log::Shutdown();
    Log::SetMinimumLevel(level);
    EXPECT_NE(messages.find("Scenes/Grove.scene"), std::string::npos) << messages;
    EXPECT_EQ(messages.find('\n'), messages.size() - 1) << "reported once: " << messages;
    const std::string logged = project.Read("log.txt");
    // Counting at debug level shows that the repeated attempts add no quieter lines either, which
    // the check of stderr alone might miss.
    EXPECT_EQ(std::count(logged.begin(), logged.end(), '\n'), 1) << "one line in three frames:\n" << logged;
    WriteScene("Grove", text);
    // The request is still pending, so this frame starts the load and reads Grove 1 without a new
    // call; the next one switches.
    EndOfFrame();
    EXPECT_FALSE(SceneManager::LoadRequested());
    EndOfFrame();
    EXPECT_EQ(TopNames(), Names{"Grove 1"});
}

TEST_F(SceneManagerTest, TheDirectPathReplacesTheCurrentSceneWhileReading) {
    WriteScene("Meadow", NumberedScene("Meadow ", 1));
    WriteScene("Grove", NumberedScene("Grove ", 2));
    SwitchTo("Meadow");
    recorder.added.clear();
    SceneManager::LoadSceneByName("Grove");
    // Reads the first object right away, outside the end of frame. The scene name changes at once,
    // and Meadow 1 stays because this path does not free the old scene's objects.
    LoadNextScene();
    EXPECT_EQ(SceneManager::GetCurrentSceneName(), "Grove");
    EXPECT_EQ(TopNames(), (Names{"Meadow 1", "Grove 1"}));
    // Read and registered at once (after the default transform that the object's Load discards).
    EXPECT_EQ(recorder.added, (Names{"", "Grove 1"}));
    EXPECT_TRUE(SceneManager::Instance().IsLoading());
    EndOfFrame();
    EXPECT_EQ(recorder.added, (Names{"", "Grove 1", "", "Grove 2"}));
    // Both objects are read, so this frame finds nothing left and ends the loading.
    EndOfFrame();
    EXPECT_FALSE(SceneManager::Instance().IsLoading());
    EXPECT_EQ(TopNames(), (Names{"Meadow 1", "Grove 1", "Grove 2"}));
}

TEST_F(SceneManagerTest, ABufferedObjectDestroyedBeforeTheSwitchIsNotSwitchedIn) {
    WriteScene("Grove", NumberedScene("Grove ", 2));
    SceneManager::LoadSceneByName("Grove");
    EndOfFrame();
    // Made by code for the scene being read; its identity is not registered anywhere.
    GameObject* early = new GameObject("ignored", nullptr, true);
    // The buffered object takes its name from this identity; the name given to the constructor
    // does not show up in the list.
    early->components.Add(new GameObjectID("Early", NoType, -1));
    ASSERT_EQ(BufferedNames(), (Names{"Grove 1", "Early"}));

    GameObject::Destroy(early);
    // Destroying takes the object off the buffered list immediately, while its memory is freed by
    // the scrub at the next end of frame.
    EXPECT_EQ(BufferedNames(), Names{"Grove 1"});
    EndOfFrame(); // frees it, reads Grove 2
    EXPECT_EQ(BufferedNames(), (Names{"Grove 1", "Grove 2"}));
    EndOfFrame();
    EXPECT_EQ(switches, 1);
    EXPECT_EQ(TopNames(), (Names{"Grove 1", "Grove 2"}));
}

// The components of an object freed before its scene switches in never reach their systems.
TEST_F(SceneManagerTest, AnObjectReadFromTheFileAndDestroyedBeforeTheSwitchIsNotSwitchedIn) {
    WriteScene("Grove", NumberedScene("Grove ", 2));
    SceneManager::LoadSceneByName("Grove");
    EndOfFrame();
    // Removes an object already read while the file is still being read. The reading position is
    // unaffected: the next frame goes on with Grove 2 and the one after it switches.
    GameObject::Destroy(Scene::BufferedObjects()[0]);
    EXPECT_TRUE(Scene::BufferedObjects().empty());
    EndOfFrame();
    EndOfFrame();
    EXPECT_EQ(switches, 1);
    EXPECT_EQ(TopNames(), Names{"Grove 2"});
    EXPECT_EQ(recorder.added, Names{"Grove 2"});
}

TEST_F(SceneManagerTest, ClearGameObjectSparesSurvivors) {
    GameObject* keep = new GameObject("Keep", nullptr, false);
    keep->DontDestroyOnLoad();
    GameObject* drop = new GameObject("Drop", nullptr, false);
    ClearGameObject(keep);
    ClearGameObject(drop);
    ClearGameObject(nullptr);
    EXPECT_EQ(TopNames(), Names{"Keep"});
    // The object has left the top list but is not freed until the scrubber runs, so its flag can
    // still be read here. The null call above must simply return.
    EXPECT_TRUE(drop->destroyed);
}

} // namespace
