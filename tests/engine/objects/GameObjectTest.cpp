/*
 * Checks the life of a game object: construction, parent links, components, copying and
 * destruction. An object is reachable either from the scene's top-level list or from its parent's
 * children, and many tests check that it changes places without being lost or listed twice.
 * Journals kept by a recording system show when components enter and leave their systems.
 * Destruction has two steps: Destroy unlinks the subtree at once, and the scrubber later
 * unregisters its components and frees the memory. Buffered objects and components stay out of the
 * live lists until their buffer is added.
 */
#include "engine/objects/GameObject.h"

#include "engine/objects/GameObjectID.h"
#include "engine/transform/Transform.h"
#include "graphics/math/Vector3.h"
#include "tests/engine/objects/ObjectModelFixture.h"
#include "tests/engine/objects/TestComponents.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {
using testing_components::Call;
using testing_components::DerivedProbe;
using testing_components::Probe;
using testing_components::RecordingSystem;

// Requires exactly one entry, so an object listed twice fails just like one that is missing.
bool IsTopLevel(GameObject* object) {
    auto top = Scene::TopObjects();
    return std::count(top.begin(), top.end(), object) == 1;
}

using GameObjectTest = ObjectModelTest;

TEST_F(GameObjectTest, ATopLevelObjectIsListedAndGetsADefaultTransformAndIdentity) {
    std::vector<Call> journal;
    RecordingSystem transforms(journal);
    // Systems are told only about components added after them, so this has to come before the
    // object is made.
    Engine::GetSystemRegister().AddSystem(&transforms, Transform::GetType());

    auto* object = new GameObject("Lantern", nullptr, false);

    EXPECT_TRUE(IsTopLevel(object));
    EXPECT_EQ(object->Name(), "Lantern");
    auto* transform = object->components.GetComponent<Transform>();
    auto* identity = object->components.GetComponent<GameObjectID>();
    ASSERT_NE(transform, nullptr);
    ASSERT_NE(identity, nullptr);
    EXPECT_EQ(object->GetAllComponents().size(), 2u);
    EXPECT_EQ(transform->gameObject, object);
    EXPECT_EQ(identity->gameObject, object);
    EXPECT_EQ(identity->GetObjectType(), NoType);
    EXPECT_EQ(identity->GetSubType(), -1);
    EXPECT_EQ(transform->LocalScale().x, 1.0f);
    EXPECT_EQ(journal, (std::vector<Call>{{"add", &transforms, transform}}));
    EXPECT_TRUE(object->shouldSave);
    EXPECT_TRUE(object->ShouldDestroyOnLoad());
    EXPECT_FALSE(object->destroyed);
    EXPECT_FALSE(object->buffered);
}

// The constructor's parent argument sets only the child's side of the link. SetChild adds the
// other side, which is why the tests call both.
TEST_F(GameObjectTest, AChildIsListedOnlyByItsParent) {
    auto* parent = new GameObject("Parent", nullptr, false);
    auto* child = new GameObject("Child", parent, false);
    parent->SetChild(child);

    EXPECT_FALSE(IsTopLevel(child));
    EXPECT_EQ(child->Parent(), parent);
    EXPECT_EQ(parent->Children(), std::vector<GameObject*>{child});
    EXPECT_EQ(child->Name(), "Child");
}

TEST_F(GameObjectTest, ABufferedObjectWaitsOutsideTheTopLevelListWithoutComponents) {
    auto* object = new GameObject("Dropped", nullptr, true);

    EXPECT_TRUE(object->buffered);
    EXPECT_FALSE(IsTopLevel(object));
    EXPECT_TRUE(object->GetAllComponents().empty());
    // The name given to the constructor is lost: a name lives in the identity component, and a
    // buffered object starts without one.
    EXPECT_EQ(object->Name(), "");

    Scene::AddBufferedGameObjects();
    EXPECT_TRUE(IsTopLevel(object));
}

TEST_F(GameObjectTest, AddComponentStoresAndRegistersAPointerOnce) {
    std::vector<Call> journal;
    RecordingSystem probes(journal);
    Engine::GetSystemRegister().AddSystem(&probes, Probe::GetType());
    auto* object = new GameObject("Holder", nullptr, false);
    auto* probe = new Probe(1);

    object->AddComponent(probe, false);
    // Adding the same pointer again changes nothing: neither the object's list nor the system gets
    // a second entry.
    object->AddComponent(probe, false);
    // The type is spelled out because nullptr alone does not tell the template which component is
    // meant. Null is ignored.
    object->AddComponent<Probe>(nullptr, false);

    // The default transform, the identity and one probe.
    EXPECT_EQ(object->GetAllComponents().size(), 3u);
    EXPECT_EQ(probe->gameObject, object);
    EXPECT_EQ(journal, (std::vector<Call>{{"add", &probes, probe}}));
}

TEST_F(GameObjectTest, ABufferedComponentReachesItsSystemsWithTheBuffer) {
    std::vector<Call> journal;
    RecordingSystem probes(journal);
    Engine::GetSystemRegister().AddSystem(&probes, Probe::GetType());
    auto* object = new GameObject("Holder", nullptr, false);
    auto* probe = new Probe(1);

    // Buffering delays only the registration with systems. The object stores the component
    // immediately, so GetComponent finds it before any system knows of it.
    object->AddComponent(probe, true);
    EXPECT_EQ(object->components.GetComponent<Probe>(), probe);
    EXPECT_TRUE(journal.empty());

    Engine::GetCompRegister().AddBufferedComponents();
    EXPECT_EQ(journal, (std::vector<Call>{{"add", &probes, probe}}));
}

TEST_F(GameObjectTest, SetParentAndDetachChild) {
    auto* parent = new GameObject("Parent", nullptr, false);
    auto* child = new GameObject("Child", parent, false);
    parent->SetChild(child);

    // SetParent moves the object between the lists but leaves the former parent's children alone.
    child->SetParent(nullptr);
    EXPECT_TRUE(IsTopLevel(child));
    // The child is now in both lists, so a walk from the top level would meet it twice until the
    // parent lets go of it.
    EXPECT_EQ(parent->Children(), std::vector<GameObject*>{child});

    child->SetParent(parent);
    EXPECT_FALSE(IsTopLevel(child));

    // Unlike SetParent(nullptr), this clears both sides: the child's parent pointer and the
    // parent's entry.
    parent->DetachChild(child);
    EXPECT_TRUE(IsTopLevel(child));
    EXPECT_EQ(child->Parent(), nullptr);
    EXPECT_TRUE(parent->Children().empty());

    // Detaching an object that has no parent does not list it twice.
    parent->SetChild(child);
    parent->DetachChild(child);
    EXPECT_TRUE(IsTopLevel(child));
}

TEST_F(GameObjectTest, RemoveChildrenLeavesTheChildrenAlone) {
    auto* parent = new GameObject("Parent", nullptr, false);
    auto* child = new GameObject("Child", parent, false);
    parent->SetChild(child);

    parent->RemoveChildren();
    EXPECT_TRUE(parent->Children().empty());
    // The link is now one-sided: the child still names its parent, yet is in neither that parent's
    // children nor the top-level list.
    EXPECT_EQ(child->Parent(), parent);
    GameObject::Destroy(child); // reachable from nowhere now
}

TEST_F(GameObjectTest, CopyConstructionClonesComponentsButNotChildrenOrFlags) {
    auto* source = new GameObject("Source", nullptr, false);
    source->components.GetComponent<Transform>()->SetPosition(Vector3(3, 4, 5));
    source->AddComponent(new Probe(7), false);
    source->AddComponent(new DerivedProbe(), false); // cannot be cloned
    auto* child = new GameObject("Child", source, false);
    source->SetChild(child);
    // This flag and shouldSave are moved off their defaults so that a copy taking them over would
    // be noticed below.
    source->DontDestroyOnLoad();
    source->shouldSave = false;

    auto* copy = new GameObject(*source);

    EXPECT_TRUE(IsTopLevel(copy));
    EXPECT_EQ(copy->Name(), "Source");
    // Transform, identity and Probe; the DerivedProbe, which cannot be cloned, is left out without
    // stopping the others.
    EXPECT_EQ(copy->GetAllComponents().size(), 3u);
    const std::vector<Component*> originals = source->GetAllComponents();
    for (Component* component : copy->GetAllComponents()) {
        EXPECT_EQ(component->gameObject, copy);
        // No pointer is shared between the two objects. A shared one would have two owners and be
        // freed twice.
        EXPECT_EQ(std::count(originals.begin(), originals.end(), component), 0);
    }
    ASSERT_NE(copy->components.GetComponent<Probe>(), nullptr);
    EXPECT_EQ(copy->components.GetComponent<Probe>()->value, 7);
    EXPECT_EQ(copy->components.GetComponent<DerivedProbe>(), nullptr);
    EXPECT_EQ(copy->components.GetComponent<Transform>()->LocalPosition().y, 4.0f);
    EXPECT_TRUE(copy->Children().empty());
    EXPECT_TRUE(copy->ShouldDestroyOnLoad());
    EXPECT_TRUE(copy->shouldSave);
}

// Unlike the copy constructor, Instantiate follows the children. Three levels are used, with the
// changed scale on the lowest, so that a copy of direct children alone would fail.
TEST_F(GameObjectTest, InstantiateCopiesTheSubtreeWithNamesAndComponents) {
    auto* source = new GameObject("Root", nullptr, false);
    source->AddComponent(new Probe(11), false);
    auto* leaf = new GameObject("Leaf", source, false);
    source->SetChild(leaf);
    auto* twig = new GameObject("Twig", leaf, false);
    leaf->SetChild(twig);
    twig->components.GetComponent<Transform>()->SetScale(2.0f);

    GameObject* copy = GameObject::Instantiate(source);

    ASSERT_NE(copy, source);
    EXPECT_TRUE(IsTopLevel(copy));
    EXPECT_EQ(copy->Name(), "Root");
    EXPECT_EQ(copy->GetAllComponents().size(), 3u) << "the clones replace the default transform and identity";
    EXPECT_EQ(copy->components.GetComponent<Probe>()->value, 11);
    ASSERT_EQ(copy->Children().size(), 1u);
    GameObject* leafCopy = copy->Children()[0];
    EXPECT_NE(leafCopy, leaf);
    EXPECT_EQ(leafCopy->Name(), "Leaf");
    EXPECT_EQ(leafCopy->Parent(), copy);
    EXPECT_FALSE(IsTopLevel(leafCopy));
    ASSERT_EQ(leafCopy->Children().size(), 1u);
    GameObject* twigCopy = leafCopy->Children()[0];
    EXPECT_EQ(twigCopy->Name(), "Twig");
    EXPECT_EQ(twigCopy->Parent(), leafCopy);
    EXPECT_EQ(twigCopy->components.GetComponent<Transform>()->LocalScale().z, 2.0f);
    // The source is untouched.
    EXPECT_EQ(source->Children(), std::vector<GameObject*>{leaf});
    EXPECT_EQ(leaf->Children(), std::vector<GameObject*>{twig});
}

// The copy becomes a sibling: it takes over the parent and is appended after the existing child,
// so both sides of the link are set.
TEST_F(GameObjectTest, InstantiatingAChildPutsTheCopyUnderTheSameParent) {
    auto* parent = new GameObject("Parent", nullptr, false);
    auto* child = new GameObject("Child", parent, false);
    parent->SetChild(child);

    GameObject* copy = GameObject::Instantiate(child);

    EXPECT_EQ(copy->Parent(), parent);
    EXPECT_FALSE(IsTopLevel(copy));
    EXPECT_EQ(parent->Children(), (std::vector<GameObject*>{child, copy}));
}

TEST_F(GameObjectTest, InstantiateOfAnObjectWithoutIdentityGivesAnEmptyName) {
    auto* source = new GameObject("Anon", nullptr, false);
    auto* identity = source->components.GetComponent<GameObjectID>();
    // Taken out of the list before it is deleted, so that the object does not keep a pointer to
    // freed memory that Instantiate would then try to clone.
    source->components.Remove(identity);
    delete identity;

    GameObject* copy = GameObject::Instantiate(source);
    EXPECT_EQ(copy->Name(), "");
}

TEST_F(GameObjectTest, DestroyingAChildUnlinksItButKeepsItValidUntilTheScrubber) {
    auto* parent = new GameObject("Parent", nullptr, false);
    auto* child = new GameObject("Child", parent, false);
    parent->SetChild(child);
    child->AddComponent(new Probe(1), false);

    // The links are cut immediately, while the object and its components stay allocated. Code that
    // still holds a pointer in this frame can check the destroyed flag.
    GameObject::Destroy(child);

    EXPECT_TRUE(child->destroyed);
    EXPECT_TRUE(parent->Children().empty());
    EXPECT_EQ(child->Parent(), nullptr);
    EXPECT_FALSE(IsTopLevel(child));
    EXPECT_EQ(child->Name(), "Child"); // still valid this frame
    // The counter of living probes shows when memory is really released: still 1 here, 0 after the
    // scrubber.
    EXPECT_EQ(Probe::alive, 1);

    Engine::GetScrubber().OnUpdate();
    EXPECT_EQ(Probe::alive, 0);
}

// The second call has to notice that the object is already waiting to be freed; queued twice, it
// would be deleted twice in one scrubber pass.
TEST_F(GameObjectTest, DestroyingTwiceFreesOnce) {
    auto* object = new GameObject("Twice", nullptr, false);
    object->AddComponent(new Probe(1), false);

    GameObject::Destroy(object);
    GameObject::Destroy(object);
    Engine::GetScrubber().OnUpdate();

    EXPECT_EQ(Probe::alive, 0); // and the sanitizer sees no second free
}

TEST_F(GameObjectTest, DestroyingAParentDestroysTheWholeSubtree) {
    std::vector<Call> journal;
    RecordingSystem probes(journal);
    Engine::GetSystemRegister().AddSystem(&probes, Probe::GetType());
    auto* root = new GameObject("Root", nullptr, false);
    auto* survivor = new GameObject("Survivor", nullptr, false);
    // Each round hangs a new object below the last one, giving a chain of three under Root with
    // one probe on each level.
    GameObject* parent = root;
    std::vector<Probe*> added;
    for (int depth = 0; depth < 3; ++depth) {
        auto* child = new GameObject("Level", parent, false);
        parent->SetChild(child);
        added.push_back(new Probe(depth));
        child->AddComponent(added.back(), false);
        parent = child;
    }

    GameObject::Destroy(root);

    EXPECT_EQ(Scene::TopObjects(), std::vector<GameObject*>{survivor});
    EXPECT_TRUE(root->Children().empty());
    // All three probes are still allocated, although the tree above them is already taken apart.
    EXPECT_EQ(Probe::alive, 3);

    // Clearing here proves that the "remove" calls come from the scrubber pass: after Destroy
    // alone, systems still hold the components of destroyed objects.
    journal.clear();
    Engine::GetScrubber().OnUpdate();
    EXPECT_EQ(Probe::alive, 0);
    ASSERT_EQ(journal.size(), 3u);
    for (const Call& call : journal) {
        EXPECT_EQ(call.what, "remove");
    }
}

// Deleting the middle of a chain has to repair both neighbours: the parent drops its entry, and
// the grandchild loses its parent pointer and moves to the top level, where it stays reachable.
TEST_F(GameObjectTest, AnObjectFreedWithoutDestroyLeavesNoDanglingListEntries) {
    auto* parent = new GameObject("Parent", nullptr, false);
    auto* child = new GameObject("Child", parent, false);
    parent->SetChild(child);
    auto* grandchild = new GameObject("Grandchild", child, false);
    child->SetChild(grandchild);

    delete child;

    EXPECT_TRUE(parent->Children().empty());
    EXPECT_EQ(grandchild->Parent(), nullptr);
    EXPECT_TRUE(IsTopLevel(grandchild));
}

// Its components leave their systems at once, or, buffered, never reach them; the scrubber frees them.
TEST_F(GameObjectTest, AnObjectFreedWithoutDestroyTakesItsComponentsFromTheirSystems) {
    std::vector<Call> journal;
    RecordingSystem system(journal);
    Engine::GetSystemRegister().AddSystem(&system, Probe::GetType());
    auto* live = new GameObject("Live", nullptr, false);
    auto* liveProbe = new Probe(1);
    live->AddComponent(liveProbe);
    auto* buffered = new GameObject("Buffered", nullptr, true);
    auto* bufferedProbe = new Probe(2);
    buffered->AddComponent(bufferedProbe, true);
    // Drops the "add" of the live probe; what follows is caused by the two deletes.
    journal.clear();

    delete live;
    delete buffered;
    // Only the live probe is reported. The buffered one was not registered yet, so there is
    // nothing to remove it from.
    EXPECT_EQ(journal, (std::vector<Call>{{"remove", &system, liveProbe}}));
    // Deleting an object does not delete its components. They lose their owner and wait for the
    // scrubber, so these pointers can still be read.
    EXPECT_EQ(liveProbe->gameObject, nullptr);
    EXPECT_EQ(bufferedProbe->gameObject, nullptr);

    Engine::GetCompRegister().AddBufferedComponents();
    // The count would be 2 if the deleted object's probe had stayed in the buffer.
    EXPECT_EQ(journal.size(), 1u) << "the buffered probe must not reach its system";
    Engine::GetScrubber().OnUpdate();
    EXPECT_EQ(Probe::alive, 0);
    Engine::GetSystemRegister().RemoveSystem(&system);
}

// SetParent(nullptr) keeps the child in its former parent's children; Destroy must still unlink it.
TEST_F(GameObjectTest, DestroyUnlinksAChildFromTheParentThatStillListsIt) {
    auto* parent = new GameObject("Parent", nullptr, false);
    auto* child = new GameObject("Child", parent, false);
    parent->SetChild(child);
    child->SetParent(nullptr);
    ASSERT_EQ(parent->Children(), std::vector<GameObject*>{child}) << "SetParent leaves children alone";

    // The child's own parent pointer is null here, so following it would not lead to the list that
    // still holds the child. A leftover entry would point to freed memory after the scrubber pass.
    GameObject::Destroy(child);
    EXPECT_TRUE(parent->Children().empty());
    Engine::GetScrubber().OnUpdate();
    EXPECT_EQ(Scene::FindObject("Child"), nullptr);
    EXPECT_TRUE(IsTopLevel(parent));
}

// The same repair as for live objects, but within the buffer: the deleted parent disappears from
// the buffered list, and its child takes a place there instead of going straight to the top level.
TEST_F(GameObjectTest, ABufferedObjectFreedWithoutDestroyLeavesTheBufferedList) {
    auto* parent = new GameObject("Parent", nullptr, true);
    auto* child = new GameObject("Child", parent, true);
    parent->SetChild(child);

    delete parent;

    EXPECT_EQ(Scene::BufferedObjects(), std::vector<GameObject*>{child}) << "the orphan waits for the switch";
    Scene::AddBufferedGameObjects();
    EXPECT_TRUE(IsTopLevel(child));
}

} // namespace
