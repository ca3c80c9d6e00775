/*
 * Keeps the process-wide lists of top-level and buffered objects, and reads and writes scenes
 * through them. Load is called repeatedly and creates one object per call, so reading can be
 * spread over frames. Objects of a buffered scene wait in their own list until
 * AddBufferedGameObjects moves them to the top level. The lists hold plain pointers, and
 * destruction goes through GameObject::Destroy.
 */
#include "engine/scene/Scene.h"

#include "common/log/ReportBadData.h"
#include "engine/objects/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/serialization/Deserializer.h"
#include "engine/serialization/Serializer.h"

#include <algorithm>
#include <utility>

ObjectList<GameObject> Scene::topObjects;
ObjectList<GameObject> Scene::bufferedObjects;

namespace {

bool IsNamed(const GameObject* object, const char* name) {
    return object->Name() == name;
}

// Visits a node before its children and finishes one child's subtree before the next, so a deep
// match under the first child wins over the second child itself. Callers must pass a non-null name
// and root.
GameObject* FindInSubtree(const char* name, GameObject* root) {
    if (IsNamed(root, name)) {
        return root;
    }
    for (GameObject* child : root->children) {
        if (GameObject* found = FindInSubtree(name, child)) {
            return found;
        }
    }
    return nullptr;
}

// The children of a switched-in object are no longer part of a scene being read either: left flagged,
// their later loads would buffer components that no switch ever registers.
void ClearBufferedFlags(GameObject* object) {
    object->buffered = false;
    for (GameObject* child : object->children) {
        ClearBufferedFlags(child);
    }
}

// A readable document without its list of objects reads as an empty scene; said once, when reading starts.
// An unreadable one is reported by the reader itself.
void ReportMissingTopObjects(const Deserializer& deserializer) {
    if (!deserializer.IsValid() || deserializer.HasArrayProperty("Top Objects")) {
        return;
    }
    std::string problem;
    if (!deserializer.IsObjectDocument()) {
        problem = "the document is not a JSON object holding \"Top Objects\"";
    } else {
        std::string members;
        for (const std::string& member : deserializer.GetProperties()) {
            // Members A and B come out as "A", "B": only the first is added without a leading
            // comma.
            members += (members.empty() ? "\"" : ", \"") + member + "\"";
        }
        problem = "no \"Top Objects\" array" + (members.empty() ? std::string(" (the object is empty)")
                                                                : " (the document holds " + members + ")");
    }
    ReportBadData("Scene", deserializer.GetFileName(), problem + "; the scene is empty");
}

} // namespace

Scene::Scene() : name("Untitled Scene") {}

Scene::Scene(std::string name) : name(std::move(name)) {}

Scene::~Scene() = default;

std::string Scene::GetSceneName() const {
    return name;
}

void Scene::AddGameObject(GameObject* object) {
    topObjects.Append(object);
}

void Scene::AddBufferedGameObject(GameObject* object) {
    bufferedObjects.Append(object);
}

void Scene::RemoveGameObject(GameObject* object) {
    topObjects.Remove(object);
}

void Scene::RemoveBufferedGameObject(GameObject* object) {
    bufferedObjects.Remove(object);
}

std::vector<GameObject*> Scene::TopObjects() {
    return topObjects.Items();
}

std::vector<GameObject*> Scene::BufferedObjects() {
    return bufferedObjects.Items();
}

// Flags are cleared before the object is listed at the top level. The buffer is emptied only after
// the walk, so the list does not change under it and a second call moves nothing twice.
void Scene::AddBufferedGameObjects() {
    bufferedObjects.ForEach([](GameObject* object) {
        ClearBufferedFlags(object);
        topObjects.Append(object);
    });
    bufferedObjects.Clear();
}

void Scene::DestroySceneContents() {
    // TopObjects returns a copy, so the walk holds even if destroying an object changes the list.
    for (GameObject* object : TopObjects()) {
        if (object->ShouldDestroyOnLoad()) {
            GameObject::Destroy(object);
        }
    }
}

// Looks two levels deep only; grandchildren are not found. Each top object is checked together
// with its children before the next one, so with tops Yard (child Door) and Door, the child of
// Yard is returned.
GameObject* Scene::FindObject(const char* name) {
    if (name == nullptr) {
        return nullptr;
    }
    GameObject* found = nullptr;
    topObjects.FindIf([name, &found](GameObject* top) {
        if (IsNamed(top, name)) {
            found = top;
            return true;
        }
        for (GameObject* child : top->children) {
            if (IsNamed(child, name)) {
                found = child;
                return true;
            }
        }
        return false;
    });
    return found;
}

GameObject* Scene::FindObject(const char* name, GameObject* root) {
    if (name == nullptr || root == nullptr) {
        return nullptr;
    }
    return FindInSubtree(name, root);
}

// Objects without shouldSave are skipped before an element is opened, so they leave no empty entry
// in the array.
void Scene::Save(Serializer& serializer) {
    serializer.StartArrayProperty("Top Objects");
    for (GameObject* object : topObjects.Items()) {
        if (object->shouldSave) {
            serializer.NewObjectElement();
            object->Save(serializer);
        }
    }
    serializer.EndArrayProperty();
}

// The two flags carry the reading position between calls. With two objects in the array, the first
// two calls create one each, the third finds none and marks the scene ready, and later calls
// return at once. The same deserializer must be passed each time, because the array is opened only
// on the first call.
void Scene::Load(Deserializer& deserializer) {
    if (arrayFinished) {
        return;
    }
    if (!arrayStarted) {
        ReportMissingTopObjects(deserializer);
        deserializer.StartArrayProperty("Top Objects");
        arrayStarted = true;
    }
    if (deserializer.NextObjectElement()) {
        // Listed as top-level (or buffered) by its own constructor.
        GameObject* object = new GameObject("Untitled", nullptr, buffered);
        object->Load(deserializer);
        return;
    }
    arrayFinished = true;
    SceneManager::Instance().MarkSceneReady();
    deserializer.EndArrayProperty();
}

// Affects only objects that Load creates afterwards, so it must be set before the first Load for
// the whole scene to be buffered.
void Scene::SetBuffered(bool isBuffered) {
    buffered = isBuffered;
}

bool Scene::IsBuffered() const {
    return buffered;
}

void Scene::ResetForTesting() {
    topObjects.Clear();
    bufferedObjects.Clear();
}
