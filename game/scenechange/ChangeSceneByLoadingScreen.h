#pragma once
// The one way game scripts switch scenes through the loading scene: "Loading" is requested at once and
// the target is remembered in GameplayData::LoadingScene; a run-time "Load Object", born into the loading
// scene, then loads the target.

#include <string>

void ChangeSceneByLoadingScreen(std::string sceneName);
