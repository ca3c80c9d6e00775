/*
 * Loads and saves real scene files through SceneFile and looks at the resulting objects or at the
 * text on disk. The objects live in the shared lists of Scene and the loading state in the
 * SceneManager singleton, so a new SceneFile or Scene doesn't start from a clean state. Loading
 * means calling LoadFile until the manager says the scene is ready. To load what was just saved, a
 * test first destroys the scene contents and updates the scrubber, and it resets the manager
 * before another load. The later tests check that a save which fails, is killed or is refused
 * never leaves a damaged file.
 */
#include "engine/scene/SceneFile.h"

#include "tests/engine/scene/SceneFixture.h"

#include <chrono>
#include <csignal>
#include <gtest/gtest.h>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Names = std::vector<std::string>;
using Clock = std::chrono::steady_clock;

class SceneFileTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        // Several tests save before any scene has been written, so the folder has to be there
        // already.
        std::filesystem::create_directories(project / "Scenes");
    }

    std::string ScenePath() const { return project / "Scenes/Glade.scene"; }

    // Saves every object now in the shared lists: the Scene made here is new and brings only its
    // name. It is handed over by pointer and must live until SaveFile returns.
    void SaveCurrentObjects() {
        SceneFile file(ScenePath());
        Scene scene("Glade");
        file.SetScene(&scene);
        file.SaveFile();
    }
};

TEST_F(SceneFileTest, TheFileIsParsedOnceAndReadingContinuesWhereItStopped) {
    WriteScene("Glade", NumberedScene("Old ", 2));
    SceneFile file(ScenePath());
    Scene scene("Glade");
    file.SetScene(&scene);
    file.LoadFile();
    // Changing the file after the first read changes nothing: the document was parsed once.
    WriteScene("Glade", NumberedScene("New ", 5));
    // Two objects are in and the scene is ready after at most three calls. Had the file been
    // parsed again, "New" names would appear.
    file.LoadFile();
    file.LoadFile();
    EXPECT_TRUE(SceneManager::Instance().IsSceneReady());
    EXPECT_EQ(TopNames(), (Names{"Old 1", "Old 2"}));
}

TEST_F(SceneFileTest, AMissingOrMalformedFileReadsAsAnEmptyUnreadableScene) {
    struct Case {
        const char* label;
        const char* text; // null: no file
    };
    const Case cases[] = {
        {"missing", nullptr}, {"truncated", "{\"Top Objects\": [{\"class Transf"}, {"empty", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The ready state left by the previous case would otherwise make the check below pass
        // without a load.
        SceneManager::ResetForTesting();
        std::filesystem::remove(ScenePath());
        if (c.text != nullptr) {
            WriteScene("Glade", c.text);
        }
        SceneFile file(ScenePath());
        Scene scene("Glade");
        file.SetScene(&scene);
        // IsValid asks only whether the file is there: the truncated and the empty file pass it,
        // and only the first LoadFile finds them unreadable.
        EXPECT_EQ(file.IsValid(), c.text != nullptr);
        EXPECT_TRUE(file.IsReadable()) << "nothing is known before the first read";
        testing::internal::CaptureStderr();
        file.LoadFile();
        testing::internal::GetCapturedStderr();
        EXPECT_FALSE(file.IsReadable());
        // An unreadable file must still end as ready, or a loop that loads until then would never
        // stop.
        EXPECT_TRUE(SceneManager::Instance().IsSceneReady());
        EXPECT_TRUE(Scene::TopObjects().empty());
    }
}

TEST_F(SceneFileTest, SaveKeepsThePreviousTextInBakAndTheNewTextInTemp) {
    // An object made without a parent enters the scene's top objects by itself, so the pointer
    // needn't be kept.
    new GameObject("First", nullptr, false);
    SaveCurrentObjects();
    const std::string firstText = project.Read("Scenes/Glade.scene");
    EXPECT_NE(firstText.find("\"First\""), std::string::npos);
    EXPECT_FALSE(project.Exists("Scenes/Glade.scene.bak")) << "nothing to back up on the first save";
    EXPECT_EQ(project.Read("Scenes/Glade.scene.temp"), firstText);

    new GameObject("Second", nullptr, false);
    SaveCurrentObjects();
    const std::string secondText = project.Read("Scenes/Glade.scene");
    EXPECT_NE(secondText.find("\"Second\""), std::string::npos);
    // The backup is always one save behind: after the second save it holds the first text, while
    // ".temp" holds the same text as the scene file.
    EXPECT_EQ(project.Read("Scenes/Glade.scene.bak"), firstText);
    EXPECT_EQ(project.Read("Scenes/Glade.scene.temp"), secondText);
}

TEST_F(SceneFileTest, ASavedSceneLoadsBackWithTheSameObjects) {
    GameObject* parent = new GameObject("Parent", nullptr, false);
    GameObject* child = new GameObject("Child", parent, false);
    // The link is made at both ends: the child got its parent in the constructor, and here the
    // parent gets its child.
    parent->SetChild(child);
    new GameObject("Sibling", nullptr, false);
    SaveCurrentObjects();
    Scene::DestroySceneContents();
    // Destroying the contents is followed by a scrubber update before the lists are checked.
    // Objects still there would mix with the loaded ones and hide a faulty load.
    Engine::GetScrubber().OnUpdate();
    ASSERT_TRUE(Scene::TopObjects().empty());

    SceneFile file(ScenePath());
    Scene scene("Glade");
    file.SetScene(&scene);
    while (!SceneManager::Instance().IsSceneReady()) {
        file.LoadFile();
    }
    EXPECT_EQ(TopNames(), (Names{"Parent", "Sibling"}));
    EXPECT_EQ(NamesOf(Scene::TopObjects()[0]->Children()), Names{"Child"});
}

TEST_F(SceneFileTest, ASaveThatCannotWriteLeavesTheSceneFileUnchanged) {
    WriteScene("Glade", NumberedScene("Old ", 1));
    const std::string oldText = project.Read("Scenes/Glade.scene");
    // A folder that is not empty in place of the ".temp" file: the new text cannot be written.
    project.Write("Scenes/Glade.scene.temp/keep", "x");
    // Gives the save something new to write, so a file that was overwritten after all would differ
    // from the old text.
    new GameObject("New", nullptr, false);
    testing::internal::CaptureStderr();
    SaveCurrentObjects();
    const std::string messages = testing::internal::GetCapturedStderr();
    EXPECT_EQ(project.Read("Scenes/Glade.scene"), oldText);
    EXPECT_NE(messages.find(ScenePath()), std::string::npos) << messages;
}

// A save interrupted at any moment (the process killed) leaves the old text or the new one, never a mix
// and never a truncated file.
TEST_F(SceneFileTest, AnInterruptedSaveLeavesTheOldTextOrTheNewOne) {
    // Many objects make the save last longer, so more of the kills below land inside it.
    for (int i = 0; i < 400; ++i) {
        new GameObject("Object " + std::to_string(i), nullptr, false);
    }
    const std::string oldText = NumberedScene("Old ", 3);
    SaveCurrentObjects();
    // The text of one undisturbed save is the measure for all the others, which relies on the same
    // objects giving the same text each time.
    const std::string newText = project.Read("Scenes/Glade.scene");
    ASSERT_NE(newText, oldText);

    const auto start = Clock::now();
    // This second save is the one timed because it replaces an existing file, as the saves in the
    // child processes do.
    SaveCurrentObjects();
    const auto saveMicroseconds =
        std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start).count() + 1;

    std::mt19937 random(1234);
    // Delays run from 0 to a quarter past the measured time: for a save of 4000 microseconds, from
    // 0 to 5000. Kills can so fall before, during and after the save.
    std::uniform_int_distribution<long> delay(0, saveMicroseconds + saveMicroseconds / 4);
    int sawOld = 0;
    int sawNew = 0;
    for (int attempt = 0; attempt < 60; ++attempt) {
        WriteScene("Glade", oldText);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The child process has its own copy of the 400 objects and saves those. It leaves through
        // _exit, which runs no exit handlers and never returns into the test loop.
        if (child == 0) {
            SaveCurrentObjects();
            ::_exit(0);
        }
        ::usleep(static_cast<useconds_t>(delay(random)));
        ::kill(child, SIGKILL);
        // Waiting makes sure that the child is gone before the file is read, and it clears the
        // finished process away. A child that ended before the kill is handled the same way.
        int status = 0;
        ::waitpid(child, &status, 0);

        const std::string text = project.Read("Scenes/Glade.scene");
        ASSERT_TRUE(text == oldText || text == newText)
            << "attempt " << attempt << ": " << text.size() << " bytes, neither the old nor the new text";
        (text == oldText ? sawOld : sawNew)++;
    }
    // The two counts are recorded and not checked, because how the kills fall depends on the
    // machine's speed.
    RecordProperty("interrupted_before_replace", sawOld);
    RecordProperty("completed_or_replaced", sawNew);
}

// The objects of a chain in which each is the only child of the one before, starting at a top object.
std::vector<GameObject*> MakeChain(int length) {
    std::vector<GameObject*> chain{new GameObject("Link 0", nullptr, false)};
    for (int i = 1; i < length; ++i) {
        GameObject* child = new GameObject("Link " + std::to_string(i), chain.back(), false);
        chain.back()->SetChild(child);
        chain.push_back(child);
    }
    return chain;
}

int ChainLength(const GameObject* top) {
    int length = 0;
    // Follows only the first child at each step, so the result is the full depth only for a chain
    // like MakeChain's; null gives 0.
    for (; top != nullptr; top = top->Children().empty() ? nullptr : top->Children().front()) {
        ++length;
    }
    return length;
}

// Each link adds two levels (its record and the "children" list holding it). A chain the reader can
// read saves and loads back; a deeper one is refused with one message and the file keeps its old text.
TEST_F(SceneFileTest, ADeepChainLoadsBackOrIsRefusedWithOneMessage) {
    struct Case {
        int length;
        bool saved;
    };
    // At two levels a link, 600 links nest about 1200 levels and 1100 about 2200, so the depth
    // limit lies between them. The cases keep well away from the limit and don't pin it down.
    for (const Case& c : {Case{600, true}, Case{1100, false}}) {
        SCOPED_TRACE(c.length);
        WriteScene("Glade", NumberedScene("Old ", 1));
        const std::string oldText = project.Read("Scenes/Glade.scene");
        MakeChain(c.length);
        testing::internal::CaptureStderr();
        SaveCurrentObjects();
        const std::string messages = testing::internal::GetCapturedStderr();
        // Done before the branch, so the refused chain is cleared away too and doesn't join the
        // next case.
        Scene::DestroySceneContents();
        Engine::GetScrubber().OnUpdate();
        if (!c.saved) {
            EXPECT_EQ(project.Read("Scenes/Glade.scene"), oldText);
            EXPECT_NE(messages.find("Glade.scene"), std::string::npos) << messages;
            EXPECT_EQ(messages.find('\n'), messages.size() - 1) << "one message: " << messages;
            continue;
        }
        EXPECT_EQ(messages, "");
        SceneFile file(ScenePath());
        Scene scene("Glade");
        file.SetScene(&scene);
        while (!SceneManager::Instance().IsSceneReady()) {
            file.LoadFile();
        }
        EXPECT_TRUE(file.IsReadable());
        ASSERT_EQ(Scene::TopObjects().size(), 1u);
        EXPECT_EQ(ChainLength(Scene::TopObjects()[0]), c.length);
        Scene::DestroySceneContents();
        Engine::GetScrubber().OnUpdate();
        // Without this the manager would stay ready, and the loading loop of a further case would
        // end before its first call.
        SceneManager::ResetForTesting();
    }
}

TEST_F(SceneFileTest, ABackSlashedSceneNameOpensAndSavesLikeAForwardSlashedOne) {
    std::filesystem::create_directories(project / "Scenes/Sub");
    WriteScene("Sub/One", NumberedScene("Old ", 2));
    // On this platform a back-slash is an ordinary character in a file name, so the file opens
    // only if the path is converted first. The scene was written above with a forward slash.
    SceneFile file(project.path + "/Scenes/Sub\\One.scene");
    ASSERT_TRUE(file.IsValid());
    Scene scene("Sub\\One");
    file.SetScene(&scene);
    while (!SceneManager::Instance().IsSceneReady()) {
        file.LoadFile();
    }
    EXPECT_TRUE(file.IsReadable());
    EXPECT_EQ(TopNames(), (Names{"Old 1", "Old 2"}));
    new GameObject("New", nullptr, false);
    file.SaveFile();
    EXPECT_NE(project.Read("Scenes/Sub/One.scene").find("\"New\""), std::string::npos);
}

} // namespace
