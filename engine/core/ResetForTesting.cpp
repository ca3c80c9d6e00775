// The one reset of all process-wide engine state. A system that adds a global adds its hook here, one line,
// named ResetForTesting like every other.

#include "engine/assets/AssetLoader.h"
#include "engine/audio/AudioHandler.h"
#include "engine/audio/SoundControlSystem.h"
#include "engine/camera/CameraSystem.h"
#include "engine/core/Engine.h"
#include "engine/events/EventSystem.h"
#include "engine/menus/JournalMenu.h"
#include "engine/menus/MenuActions.h"
#include "engine/menus/MenuHandler.h"
#include "engine/menus/SamplesMenu.h"
#include "engine/objects/ComponentBuilder.h"
#include "engine/parallax/ParallaxSystem.h"
#include "engine/particles/EmitterEngine.h"
#include "engine/registry/ComponentRegister.h"
#include "engine/registry/ScrubberSystem.h"
#include "engine/scene/SceneManager.h"
#include "graphics/input/InputSource.h"
#include "graphics/window/WindowManager.h"

void Engine::ResetForTesting() {
    should_run = true;
    fullscreen = true;
    switch_window = false;
    SceneManager::ResetForTesting(); // the scene lists with it
    AssetLoader::ResetForTesting();
    ComponentRegister::Instance().ResetForTesting();
    ScrubberSystem::Instance().ResetForTesting();
    ComponentBuilder::ResetForTesting();
    WindowManager::ResetForTesting();
    InputSource::Install(nullptr);
    ParallaxSystem::ResetForTesting();
    EmitterEngine::ResetForTesting();
    AudioHandler::ResetForTesting();
    SoundControlSystem::ResetForTesting();
    EventSystem::ResetForTesting();
    SamplesMenu::ResetForTesting();
    JournalMenu::ResetForTesting();
    MenuHandler::ResetForTesting();
    MenuLoading::ResetForTesting();
    RemoveEditorCamera();
}
