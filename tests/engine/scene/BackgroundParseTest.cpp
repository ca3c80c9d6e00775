// A scene document parsed on a thread of its own while the frames go on: once the parse is done the scene
// is read one top-level object per frame in file order and switched in after the last, as when it is
// parsed in place; a broken document is reported as it is then.
#include "engine/scene/BackgroundParse.h"

#include "tests/engine/scene/SceneFixture.h"

#include <gtest/gtest.h>
#include <thread>

namespace {

using Names = std::vector<std::string>;

class BackgroundParseTest : public SceneFixture {
protected:
    // The frames go on while the parse runs: only the end of frame waits here, never the parse itself.
    void FramesUntilParsed() {
        while (SceneManager::Instance().IsParsing()) {
            std::this_thread::yield();
        }
    }
    static Names BufferedNames() { return NamesOf(Scene::BufferedObjects()); }
};

TEST_F(BackgroundParseTest, OnceParsedTheSceneIsReadOneObjectPerFrameInFileOrder) {
    WriteScene("Meadow", NumberedScene("Meadow ", 2));
    WriteScene("Grove", NumberedScene("Grove ", 3));
    SwitchTo("Meadow");
    const Names meadow{"Meadow 1", "Meadow 2"};
    ASSERT_EQ(TopNames(), meadow);
    SceneManager::SetParseOffThread(true);

    SceneManager::LoadSceneByName("Grove");
    EndOfFrame(); // begins the parse; the object is read here only if the parse was already done
    FramesUntilParsed();
    const Names grove{"Grove 1", "Grove 2", "Grove 3"};
    std::size_t read = BufferedNames().size();
    ASSERT_LE(read, 1u);
    while (read < grove.size()) {
        EndOfFrame();
        ++read;
        EXPECT_EQ(BufferedNames(), Names(grove.begin(), grove.begin() + static_cast<long>(read)));
        EXPECT_EQ(TopNames(), meadow) << "the current scene runs on";
    }
    EXPECT_EQ(switches, 1);
    EndOfFrame(); // nothing left: ready and switched in the same frame
    EXPECT_EQ(switches, 2);
    EXPECT_EQ(TopNames(), grove);
    EXPECT_EQ(SceneManager::GetCurrentSceneName(), "Grove");
    EXPECT_FALSE(SceneManager::Instance().IsLoading());
}

TEST_F(BackgroundParseTest, ABrokenDocumentIsReportedAsWhenParsedInPlace) {
    WriteScene("Meadow", NumberedScene("Meadow ", 1));
    SwitchTo("Meadow");
    SceneManager::SetParseOffThread(true);
    WriteScene("Broken", "{\"Top Objects\": [ {\"class GameObjectID\": ");
    testing::internal::CaptureStderr();
    SceneManager::LoadSceneByName("Broken");
    EndOfFrame();
    FramesUntilParsed();
    EndOfFrame();
    const std::string messages = testing::internal::GetCapturedStderr();
    EXPECT_NE(messages.find("Scenes/Broken.scene"), std::string::npos) << messages;
    EXPECT_NE(messages.find("is not valid JSON"), std::string::npos) << messages;
    EXPECT_NE(messages.find("not a readable JSON document"), std::string::npos) << messages;
    EXPECT_EQ(TopNames(), Names{"Meadow 1"});
    EXPECT_EQ(SceneManager::GetCurrentSceneName(), "Meadow");
    EXPECT_FALSE(SceneManager::Instance().IsLoading());
}

TEST_F(BackgroundParseTest, AParseGivesTheDocumentOrWhatWentWrong) {
    project.Write("good.json", "{\"a\": [1, 2]}");
    project.Write("bad.json", "{\"a\": ");
    struct Case {
        std::string file;
        bool opened;
        bool valid;
    };
    const Case cases[] = {
        {project / "good.json", true, true},
        {project / "bad.json", true, false},
        {project / "missing.json", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        BackgroundParse parse(c.file);
        const ParsedDocument document = parse.Take();
        EXPECT_TRUE(parse.Ready());
        EXPECT_EQ(document.opened, c.opened);
        EXPECT_EQ(document.valid, c.valid);
        EXPECT_EQ(document.problem.empty(), c.valid || !c.opened);
        if (c.valid) {
            EXPECT_EQ(document.root["a"].size(), 2u);
        }
    }
}

} // namespace
