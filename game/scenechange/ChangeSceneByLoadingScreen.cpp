#include "game/scenechange/ChangeSceneByLoadingScreen.h"

#include "engine/objects/GameObject.h"
#include "engine/objects/GameObjectID.h"
#include "engine/scene/SceneManager.h"
#include "engine/scripts/ScriptController.h"
#include "game/scenechange/LoadingScript.h"
#include "game/state/GameplayData.h"

#include <utility>

namespace {
constexpr const char* kLoadingSceneName = "Loading";
constexpr const char* kLoadObjectName = "Load Object";
} // namespace

void ChangeSceneByLoadingScreen(std::string sceneName) {
    SceneManager::LoadSceneByName(kLoadingSceneName);
    GameplayData::LoadingScene(std::move(sceneName));
    // Buffered: the object joins the scene being read, so it comes to life in the loading scene rather
    // than in the scene being left.
    auto* loadObject = new GameObject(kLoadObjectName, nullptr, true);
    loadObject->shouldSave = false;
    loadObject->AddComponent(new GameObjectID(kLoadObjectName, NoType, -1), true);
    auto* scripts = new ScriptController();
    scripts->AddScript(new LoadingScript());
    loadObject->AddComponent(scripts, true);
}
