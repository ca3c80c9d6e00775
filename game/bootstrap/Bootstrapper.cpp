#include "game/bootstrap/Bootstrapper.h"

#include "game/bootstrap/ScriptComponentBuilder.h"

void Bootstrapper_InitSystems() {
    ScriptComponentBuilder::InitScriptBuilder();
}
