#pragma once
// The game's script factory: turns the "Script Type" stored in a scene file into a new, unloaded script
// of the game library. Installed once by the start hook; ScriptController::Load loads what it builds.

#include "engine/objects/ComponentBuilder.h"

#include <string>
#include <string_view>
#include <vector>

class ScriptComponentBuilder : public ComponentBuilder {
public:
    static ScriptComponentBuilder& Instance();
    // Makes the script controller build through this builder.
    static void InitScriptBuilder();

    // A new script for component type "Script" whose "Script Type" names one of the game's scripts
    // (exact, case-sensitive); null otherwise, silently (the controller names the object and type).
    Component* BuildComponent(std::string typeName, Deserializer& source) override;
    // Every "Script Type" the game knows, in the table's order.
    static std::vector<std::string_view> ScriptTypeNames();

private:
    ScriptComponentBuilder() = default;
};
