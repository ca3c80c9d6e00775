/*
 * Carries out what menu pages ask of the whole program: ending it, or loading another scene. Title
 * and pause pages each have their own loading function in a file-wide pointer, and both go through
 * LoadThrough. The pointers keep their values across scene changes until they are set again.
 */
#include "engine/menus/MenuActions.h"

#include "engine/audio/AudioHandler.h"
#include "engine/core/EngineSwitches.h"
#include "engine/scene/SceneManager.h"

namespace {
LoadingFunction titleLoading = nullptr;
LoadingFunction pauseLoading = nullptr;

void LoadThrough(LoadingFunction function, const std::string& sceneName) {
    // Null is the starting value and also a valid setting, so the scene manager is the fallback,
    // not an error.
    if (function != nullptr) {
        function(sceneName);
    } else {
        SceneManager::LoadSceneByName(sceneName);
    }
}
} // namespace

void ChangeToMenu() {
    AudioHandler::AudioChange(ChangeEvent("event:/Music/Opia", ChangeEvent::Stop, -1.0f, -1.0f));
    MenuLoading::FromPause("MainMenu");
}

void CloseTheGame() {
    EndEngine();
}

void CloseGame() {
    EndEngine();
}

void SetLoadingFunction(LoadingFunction function) {
    titleLoading = function;
}

void TitleScreenSetLoadingFunction(LoadingFunction function) {
    SetLoadingFunction(function);
}

void PauseScreenSetLoadingFunction(LoadingFunction function) {
    pauseLoading = function;
}

namespace MenuLoading {

void FromTitle(const std::string& sceneName) {
    LoadThrough(titleLoading, sceneName);
}

void FromPause(const std::string& sceneName) {
    LoadThrough(pauseLoading, sceneName);
}

void ResetForTesting() {
    titleLoading = nullptr;
    pauseLoading = nullptr;
}

} // namespace MenuLoading
