/*
 * Connects the game to the engine by installing its script builder and the title screen's loading
 * function.
 */
#include "game/bootstrap/Bootstrapper.h"

#include "engine/menus/MenuActions.h"
#include "game/bootstrap/ScriptComponentBuilder.h"
#include "game/scenechange/ChangeSceneByLoadingScreen.h"

void Bootstrapper_InitSystems() {
    ScriptComponentBuilder::InitScriptBuilder();
    TitleScreenSetLoadingFunction(ChangeSceneByLoadingScreen);
}
