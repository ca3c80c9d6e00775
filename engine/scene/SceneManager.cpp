/*
 * Carries the game from one scene to the next with a few flags and two scene pointers. A request
 * only stores a name and sets loadRequested; PerformLoad opens the file for it, LoadMore advances
 * the reading by one step per call, and SwitchScene promotes nextScene to activeScene.
 * nextSceneName is what was asked for and readingSceneName is what sceneFile holds, and the two
 * can differ while a newer request waits. The file is looked up in the asset cache by
 * readingSceneName, so it must be released before that name changes.
 */
#include "engine/scene/SceneManager.h"

#include "common/log/ReportBadData.h"
#include "engine/assets/AssetLoader.h"
#include "engine/objects/GameObject.h"
#include "engine/particles/EmitterEngine.h"
#include "engine/registry/ComponentRegister.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneFile.h"
#include "platform/filesystem/WindowsFileSystem.h"

#include <cassert>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace {

const char* const sceneFolder = "Scenes";

void Report(const std::string& file, const std::string& reason) {
    ReportBadData("Scene Manager", file, reason);
}

// Identifies one version of a file, so an unreadable scene is read again only after it changed.
std::string StampOf(const std::string& path) {
    // Each query has its own error code, because a successful second call would clear the failure
    // of the first. A 2048-byte file written at tick 500 gives "500:2048"; if either query fails
    // the stamp is empty.
    std::error_code timeError;
    std::error_code sizeError;
    const auto written = std::filesystem::last_write_time(path, timeError);
    const auto size = std::filesystem::file_size(path, sizeError);
    if (timeError || sizeError) {
        return {};
    }
    return std::to_string(written.time_since_epoch().count()) + ":" + std::to_string(size);
}

SceneFile* SceneFileFor(const std::string& name) {
    return AssetLoader::Load<SceneFile>(name, sceneFolder);
}

// Particles are flushed around every scene change.
void FlushParticles() {
    EmitterEngine::SetFlush();
}

} // namespace

SceneManager& SceneManager::Instance() {
    static SceneManager instance;
    return instance;
}

SceneManager::SceneManager() = default;

SceneManager::~SceneManager() {
    delete activeScene;
    delete nextScene;
}

void SceneManager::LoadSceneByName(std::string name) {
    FlushParticles();
    SceneManager& manager = Instance();
    SceneFile* file = SceneFileFor(name);
    if (!file->IsValid()) {
        if (manager.reportedMissing.insert(name).second) {
            Report(file->GetFilePath(), "no scene file for \"" + name + "\"; the current scene continues");
        }
        return;
    }
    // The file exists again, so a later disappearance is reported anew.
    manager.reportedMissing.erase(name);
    // An unreadable file is refused while its stamp equals the one AbandonUnreadableScene stored;
    // once its time or size differs, the request goes through.
    const auto rejected = manager.rejectedStamps.find(name);
    if (rejected != manager.rejectedStamps.end() && rejected->second == StampOf(file->GetFilePath())) {
        return;
    }
    manager.Request(name);
}

void SceneManager::RestartCurrentScene() {
    LoadSceneByName(Instance().currentSceneName);
}

bool SceneManager::LoadRequested() {
    return Instance().loadRequested;
}

void SceneManager::Request(const std::string& name) {
    nextSceneName = name;
    loadRequested = true;
    // The new request may name another file, whose absence needs a report of its own.
    reportedVanished = false;
}

void SceneManager::PerformLoad() {
    if (!loadRequested) {
        return;
    }
    // A file that went away after the request keeps the request pending until it returns; it is looked
    // for without the asset cache, whose lookup writes a log line each time, and reported once.
    const std::string path = AssetLoader::BuildFullPath(nextSceneName, "scene", sceneFolder);
    if (!WindowsFileSystem::FileExists(path)) {
        if (!reportedVanished) {
            reportedVanished = true;
            Report(path,
                   "no longer exists; scene \"" + nextSceneName + "\" waits and the current scene continues");
        }
        return;
    }
    SceneFile* file = SceneFileFor(nextSceneName);
    if (!file->IsValid()) {
        return;
    }
    if (loading && sceneFile == file) {
        // The scene being read was requested again: reading it from the start would duplicate the objects
        // already read, so the reading simply goes on.
        loadImmediately = true;
        loadRequested = false;
        return;
    }
    // Released while readingSceneName still names the old file, because ReleaseSceneFile uses that
    // name as the cache key.
    if (sceneFile != nullptr && sceneFile != file) {
        ReleaseSceneFile();
    }
    sceneFile = file;
    readingSceneName = nextSceneName;
    // The flag is true unless ClearLoadImmediately was called since the last load, so the frame
    // check takes the buffered path and LoadNextScene on its own takes the direct one.
    if (!loadImmediately) {
        BeginBufferedRead();
    } else {
        ReadImmediately();
    }
    loadRequested = false;
    loading = true;
}

void SceneManager::BeginBufferedRead() {
    // A scene replaced while it was read: its objects read so far stay buffered and switch in with the
    // new scene's.
    delete nextScene;
    nextScene = new Scene(nextSceneName);
    nextScene->SetBuffered(true);
    sceneFile->SetScene(nextScene);
    if (parseOffThread) {
        sceneFile->StartBackgroundParse();
    }
    // Back to the default, so a cleared flag counts for one load only.
    loadImmediately = true;
}

bool SceneManager::IsParsing() const {
    return sceneFile != nullptr && sceneFile->IsParsing();
}

// The new scene is already active when its first object is read. This call reads one step; the
// rest comes through LoadMore, because PerformLoad sets loading afterwards.
void SceneManager::ReadImmediately() {
    delete activeScene;
    activeScene = new Scene(nextSceneName);
    sceneFile->SetScene(activeScene);
    sceneFile->LoadFile();
    currentSceneName = nextSceneName;
    nextSceneName.clear();
}

void SceneManager::LoadMore() {
    if (sceneFile == nullptr) {
        return;
    }
    sceneFile->LoadFile();
    // While a background parse runs there is no reader yet, which still counts as readable, so the
    // waiting frames do not abandon the scene.
    if (!sceneFile->IsReadable()) {
        AbandonUnreadableScene();
        return;
    }
    if (sceneReady.load()) {
        // The document must be handed off before ReleaseSceneFile, which can delete the file
        // object that owns it.
        if (parseOffThread) {
            sceneFile->FreeDocumentOffThread();
        }
        ReleaseSceneFile();
    }
}

void SceneManager::AbandonUnreadableScene() {
    const std::string path = sceneFile->GetFilePath();
    Report(path, "not a readable JSON document; scene \"" + readingSceneName +
                     "\" is not loaded and the current scene continues");
    rejectedStamps[readingSceneName] = StampOf(path);
    // Comes after the stamp is stored and before readingSceneName is cleared, as both steps depend
    // on that name.
    ReleaseSceneFile();
    delete nextScene;
    nextScene = nullptr;
    // A newer request for another scene keeps its name: if B proves unreadable while C is pending,
    // only B is forgotten.
    if (nextSceneName == readingSceneName) {
        nextSceneName.clear();
    }
    readingSceneName.clear();
    sceneReady.exchange(false);
    loading = false;
}

void SceneManager::ReleaseSceneFile() {
    if (sceneFile == nullptr) {
        return;
    }
    AssetLoader& loader = AssetLoader::Instance();
    const std::type_index type = detail::AssetTypeOf<SceneFile>();
    // Only a file still held by the cache is ours to take over and free.
    if (loader.GetEntry(type, readingSceneName) == sceneFile) {
        // The entry goes first, so the cache is not left with a pointer to a freed file.
        loader.RemoveEntry(type, readingSceneName);
        delete sceneFile;
    }
    // Dropped in either case; a file the cache no longer holds under this name is not freed here.
    sceneFile = nullptr;
}

void SceneManager::SwitchScene() {
    if (nextScene == nullptr) {
        return;
    }
    if (activeScene != nullptr) {
        Scene::DestroySceneContents();
        delete activeScene;
    }
    activeScene = nextScene;
    nextScene = nullptr;
    currentSceneName = activeScene->GetSceneName();
    // With a request still pending, nextSceneName belongs to that request and the next PerformLoad
    // needs it.
    if (!loadRequested) {
        nextSceneName.clear();
    }
    // Added only now that the old contents are destroyed; added earlier, the new objects would
    // count among the contents to destroy.
    Scene::AddBufferedGameObjects();
    ComponentRegister::Instance().AddBufferedComponents();
    FlushParticles();
}

void SceneManager::FinishSwitch() {
    sceneReady.exchange(false);
    loading = false;
    readingSceneName.clear();
}

Scene& SceneManager::GetCurrentScene() {
    SceneManager& manager = Instance();
    assert(manager.activeScene != nullptr && "GetCurrentScene before any scene was switched in");
    // Where assert is compiled out, callers get one shared empty scene instead of a null
    // dereference.
    if (manager.activeScene == nullptr) {
        static Scene none("");
        return none;
    }
    return *manager.activeScene;
}

bool SceneManager::HasCurrentScene() {
    return Instance().activeScene != nullptr;
}

std::string SceneManager::GetCurrentSceneName() {
    return Instance().currentSceneName;
}

void SceneManager::AddGameObject(GameObject* object) {
    Scene::AddGameObject(object);
}

void SceneManager::AddBufferedGameObject(GameObject* object) {
    Scene::AddBufferedGameObject(object);
}

void SceneManager::RemoveGameObject(GameObject* object) {
    Scene::RemoveGameObject(object);
}

void SceneManager::RemoveBufferedGameObject(GameObject* object) {
    Scene::RemoveBufferedGameObject(object);
}

GameObject* SceneManager::FindObject(const char* name) {
    return Scene::FindObject(name);
}

GameObject* SceneManager::FindObject(const char* name, GameObject* root) {
    return Scene::FindObject(name, root);
}

void SceneManager::ClearCurrentScene() {
    Scene::DestroySceneContents();
}

void SceneManager::DestroySceneContents() {
    Scene::DestroySceneContents();
}

void SceneManager::ResetForTesting() {
    SceneManager& manager = Instance();
    // Must run before readingSceneName is cleared below, since that name is the key under which
    // the file is found.
    manager.ReleaseSceneFile();
    delete manager.activeScene;
    delete manager.nextScene;
    manager.activeScene = nullptr;
    manager.nextScene = nullptr;
    manager.currentSceneName.clear();
    manager.loadRequested = false;
    manager.reportedVanished = false;
    manager.nextSceneName.clear();
    manager.sceneReady.exchange(false);
    manager.loadImmediately = true;
    manager.loading = false;
    manager.readingSceneName.clear();
    manager.reportedMissing.clear();
    manager.rejectedStamps.clear();
    manager.parseOffThread = false;
    Scene::ResetForTesting();
}

void ClearGameObject(GameObject* object) {
    if (object != nullptr && object->ShouldDestroyOnLoad()) {
        GameObject::Destroy(object);
    }
}

void LoadNextScene() {
    SceneManager::Instance().PerformLoad();
}
