/*
 * Checks how an object and its subtree are written to JSON and read back. Saving writes one member
 * per component, named after its class, and a "children" array only when there are children.
 * Loading replaces the components the object had, builds the children before its own components,
 * and registers a component with its systems before reading its values. Replaced components are
 * unregistered at once but freed only when the scrubber runs. Objects marked as buffered follow
 * the same path, except that registration and listing wait until the buffers are added.
 */
#include "engine/objects/GameObject.h"
#include "engine/objects/GameObjectID.h"
#include "engine/serialization/Deserializer.h"
#include "engine/serialization/Serializer.h"
#include "engine/transform/Transform.h"
#include "graphics/math/Vector3.h"
#include "tests/support/ObjectModelFixture.h"
#include "tests/support/TestComponents.h"

#include <gtest/gtest.h>
#include <json/json.h>

namespace {
using testing_components::Call;
using testing_components::RecordingSystem;

class GameObjectRecordTest : public ObjectModelTest {
protected:
    // Saves the object as the root record of a file and parses it back as plain JSON.
    Json::Value SaveRecord(GameObject* object) {
        // The file is read back with JsonCpp and not with the engine's Deserializer, so a mistake
        // shared by writer and reader cannot hide.
        const std::string path = ScratchPath("record.json");
        {
            // The scope ends the serializer's life before the file is opened for reading.
            Serializer serializer(path);
            object->Save(serializer);
            serializer.Finalize();
        }
        std::ifstream file(path);
        Json::Value root;
        file >> root;
        return root;
    }

    // Returns void because ASSERT_TRUE needs that. A failed assertion leaves only this helper, not
    // the test that called it.
    void LoadRecord(GameObject* object, const std::string& json) {
        Deserializer deserializer(WriteFile("record.json", json));
        ASSERT_TRUE(deserializer.IsValid());
        object->Load(deserializer);
    }
};

// Records which object an identity belongs to, and its name, at the moment it reaches its system.
class IdentityWatcher : public IComponentSystem {
public:
    void Add(Component* component) override {
        // The cast relies on the watcher being registered for GameObjectID alone. The name is
        // copied now because Load changes it later.
        seen.emplace_back(component->gameObject, static_cast<GameObjectID*>(component)->GetName());
    }
    void Remove(Component*) override {}
    std::vector<std::pair<GameObject*, std::string>> seen;
};

TEST_F(GameObjectRecordTest, SaveWritesOneClassMemberPerComponentAndNoChildrenWhenThereAreNone) {
    auto* object = new GameObject("Lantern", nullptr, false);
    object->components.GetComponent<Transform>()->SetPosition(Vector3(100, 250.5f, 0));

    Json::Value record = SaveRecord(object);

    // JsonCpp returns member names in sorted order, so this checks which members exist and not the
    // order in which they were written. The absence of "children" is part of the check.
    EXPECT_EQ(record.getMemberNames(), (std::vector<std::string>{"class GameObjectID", "class Transform"}));
    EXPECT_EQ(record["class GameObjectID"]["name"].asString(), "Lantern");
    EXPECT_EQ(record["class GameObjectID"]["type"].asInt(), -1);
    EXPECT_EQ(record["class Transform"]["localPosition"].asString(), "100;250.5;0");
}

TEST_F(GameObjectRecordTest, SaveWritesEveryChildInOrderWhateverItsSaveFlag) {
    auto* object = new GameObject("Parent", nullptr, false);
    for (const char* name : {"First", "Second"}) {
        auto* child = new GameObject(name, object, false);
        // The flag does not filter children here: a parent's Save writes them regardless.
        child->shouldSave = false;
        object->SetChild(child);
    }

    Json::Value record = SaveRecord(object);

    ASSERT_TRUE(record["children"].isArray());
    ASSERT_EQ(record["children"].size(), 2u);
    EXPECT_EQ(record["children"][0]["class GameObjectID"]["name"].asString(), "First");
    EXPECT_EQ(record["children"][1]["class GameObjectID"]["name"].asString(), "Second");
}

TEST_F(GameObjectRecordTest, AComponentEndingInAListLeavesTheWriterOnItsObjectAtEveryDepth) {
    // Builds Root with the children Child and Sibling, and Grandchild below Child. A ListProbe
    // sits on the first three levels, so the writer has to step back out of an array at different
    // depths. If it stayed inside one, the following component or child would land in the wrong
    // place.
    auto* root = new GameObject("Root", nullptr, false);
    root->AddComponent(new testing_components::ListProbe({1, 2}), false);
    GameObject* parent = root;
    for (const char* name : {"Child", "Grandchild"}) {
        auto* child = new GameObject(name, parent, false);
        child->AddComponent(new testing_components::ListProbe({3}), false);
        parent->SetChild(child);
        parent = child;
    }
    auto* sibling = new GameObject("Sibling", root, false);
    root->SetChild(sibling);

    Json::Value record = SaveRecord(root);

    // Wherever a list ends, the next component, the children and the next sibling land in their own object.
    const std::string probe = "class testing_components::ListProbe";
    // A pointer, so that the loop can move down one level per name without copying the record. It
    // is const, which makes JsonCpp return a null value for a missing member instead of inserting
    // it.
    const Json::Value* level = &record;
    for (const char* name : {"Root", "Child", "Grandchild"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ((*level)["class GameObjectID"]["name"].asString(), name);
        EXPECT_TRUE((*level)["class Transform"].isObject());
        EXPECT_TRUE((*level)[probe]["values"].isArray());
        EXPECT_EQ((*level)[probe]["count"].asInt(), static_cast<int>((*level)[probe]["values"].size()));
        // Identity, transform and probe make three members; Root and Child have "children" as a
        // fourth.
        EXPECT_EQ(level->getMemberNames().size(), std::string(name) == "Grandchild" ? 3u : 4u);
        // After Grandchild there are no children left, and this step yields the null value, which
        // is not read because the loop ends.
        level = &(*level)["children"][0];
    }
    ASSERT_EQ(record["children"].size(), 2u);
    EXPECT_EQ(record["children"][1]["class GameObjectID"]["name"].asString(), "Sibling");
    ASSERT_EQ(record[probe]["values"].size(), 2u);
    EXPECT_EQ(record[probe]["values"][1].asInt(), 2);
}

// The scrubber has not run when the record is saved: Destroy itself takes the child out of the
// parent's list, so the object waiting to be freed is already left out.
TEST_F(GameObjectRecordTest, ADestroyedChildIsNoLongerSaved) {
    auto* object = new GameObject("Parent", nullptr, false);
    auto* kept = new GameObject("Kept", object, false);
    auto* gone = new GameObject("Gone", object, false);
    object->SetChild(kept);
    object->SetChild(gone);

    GameObject::Destroy(gone);
    Json::Value record = SaveRecord(object);

    ASSERT_EQ(record["children"].size(), 1u);
    EXPECT_EQ(record["children"][0]["class GameObjectID"]["name"].asString(), "Kept");
}

TEST_F(GameObjectRecordTest, ASavedTreeLoadsBackIntoTheSameTree) {
    auto* original = new GameObject("Lantern", nullptr, false);
    original->components.GetComponent<GameObjectID>()->SetID(LanternPlant, 1);
    original->components.GetComponent<Transform>()->SetPosition(Vector3(-4, 8.25f, 2));
    auto* child = new GameObject("Glow", original, false);
    original->SetChild(child);
    auto* grandchild = new GameObject("Spark", child, false);
    child->SetChild(grandchild);
    const std::string path = ScratchPath("tree.json");
    {
        Serializer serializer(path);
        original->Save(serializer);
        serializer.Finalize();
    }

    // Starts with its own transform and identity, which the load has to replace. If they were kept
    // beside the loaded ones, the object would hold four components instead of two.
    auto* loaded = new GameObject("Untitled", nullptr, false);
    Deserializer deserializer(path);
    loaded->Load(deserializer);

    EXPECT_EQ(loaded->Name(), "Lantern");
    EXPECT_EQ(loaded->GetAllComponents().size(), 2u) << "the default transform and identity were replaced";
    int type = 0;
    int subtype = 0;
    loaded->components.GetComponent<GameObjectID>()->GetID(type, subtype);
    EXPECT_EQ(type, LanternPlant);
    EXPECT_EQ(subtype, 1);
    EXPECT_EQ(loaded->components.GetComponent<Transform>()->LocalPosition().y, 8.25f);
    for (Component* component : loaded->GetAllComponents()) {
        EXPECT_EQ(component->gameObject, loaded);
    }
    ASSERT_EQ(loaded->Children().size(), 1u);
    GameObject* loadedChild = loaded->Children()[0];
    EXPECT_EQ(loadedChild->Name(), "Glow");
    EXPECT_EQ(loadedChild->Parent(), loaded);
    EXPECT_FALSE(loadedChild->buffered);
    EXPECT_EQ(loadedChild->GetAllComponents().size(), 2u);
    ASSERT_EQ(loadedChild->Children().size(), 1u);
    EXPECT_EQ(loadedChild->Children()[0]->Name(), "Spark");
    // Only the two roots are listed; a loaded child that also appeared at the top level would make
    // this list longer.
    EXPECT_EQ(Scene::TopObjects(), (std::vector<GameObject*>{original, loaded}));
}

TEST_F(GameObjectRecordTest, ChildrenLoadBeforeComponentsAndComponentsReachSystemsBeforeTheirLoad) {
    IdentityWatcher watcher;
    // Added before the object is constructed, so that the identity from construction is recorded
    // too.
    Engine::GetSystemRegister().AddSystem(&watcher, GameObjectID::GetType());
    auto* object = new GameObject("Constructed", nullptr, false);

    // "children" stands last in the text but is loaded first. The child is constructed with a
    // default identity, then gets its loaded one, and only then does the parent's loaded identity
    // arrive. A system therefore must not rely on loaded values in Add: the names "Parent" and
    // "Child" are set afterwards.
    LoadRecord(object, R"({
        "class GameObjectID": {"name": "Parent", "type": 0, "subtype": 4},
        "children": [{"class GameObjectID": {"name": "Child", "type": 3, "subtype": -1}}]
    })");

    ASSERT_EQ(object->Children().size(), 1u);
    GameObject* child = object->Children()[0];
    using Seen = std::vector<std::pair<GameObject*, std::string>>;
    // Construction defaults first, then each loaded identity, still unnamed, the child's before the parent's.
    EXPECT_EQ(
        watcher.seen,
        (Seen{{object, "Constructed"}, {child, "Untitled"}, {child, "Untitled"}, {object, "Untitled"}}));
    EXPECT_EQ(object->Name(), "Parent");
    EXPECT_EQ(child->Name(), "Child");
    EXPECT_EQ(child->components.GetComponent<GameObjectID>()->GetObjectType(), StaticEnvironment);
}

// Loading does not merge with what was there. The identity made at construction is dropped
// although the record brings no replacement, so one component remains and Name falls back to an
// empty string.
TEST_F(GameObjectRecordTest, ARecordWithoutIdentityGivesAnEmptyName) {
    auto* object = new GameObject("Replaced", nullptr, false);
    LoadRecord(object, R"({"class Transform": {"localPosition": "1;2;3"}})");
    EXPECT_EQ(object->Name(), "");
    EXPECT_EQ(object->GetAllComponents().size(), 1u);
    EXPECT_EQ(object->components.GetComponent<Transform>()->LocalPosition().z, 3.0f);
}

TEST_F(GameObjectRecordTest, UnknownComponentTypesAreReportedAndSkipped) {
    auto* object = new GameObject("Untitled", nullptr, false);

    ::testing::internal::CaptureStderr();
    // The name containing %s%n has to reach the message as plain text; used as a format string it
    // would read arguments that do not exist. The unknown entries stand between known ones, which
    // shows that skipping one does not end the loading.
    LoadRecord(object, R"({
        "class Collider": {"width": 2},
        "class GameObjectID": {"name": "Survivor", "type": 5, "subtype": 0},
        "class Lantern%s%n": {},
        "class Transform": {"localScale": "2;2;2"}
    })");
    const std::string errors = ::testing::internal::GetCapturedStderr();

    EXPECT_NE(errors.find("Unknown component type (class Collider).  Skipping component loading!"),
              std::string::npos)
        << errors;
    EXPECT_NE(errors.find("Unknown component type (class Lantern%s%n).  Skipping component loading!"),
              std::string::npos)
        << errors;
    EXPECT_EQ(object->Name(), "Survivor");
    EXPECT_EQ(object->components.GetComponent<Transform>()->LocalScale().x, 2.0f);
    EXPECT_EQ(object->GetAllComponents().size(), 2u);
}

TEST_F(GameObjectRecordTest, LoadingALiveObjectUnregistersAndFreesItsFormerComponents) {
    std::vector<Call> journal;
    RecordingSystem transforms(journal);
    Engine::GetSystemRegister().AddSystem(&transforms, Transform::GetType());
    auto* object = new GameObject("Untitled", nullptr, false);
    Transform* former = object->components.GetComponent<Transform>();
    // Drops the "add" made by construction, so the journal holds only what the load causes.
    journal.clear();

    LoadRecord(object, R"({"class Transform": {}})");

    Transform* loaded = object->components.GetComponent<Transform>();
    // The addresses are sure to differ because the former transform is still allocated at this
    // point and its memory cannot be reused.
    ASSERT_NE(loaded, former);
    // The old transform leaves its system before the new one enters, so the system does not hold
    // two transforms of one object at a time.
    EXPECT_EQ(journal, (std::vector<Call>{{"remove", &transforms, former}, {"add", &transforms, loaded}}));
    // Reading the former transform is valid only until the scrubber runs below.
    EXPECT_EQ(former->gameObject, nullptr);
    Engine::GetScrubber().OnUpdate(); // frees the former transform and identity; the sanitizer checks it
    EXPECT_EQ(object->GetAllComponents().size(), 1u);
}

TEST_F(GameObjectRecordTest, ABufferedRecordRegistersNothingUntilTheSceneSwitchesIn) {
    std::vector<Call> journal;
    RecordingSystem identities(journal);
    Engine::GetSystemRegister().AddSystem(&identities, GameObjectID::GetType());
    auto* object = new GameObject("Untitled", nullptr, true);

    LoadRecord(object, R"({
        "class GameObjectID": {"name": "Parent"},
        "children": [{"class GameObjectID": {"name": "Child"}}]
    })");

    // Neither the root nor the child has reached a system, although the tree is already linked and
    // can be walked.
    EXPECT_TRUE(journal.empty());
    ASSERT_EQ(object->Children().size(), 1u);
    GameObject* child = object->Children()[0];
    EXPECT_TRUE(child->buffered);
    EXPECT_TRUE(Scene::TopObjects().empty());

    Engine::GetCompRegister().AddBufferedComponents();
    Scene::AddBufferedGameObjects();
    // Two entries, one for each loaded identity. Buffered objects are constructed without default
    // components, so none of those add to the count.
    EXPECT_EQ(journal.size(), 2u);
    // The child is buffered too but stays out of the top-level list, because its parent lists it.
    EXPECT_EQ(Scene::TopObjects(), std::vector<GameObject*>{object});
}

} // namespace
