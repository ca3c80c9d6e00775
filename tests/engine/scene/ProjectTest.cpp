/*
 * Checks, with real files in scratch folders, how a project's scene and archetype lists are read
 * and written, and how a path file leads to a project. The first tests construct a Project
 * directly from the path of a game.conf. The resolver tests start one step earlier: they move the
 * process into a scratch working folder and let ProjectResolver::Resolve find the project, its
 * first scene and its asset base path. Changes made through a Project stay in memory until Save,
 * so the saving tests compare the text on disk and then read it again.
 */
#include "engine/scene/Project.h"

#include "engine/scene/ProjectResolver.h"
#include "tests/support/ScratchFolder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

TEST(ProjectTest, ReadsTheSceneListByTheLineRules) {
    struct Case {
        const char* label;
        std::string gameConf;
        Names expected;
    };
    // Lines are split at the line feed and then lose their carriage return: "Meadow\r\nGrove\r"
    // splits into "Meadow\r" and "Grove\r" and gives two clean names. In "Meadow \r" the blank is
    // at the end only once the carriage return is gone, so the order of trimming matters. A final
    // line break adds no empty name.
    const Case cases[] = {
        {"final line break", "Meadow\nGrove\nHollow\n", {"Meadow", "Grove", "Hollow"}},
        {"no final line break", "Meadow\nGrove\nHollow", {"Meadow", "Grove", "Hollow"}},
        {"written with carriage returns", "Meadow\r\nGrove\r\nHollow\r\n", {"Meadow", "Grove", "Hollow"}},
        {"carriage returns, cut before the last line feed", "Meadow\r\nGrove\r", {"Meadow", "Grove"}},
        {"a blank before the last carriage return", "Meadow \r", {"Meadow"}},
        {"empty", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Made inside the loop, so every case has a folder of its own and no game.conf is left
        // over.
        testsupport::ScratchFolder dir;
        dir.Write("Game/game.conf", c.gameConf);
        Project project(dir / "Game/game.conf");
        EXPECT_EQ(project.GetSceneNameList(), c.expected);
        Scene* initial = project.GetInitialScene();
        // The initial scene is the first one listed, and null stands for an empty list, so callers
        // have to test the pointer.
        ASSERT_EQ(initial != nullptr, !c.expected.empty());
        if (initial != nullptr) {
            EXPECT_EQ(initial->GetSceneName(), c.expected.front());
        }
    }
}

TEST(ProjectTest, ProjectDirectoryIsTheFolderOfTheGameConf) {
    testsupport::ScratchFolder dir;
    dir.Write("Game/game.conf", "Meadow\n");
    EXPECT_EQ(Project(dir / "Game/game.conf").GetPath(), dir / "Game");
    // A back-slash separates too, and the stored directory uses forward slashes only.
    EXPECT_EQ(Project(dir.Path().string() + "\\Game\\game.conf").GetPath(), dir / "Game");
    // The path check above would pass by cutting the text alone; this one shows that the file is
    // really opened through the back-slashed path.
    EXPECT_EQ(Project(dir.Path().string() + "\\Game\\game.conf").GetSceneNameList(), Names{"Meadow"});
    // Without a separator, a path that names no file is taken as the directory itself.
    EXPECT_EQ(Project("no-such-game.conf").GetPath(), "no-such-game.conf");
    // A project constructed without a path stands for the current folder and has no scenes.
    EXPECT_EQ(Project().GetPath(), ".");
    EXPECT_EQ(Project().GetInitialScene(), nullptr);
}

TEST(ProjectTest, MissingListsReadAsEmpty) {
    testsupport::ScratchFolder dir;
    // The folder exists but holds neither list, so both must read as empty and the message must
    // name the scene list by its full path.
    fs::create_directories(dir / "Game");
    testing::internal::CaptureStderr();
    Project project(dir / "Game/game.conf");
    const std::string messages = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(project.GetSceneList().empty());
    EXPECT_TRUE(project.GetArchetypeList().empty());
    EXPECT_NE(messages.find(dir / "Game/game.conf"), std::string::npos) << messages;
}

TEST(ProjectTest, SaveThenReloadKeepsNamesAndOrder) {
    testsupport::ScratchFolder dir;
    // Carriage returns and a missing final line break go in; Save writes plain line feeds and ends
    // every name with one, as the comparison below shows.
    dir.Write("Game/game.conf", "Meadow\r\nGrove");
    dir.Write("Game/Archetypes/archetypes.list", "Plant\nLantern\n");
    Project project(dir / "Game/game.conf");
    Scene hollow("Hollow");
    project.AddScene(hollow);
    project.SetArchetypeList({"Plant", "", "Lantern"});

    project.Save();
    EXPECT_EQ(dir.Read("Game/game.conf"), "Meadow\nGrove\nHollow\n");
    // An empty entry in the middle is kept as an empty line and comes back as an empty name after
    // the reload. Dropping it would shift the position of every entry behind it.
    EXPECT_EQ(dir.Read("Game/Archetypes/archetypes.list"), "Plant\n\nLantern\n");

    // The lists are replaced and not added to: three scene names remain three, not six.
    project.ReloadContents();
    EXPECT_EQ(project.GetSceneNameList(), (Names{"Meadow", "Grove", "Hollow"}));
    EXPECT_EQ(project.GetArchetypeList(), (Names{"Plant", "", "Lantern"}));
}

TEST(ProjectTest, SaveSkipsAListWhoseFolderIsMissing) {
    testsupport::ScratchFolder dir;
    dir.Write("Game/game.conf", "Meadow\n");
    Project project(dir / "Game/game.conf");
    // This changes the list in memory only. "Game/Archetypes" was never created and Save doesn't
    // create it, so the list doesn't reach the disk.
    project.SetArchetypeList({"Plant"});
    project.Save();
    EXPECT_EQ(dir.Read("Game/game.conf"), "Meadow\n");
    EXPECT_FALSE(dir.Exists("Game/Archetypes/archetypes.list"));
}

TEST(ProjectTest, CopyReadsTheListsAgainFromDisk) {
    testsupport::ScratchFolder dir;
    dir.Write("Game/game.conf", "Meadow\n");
    Project original(dir / "Game/game.conf");
    Scene grove("Grove");
    // Added but not saved, so "Grove" exists only in this object. A copy goes back to the files
    // and doesn't see it; unsaved changes have to be saved before copying if the copy is to have
    // them.
    original.AddScene(grove);

    const Project copy(original);
    EXPECT_EQ(copy.GetPath(), original.GetPath());
    EXPECT_EQ(copy.GetSceneNameList(), Names{"Meadow"});
}

TEST(ProjectTest, ContainsSceneComparesWholeNamesExactly) {
    testsupport::ScratchFolder dir;
    dir.Write("Game/game.conf", "Meadow\nGrove\n");
    Project project(dir / "Game/game.conf");
    // The names refused below differ by case, by a missing last letter and by being empty, which
    // rules out loose and prefix matches.
    EXPECT_TRUE(project.ContainsScene("Grove"));
    EXPECT_FALSE(project.ContainsScene("grove"));
    EXPECT_FALSE(project.ContainsScene("Grov"));
    EXPECT_FALSE(project.ContainsScene(""));
    const std::vector<Scene*> list = project.GetSceneList();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[1]->GetSceneName(), "Grove");
}

// The resolver reads "game_path.conf" relative to the working directory, so each case runs inside a
// scratch working folder "work" beside a project folder "Game".
class ProjectResolverTest : public ::testing::Test {
protected:
    void SetUp() override {
        previous = fs::current_path();
        fs::create_directories(dir / "work");
        // From "work", the path "../Game" leads to the project folder beside it.
        fs::current_path(dir / "work");
    }
    // Runs before the members are destroyed, so the process has left the scratch folder by the
    // time its object goes away.
    void TearDown() override { fs::current_path(previous); }

    testsupport::ScratchFolder dir;
    fs::path previous;
};

TEST_F(ProjectResolverTest, ResolvesTheProjectAndItsBasePath) {
    struct Case {
        const char* label;
        const char* pathFile; // null: no "game_path.conf"
        bool hasProject;
        std::string initialScene;
        std::string basePath;
        const char* message; // a part of the one message expected on the error stream, or null
    };
    // The base path is relative to the working folder: "Inner/game.conf" gives "./Inner" and a
    // bare "game.conf" gives ".". A path to the project folder itself gives the same result as one
    // to the game.conf inside it.
    const Case cases[] = {
        {"relative, one level up", "../Game/game.conf", true, "Meadow", "../Game", nullptr},
        {"back-slashes", "..\\Game\\game.conf", true, "Meadow", "../Game", nullptr},
        {"final line break ignored", "../Game/game.conf\r\n", true, "Meadow", "../Game", nullptr},
        {"the project folder itself", "../Game", true, "Meadow", "../Game", nullptr},
        {"the project folder itself, back-slashes", "..\\Game", true, "Meadow", "../Game", nullptr},
        {"inside the working folder", "Inner/game.conf", true, "Grove", "./Inner", nullptr},
        {"beside the path file", "game.conf", true, "Hollow", ".", nullptr},
        {"missing path file", nullptr, false, "", ".", "game_path.conf: is missing"},
        {"empty path file", "", false, "", ".", "game_path.conf: is empty"},
        {"path names nothing", "../Nowhere/game.conf", false, "", ".", "../Nowhere/game.conf"},
    };
    // Each of the three files starts with a different scene, so the initial scene name tells which
    // of them was read.
    dir.Write("Game/game.conf", "Meadow\nGrove\n");
    dir.Write("work/Inner/game.conf", "Grove\n");
    dir.Write("work/game.conf", "Hollow\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        fs::remove("game_path.conf");
        if (c.pathFile != nullptr) {
            dir.Write("work/game_path.conf", c.pathFile);
        }
        testing::internal::CaptureStderr();
        const ProjectResolution resolution = ProjectResolver::Resolve("game_path.conf");
        const std::string messages = testing::internal::GetCapturedStderr();
        // The result carries a plain pointer; holding it here deletes the project at the end of
        // each case.
        const std::unique_ptr<Project> project(resolution.project);

        EXPECT_EQ(project != nullptr, c.hasProject);
        EXPECT_EQ(resolution.initialSceneName, c.initialScene);
        EXPECT_EQ(resolution.assetBasePath, c.basePath);
        if (c.message == nullptr) {
            EXPECT_EQ(messages, "");
        } else {
            EXPECT_NE(messages.find(c.message), std::string::npos) << messages;
            // The first line break being the last character means exactly one line. An empty text
            // would pass this too, since both sides are then the largest size value, so the search
            // for the message has to stand beside it.
            EXPECT_EQ(messages.find('\n'), messages.size() - 1) << "one line expected: " << messages;
        }
    }
}

// Unlike a missing game.conf, an empty one still gives a project and its base path; only the
// initial scene name stays empty.
TEST_F(ProjectResolverTest, AnEmptySceneListIsReportedAndStillSetsTheBasePath) {
    dir.Write("Game/game.conf", "");
    dir.Write("work/game_path.conf", "../Game/game.conf");
    testing::internal::CaptureStderr();
    const ProjectResolution resolution = ProjectResolver::Resolve("game_path.conf");
    const std::string messages = testing::internal::GetCapturedStderr();
    const std::unique_ptr<Project> project(resolution.project);
    ASSERT_NE(project, nullptr);
    EXPECT_EQ(resolution.initialSceneName, "");
    EXPECT_EQ(resolution.assetBasePath, "../Game");
    EXPECT_NE(messages.find("lists no scene"), std::string::npos) << messages;
}

} // namespace
