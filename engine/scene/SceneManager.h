#pragma once
// Changes scenes without stalling the game. A requested scene is read one top-level object per frame into
// buffered objects while the current scene keeps running; when the whole file is read, the end-of-frame
// scene-change step (Engine::ChangeSceneCheck) switches it in. Per frame check:
//   if LoadRequested():  ClearLoadImmediately(); PerformLoad();
//   if IsLoading():      LoadMore();
//   if IsSceneReady():   SwitchScene(); ...scripts, scrubber...; FinishSwitch(); ...handlers...

#include <atomic>
#include <map>
#include <set>
#include <string>

class GameObject;
class Scene;
class SceneFile;

class SceneManager {
public:
    static SceneManager& Instance();

    // Requests a scene; a name without a scene file is reported once and changes nothing. A request while
    // another scene is read replaces it; a request for the scene being read lets the reading go on.
    static void LoadSceneByName(std::string name);
    static void RestartCurrentScene();
    static bool LoadRequested();

    // Begins reading the requested scene (the frame check clears the immediate flag first, so the scene is
    // read into a buffered next scene).
    void PerformLoad();
    // Reads one more top-level object; releases the file once the scene is completely read.
    void LoadMore();
    // Replaces the current scene by the one read: old objects (but DontDestroyOnLoad ones) are destroyed,
    // the buffered objects become top-level and their components reach their systems.
    void SwitchScene();

    // The scene switched in last; a scene must have been switched in.
    static Scene& GetCurrentScene();
    // Whether any scene has been switched in yet (the first frames of a run show none).
    static bool HasCurrentScene();
    static std::string GetCurrentSceneName();

    static void AddGameObject(GameObject* object);
    static void AddBufferedGameObject(GameObject* object);
    static void RemoveGameObject(GameObject* object);
    static void RemoveBufferedGameObject(GameObject* object);
    static GameObject* FindObject(const char* name);
    static GameObject* FindObject(const char* name, GameObject* root);
    void ClearCurrentScene();
    static void DestroySceneContents();

    // When on, a scene read by the frame check is parsed on a thread of its own while the frames go on;
    // reading one top-level object per frame begins once the parse is done. Off by default: the whole
    // document is parsed by the first LoadMore, in the frame that begins reading. Only the file and its JSON
    // value are touched off the main thread.
    static void SetParseOffThread(bool on) { Instance().parseOffThread = on; }
    // A background parse of the scene being read is still running.
    bool IsParsing() const;

    // The flags the frame check reads and resets.
    bool IsLoading() const { return loading; }
    bool IsSceneReady() const { return sceneReady.load(); }
    void ClearLoadImmediately() { loadImmediately = false; }
    // Set by Scene::Load when the file holds no more top-level objects.
    void MarkSceneReady() { sceneReady.exchange(true); }
    // Clears the ready and loading flags after a switch.
    void FinishSwitch();

    // Deletes both scenes and returns every field to its start value. For test fixtures only.
    static void ResetForTesting();

private:
    SceneManager();
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    void Request(const std::string& name);
    void BeginBufferedRead();
    void ReadImmediately();
    void AbandonUnreadableScene();
    void ReleaseSceneFile();

    Scene* activeScene = nullptr;
    Scene* nextScene = nullptr;
    std::string currentSceneName;
    bool loadRequested = false;
    std::string nextSceneName;
    std::atomic<bool> sceneReady{false};
    bool loadImmediately = true;
    bool loading = false;
    // Held by the asset cache while it is read; taken out of the cache and freed once the scene is complete,
    // replaced by another request, or found unreadable, so the next request reads the file afresh.
    SceneFile* sceneFile = nullptr;
    // The scene whose file sceneFile reads (nextSceneName may already name a newer request).
    std::string readingSceneName;
    // Names whose missing or unreadable file was already reported, so a script that repeats its request
    // every frame does not flood the log. An unreadable file is retried when it changes.
    std::set<std::string> reportedMissing;
    // The pending request's file is missing and that has been said.
    bool reportedVanished = false;
    std::map<std::string, std::string> rejectedStamps;
    bool parseOffThread = false;
};

// Destroys the object unless it is marked DontDestroyOnLoad.
void ClearGameObject(GameObject* object);
// PerformLoad on the direct path: the next scene replaces the current one while it is read.
void LoadNextScene();
