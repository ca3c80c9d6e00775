// Bad project files met at start-up: the engine is constructed from "game_path.conf" and its initial scene
// requested as Initialize does; the frame loop then runs on, each cause reported once naming its file.

#include "engine/core/Engine.h"
#include "engine/scene/Project.h"
#include "tests/engine/scene/SceneFixture.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

// The working folder belongs to the whole process, so a test that moves it must put it back or
// later tests would resolve their relative paths elsewhere.
class ProjectStartTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        previous = fs::current_path();
        fs::current_path(project.Path().string());
    }
    // Undoes SetUp in reverse: first the working folder, then the base fixture.
    void TearDown() override {
        fs::current_path(previous);
        SceneFixture::TearDown();
    }

    // Starts from the working folder's files and runs frames; returns what was reported on the error stream.
    std::string StartAndRun(int frames) {
        // The capture starts before the engine is constructed, so messages from reading the
        // project files are counted together with those from the frames. The engine is gone when
        // this returns; the caller looks at the state left in the scene and manager classes.
        testing::internal::CaptureStderr();
        Engine configured("game_path.conf");
        EngineTestAccess::RequestInitialScene(configured);
        for (int frame = 0; frame < frames; ++frame) {
            EndOfFrame(configured);
        }
        return testing::internal::GetCapturedStderr();
    }

    fs::path previous;
};

TEST_F(ProjectStartTest, BadFilesAreReportedOnceAndTheLoopGoesOn) {
    // A null text leaves the file out, while "" writes an empty file; both are tried because they
    // are different causes.
    struct Case {
        const char* label;
        const char* pathFile;  // null: no game_path.conf
        const char* gameConf;  // null: no game.conf
        const char* sceneText; // Start.scene; null: none
        const char* reported;  // the file the one message names
    };
    const Case cases[] = {
        {"no game_path.conf", nullptr, "Start\n", "{\"Top Objects\": []}", "game_path.conf"},
        {"empty game_path.conf", "", "Start\n", "{\"Top Objects\": []}", "game_path.conf"},
        {"game_path.conf naming nothing", "Elsewhere/game.conf", "Start\n", nullptr, "Elsewhere/game.conf"},
        {"no game.conf", "Game/game.conf", nullptr, nullptr, "Game/game.conf"},
        {"empty game.conf", "Game/game.conf", "", nullptr, "Game/game.conf"},
        {"scene without a file", "Game/game.conf", "Start\n", nullptr, "Game/Scenes/Start.scene"},
        {"scene file that is not JSON", "Game/game.conf", "Start\n", "{\"Top Objects\": [ {",
         "Game/Scenes/Start.scene"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Files of the previous case would otherwise stand in for the ones this case leaves out.
        // The relative paths land in the scratch project because SetUp made it the working folder.
        fs::remove_all("Game");
        fs::remove("game_path.conf");
        fs::create_directories("Game");
        if (c.pathFile != nullptr) {
            project.Write("game_path.conf", c.pathFile);
        }
        if (c.gameConf != nullptr) {
            project.Write("Game/game.conf", c.gameConf);
        }
        if (c.sceneText != nullptr) {
            project.Write("Game/Scenes/Start.scene", c.sceneText);
        }
        // Five frames give a failure time to repeat: a message given on every frame would be
        // counted five times below.
        const std::string messages = StartAndRun(5);

        EXPECT_EQ(SceneManager::GetCurrentSceneName(), "");
        EXPECT_FALSE(SceneManager::Instance().IsLoading());
        // A request still pending after the failure would be tried again on later frames.
        EXPECT_FALSE(SceneManager::LoadRequested());
        EXPECT_TRUE(Scene::TopObjects().empty());
        EXPECT_NE(messages.find(c.reported), std::string::npos) << messages;
        // Counts how often either prefix occurs, not lines. The sum over both must be 1, so one
        // cause reported by the project and again by the scene manager counts as 2 and fails.
        std::size_t ourLines = 0;
        for (const char* source : {"Project:", "Scene Manager:"}) {
            for (std::size_t at = messages.find(source); at != std::string::npos;
                 at = messages.find(source, at + 1)) {
                ++ourLines;
            }
        }
        EXPECT_EQ(ourLines, 1u) << messages;
        // The next case starts a new engine in the same process, so the shared state and the asset
        // base path have to go back to their starting values first.
        ResetAll();
        AssetLoader::Instance().SetBasePath(".");
    }
}

TEST_F(ProjectStartTest, TheDemoProjectReachesItsFirstScene) {
    // Leaves the scratch folder for the source tree; TearDown restores the folder that was current
    // before the test.
    fs::current_path(VELMORA_SOURCE_DIR);
    Engine engine("game_path.conf");
    ASSERT_NE(engine.GetProject(), nullptr);
    // The whole list is compared in order, so adding, renaming or moving a scene in the demo means
    // changing this line too.
    EXPECT_EQ(engine.GetProject()->GetSceneNameList(),
              (Names{"MainMenu", "Meadow", "Grove", "Hollow", "Loading", "Fly-In", "Credits"}));
    EXPECT_EQ(AssetLoader::Instance().GetBasePath(), "./demo");
    EXPECT_GT(SwitchTo(engine.GetInitialSceneName()), 1);
    EXPECT_EQ(SceneManager::GetCurrentSceneName(), "MainMenu");
    EXPECT_NE(Scene::FindObject("Ysel"), nullptr);
}

} // namespace
