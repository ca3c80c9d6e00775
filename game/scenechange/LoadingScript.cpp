#include "game/scenechange/LoadingScript.h"

#include "engine/scene/SceneManager.h"
#include "game/state/GameplayData.h"

namespace {
// Long enough for the loading scene to be seen for a few frames.
constexpr float kShowSeconds = 0.1f;
} // namespace

Component* LoadingScript::Clone() const {
    return new LoadingScript();
}

void LoadingScript::OnUpdate(float dt) {
    total += dt;
    if (total >= kShowSeconds && !done) {
        SceneManager::LoadSceneByName(GameplayData::LoadingScene());
        GameplayData::LoadingScene("");
        done = true;
    }
}
