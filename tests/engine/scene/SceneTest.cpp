/*
 * Checks the scene's shared object lists, name lookup, saving and reading without going through a
 * scene request. The top and buffered lists are static and belong to no single Scene instance, so
 * a temporary Scene can save whatever objects a test has built. Reading is done by calling
 * SceneFile directly, one top object per call, either straight into the top list or into the
 * buffered one.
 */
#include "engine/objects/GameObjectID.h"
#include "engine/scene/SceneFile.h"
#include "engine/serialization/Deserializer.h"
#include "engine/serialization/Serializer.h"
#include "tests/engine/scene/SceneFixture.h"

#include <gtest/gtest.h>

namespace {

using Names = std::vector<std::string>;

class SceneTest : public SceneFixture {
protected:
    // Builds   Root -> Branch -> Leaf   and a second top object Other -> Twig.
    void BuildTree() {
        root = new GameObject("Root", nullptr, false);
        branch = AddChild(root, "Branch");
        leaf = AddChild(branch, "Leaf");
        other = new GameObject("Other", nullptr, false);
        twig = AddChild(other, "Twig");
    }
    // The parent is given to the constructor and the child is then attached through SetChild. Both
    // are done for each child, and the tree still holds it once: Other ends up with a single
    // child.
    static GameObject* AddChild(GameObject* parent, const std::string& name) {
        GameObject* child = new GameObject(name, parent, false);
        parent->SetChild(child);
        return child;
    }

    // Plain observers, null until BuildTree() runs. The fixture's TearDown destroys the top
    // objects, so tests must not delete them.
    GameObject* root = nullptr;
    GameObject* branch = nullptr;
    GameObject* leaf = nullptr;
    GameObject* other = nullptr;
    GameObject* twig = nullptr;
};

TEST_F(SceneTest, FindObjectSearchesTopObjectsAndTheirDirectChildrenOnly) {
    BuildTree();
    struct Case {
        const char* name;
        GameObject* expected;
    };
    // Leaf lies two levels below Root and is out of reach of this search. The lower-case "root"
    // shows that names are compared by case, and an empty name matches nothing.
    const Case cases[] = {
        {"Root", root},    {"Branch", branch}, {"Twig", twig},
        {"Leaf", nullptr}, {"root", nullptr},  {"", nullptr},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Scene::FindObject(c.name), c.expected) << c.name;
    }
    EXPECT_EQ(Scene::FindObject(nullptr), nullptr);
}

TEST_F(SceneTest, FindObjectBelowARootSearchesTheWholeSubtree) {
    BuildTree();
    EXPECT_EQ(Scene::FindObject("Leaf", root), leaf);
    EXPECT_EQ(Scene::FindObject("Root", root), root);
    EXPECT_EQ(Scene::FindObject("Twig", root), nullptr);
    EXPECT_EQ(Scene::FindObject("Leaf", branch), leaf);
    // A null root gives null and does not fall back to searching the whole scene.
    EXPECT_EQ(Scene::FindObject("Leaf", nullptr), nullptr);
}

TEST_F(SceneTest, BufferedObjectsAreInvisibleUntilMovedToTheTopLevel) {
    new GameObject("Live", nullptr, false);
    GameObject* waiting = new GameObject("ignored", nullptr, true);
    waiting->components.Add(new GameObjectID("Waiting", NoType, -1));
    EXPECT_EQ(TopNames(), Names{"Live"});
    EXPECT_EQ(Scene::FindObject("Waiting"), nullptr);

    // Appends the waiting object behind Live and clears its buffered flag, which makes it visible
    // to the lookup.
    Scene::AddBufferedGameObjects();
    EXPECT_EQ(TopNames(), (Names{"Live", "Waiting"}));
    EXPECT_FALSE(waiting->buffered);
    EXPECT_EQ(Scene::FindObject("Waiting"), waiting);
}

TEST_F(SceneTest, DestroySceneContentsSparesDontDestroyOnLoadObjects) {
    BuildTree();
    other->DontDestroyOnLoad();
    Scene::DestroySceneContents();
    EXPECT_EQ(TopNames(), Names{"Other"});
    // Runs the scrubber so that the destroyed tree is really freed before Other is checked. Twig
    // was not marked itself; it survives because its parent was.
    Engine::GetScrubber().OnUpdate();
    EXPECT_EQ(other->Children().size(), 1u);
}

TEST_F(SceneTest, SaveLeavesOutUnsavedTopObjectsButWritesUnsavedChildren) {
    BuildTree();
    // The flag counts at the top level only: Other is left out, while Branch is written along with
    // its parent Root.
    other->shouldSave = false;
    branch->shouldSave = false;
    const std::string path = project / "saved.scene";
    {
        Serializer writer(path);
        Scene("Saved").Save(writer);
        writer.Finalize();
    }
    Deserializer reader(path);
    reader.StartArrayProperty("Top Objects");
    Names topNames;
    // Each identity object is closed again before moving on, so that the reader is back at the
    // array when it looks for the next element.
    while (reader.NextObjectElement()) {
        reader.StartObjectProperty("class GameObjectID");
        topNames.push_back(reader.GetStringProperty("name"));
        reader.EndObjectProperty();
    }
    reader.EndArrayProperty();
    EXPECT_EQ(topNames, Names{"Root"});
    // The loop above sees top-level names only, so the nested Branch and Leaf are looked for in
    // the raw text.
    const std::string text = project.Read("saved.scene");
    EXPECT_NE(text.find("\"Branch\""), std::string::npos);
    EXPECT_NE(text.find("\"Leaf\""), std::string::npos);
    EXPECT_EQ(text.find("\"Other\""), std::string::npos);
}

TEST_F(SceneTest, LoadReadsOneTopObjectPerCallAndNeedsOneMoreToFinish) {
    WriteScene("Three", NumberedScene("Object ", 3));
    SceneFile file(project / "Scenes/Three.scene");
    Scene scene("Three");
    file.SetScene(&scene);
    for (int call = 1; call <= 3; ++call) {
        file.LoadFile();
        EXPECT_EQ(Scene::TopObjects().size(), static_cast<std::size_t>(call));
        EXPECT_FALSE(SceneManager::Instance().IsSceneReady());
    }
    // The fourth call finds no object left and reports the scene ready to the shared manager. A
    // fifth call, further down, must add nothing.
    file.LoadFile();
    EXPECT_TRUE(SceneManager::Instance().IsSceneReady());
    EXPECT_EQ(TopNames(), (Names{"Object 1", "Object 2", "Object 3"}));
    // A scene that is not buffered registers at once: each object's default transform (no name yet),
    // which its Load discards, then the transform read from the file.
    EXPECT_EQ(recorder.added, (Names{"", "Object 1", "", "Object 2", "", "Object 3"}));
    file.LoadFile();
    EXPECT_EQ(Scene::TopObjects().size(), 3u);
}

TEST_F(SceneTest, LoadOfABufferedSceneKeepsObjectsAndComponentsWaiting) {
    WriteScene("Nested", SceneDocument({ObjectRecord("Parent", {ObjectRecord("Child")})}));
    SceneFile file(project / "Scenes/Nested.scene");
    Scene scene("Nested");
    // Must be set before the first read, as it decides whether objects and components register at
    // once or wait.
    scene.SetBuffered(true);
    file.SetScene(&scene);
    file.LoadFile();
    EXPECT_TRUE(Scene::TopObjects().empty());
    EXPECT_TRUE(recorder.added.empty());

    // Objects and components wait in separate places, so both calls are needed to bring the scene
    // in.
    Scene::AddBufferedGameObjects();
    Engine::GetCompRegister().AddBufferedComponents();
    EXPECT_EQ(TopNames(), Names{"Parent"});
    EXPECT_EQ(recorder.added, (Names{"Child", "Parent"})) << "children are read before components";
    GameObject* child = Scene::FindObject("Child");
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child, Scene::TopObjects()[0]->Children()[0]);
    EXPECT_FALSE(Scene::TopObjects()[0]->buffered);
    EXPECT_FALSE(child->buffered) << "the whole subtree is switched in";
}

} // namespace
