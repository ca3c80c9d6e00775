/*
 * Checks how an engine constructed with the name of a path file finds its project. The path file
 * names a project file; the first line of that file becomes the initial scene, and its folder
 * becomes the base path of the asset loader. The path file is looked up relative to the working
 * folder, so the fixture moves the process into a scratch tree and back. The engines are only
 * constructed, never initialized, so no window is needed.
 */
#include "engine/assets/AssetLoader.h"
#include "engine/core/Engine.h"
#include "engine/scene/Project.h"
#include "engine/scene/SceneManager.h"
#include "tests/support/ScratchFolder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace {

namespace fs = std::filesystem;

// Creates the parent folder first, since a case may have just removed "Game". Binary mode keeps
// line breaks exactly as given, and the temporary stream is closed at the end of the statement, so
// the text is written out before an engine reads it.
void WriteFile(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// Each case builds a tree with a working folder "work" and a project folder "Game" beside it, and constructs
// the engine from "game_path.conf" inside "work".
class EngineConfigurationTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(root / "work");
        previous = fs::current_path();
        fs::current_path(root / "work");
        Engine::ResetForTesting();
    }
    void TearDown() override {
        // The working folder belongs to the whole process, so it is put back before the scratch
        // folder member is destroyed.
        fs::current_path(previous);
        Engine::ResetForTesting();
    }

    // Must stay declared before root, which is initialized from it.
    const testsupport::ScratchFolder scratch;
    const fs::path root = scratch.Path();
    fs::path previous;
};

TEST_F(EngineConfigurationTest, FindsTheProjectThroughThePathFile) {
    struct Case {
        const char* label;
        std::optional<std::string> pathFile; // none: no "game_path.conf"
        std::optional<std::string> gameConf; // none: no "Game/game.conf"
        bool hasProject;
        std::string initialScene;
        std::string basePath; // relative to "work"
    };
    const Case cases[] = {
        {"project one level up", "../Game/game.conf", "Title\nLevel1\n", true, "Title", "../Game"},
        {"no final line break", "../Game/game.conf", "Title\nLevel1", true, "Title", "../Game"},
        // A final line break in the path file is not part of the path (an editor adds one unasked).
        {"path file ending with a line break", "../Game/game.conf\n", "Title\n", true, "Title", "../Game"},
        {"project listing no scene", "../Game/game.conf", "", true, "", "../Game"},
        {"no path file", std::nullopt, "Title\n", false, "", "."},
        {"path names nothing", "../Elsewhere/game.conf", "Title\n", false, "", "."},
        {"empty path file", "", "Title\n", false, "", "."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Removes what the previous case wrote; otherwise the case without a path file would still
        // find the one from the row before.
        fs::remove(root / "work" / "game_path.conf");
        fs::remove_all(root / "Game");
        if (c.pathFile) {
            WriteFile(root / "work" / "game_path.conf", *c.pathFile);
        }
        if (c.gameConf) {
            WriteFile(root / "Game" / "game.conf", *c.gameConf);
        }
        // The loader is a shared instance, and its base path would survive from the previous case,
        // while the rows without a project expect the working folder.
        AssetLoader::ResetForTesting();

        Engine engine("game_path.conf");

        EXPECT_EQ(engine.GetProject() != nullptr, c.hasProject);
        EXPECT_EQ(engine.GetInitialSceneName(), c.initialScene);
        const std::string basePath = AssetLoader::Instance().GetBasePath();
        // Compares the folders themselves, not their spelling. Relative paths are resolved from
        // "work", the current folder.
        EXPECT_TRUE(fs::equivalent(basePath, c.basePath)) << basePath;
        if (c.hasProject) {
            EXPECT_NE(basePath.find(".."), std::string::npos) << "the base path stays relative: " << basePath;
        }
        EXPECT_FALSE(SceneManager::LoadRequested()) << "construction requests no scene";
    }
}

TEST_F(EngineConfigurationTest, DefaultEngineHasNoProject) {
    // Both files are valid, so the null project below shows that a default engine does not look
    // for them.
    WriteFile(root / "work" / "game_path.conf", "../Game/game.conf");
    WriteFile(root / "Game" / "game.conf", "Title\n");
    Engine engine;
    EXPECT_EQ(engine.GetProject(), nullptr);
    EXPECT_EQ(engine.GetInitialSceneName(), "");
    EXPECT_EQ(AssetLoader::Instance().GetBasePath(), ".");
}

} // namespace
