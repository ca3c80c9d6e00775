#pragma once

#include "engine/objects/ObjectList.h"
#include "engine/objects/Serializable.h"

#include <string>
#include <vector>

class GameObject;

// A named set of top-level objects. The object lists are process-wide and shared by every Scene; a Scene
// owns none of the objects, so destroying it releases only its name.
class Scene : public Serializable {
public:
    Scene();
    explicit Scene(std::string name);
    ~Scene() override;

    Scene(const Scene&) = default;
    Scene& operator=(const Scene&) = default;

    std::string GetSceneName() const;

    static void AddGameObject(GameObject* object);
    static void AddBufferedGameObject(GameObject* object);
    // Removes the first occurrence from the top-level list, if any.
    static void RemoveGameObject(GameObject* object);
    // Removes the first occurrence from the buffered list, if any: an object destroyed before its scene
    // switches in must not be moved to the top level after it was freed.
    static void RemoveBufferedGameObject(GameObject* object);
    static std::vector<GameObject*> TopObjects();
    // A copy of the objects read so far for a scene that is not yet switched in.
    static std::vector<GameObject*> BufferedObjects();
    // Moves every buffered object, in order, to the top-level list and clears the buffered flag of it and
    // its whole subtree.
    static void AddBufferedGameObjects();
    // Destroys every top-level object not marked DontDestroyOnLoad (freed by the scrubber).
    static void DestroySceneContents();

    // The first top object named `name`, else the first direct child of a top object so named.
    static GameObject* FindObject(const char* name);
    // Depth-first search of `root` and its subtree, root first.
    static GameObject* FindObject(const char* name, GameObject* root);

    // Writes the "Top Objects" array: every top object whose shouldSave flag is set.
    void Save(Serializer& serializer) override;
    // Reads at most one top-level object per call; the call that finds no more marks the scene ready
    // (SceneManager). Objects are created buffered when this scene is buffered.
    void Load(Deserializer& deserializer) override;

    // Objects created by Load are buffered: they wait, unregistered, until the scene switches in.
    void SetBuffered(bool isBuffered);
    bool IsBuffered() const;

    // Empties both object lists without destroying anything. For test fixtures only.
    static void ResetForTesting();

private:
    std::string name;
    bool buffered = false;
    bool arrayStarted = false;
    // The array was read to its end; later calls read nothing.
    bool arrayFinished = false;

    static ObjectList<GameObject> topObjects;
    static ObjectList<GameObject> bufferedObjects;
};
