/*
 * Turns the stored name of a script into a new component by means of a fixed table of names and
 * factory functions. InitScriptBuilder installs the one shared instance, and BuildComponent then
 * searches the table for each "Script" component it is asked for. ScriptTypeNames reads the same
 * table, so a new script needs its include, one more row and a larger array size.
 */
#include "game/bootstrap/ScriptComponentBuilder.h"

#include "engine/serialization/Deserializer.h"
#include "game/pickups/CollectItemScript.h"
#include "game/pickups/VisibleCollision.h"
#include "game/plants/AI_CurtainPlant.h"
#include "game/plants/AI_PlatformPlant.h"
#include "game/plants/AI_SpikePlant.h"
#include "game/plants/LanternPlantScript.h"
#include "game/player/SimpleMovementScript.h"
#include "game/player/YselWithoutLantern.h"
#include "game/props/BackgroundMusicScript.h"
#include "game/props/BerryCollisionScript.h"
#include "game/props/RandomAnimationsScript.h"
#include "game/props/SpawnBerryScript.h"
#include "game/props/TransformOverTimeScript.h"
#include "game/scenechange/ChangeSceneByCollision.h"
#include "game/scenechange/ChangeSceneByInput.h"
#include "game/scenechange/ChangeSceneByLifetime.h"
#include "game/scenechange/CheatsHandlerScript.h"
#include "game/scenechange/YselLoading.h"

#include <array>
#include <string_view>

namespace {

using MakeScript = Component* (*)();

// Gives every script class a factory of the same function pointer type, so all fit in one
// constexpr table. The class needs a default constructor, and the caller receives the raw pointer
// from new.
template <typename T> Component* Make() {
    return new T();
}

// The name is the lookup key, so changing one stops existing scene files from finding their
// script.
struct ScriptType {
    std::string_view name; // as stored in scene files; three differ from their class names
    MakeScript make;       // null while the script is not part of the game yet
};

// In the order the names are compared.
constexpr std::array<ScriptType, 18> kScriptTypes{{
    {"AI_CurtainPlant", Make<AI_CurtainPlant>},
    {"AI_PlatformPlant", Make<AI_PlatformPlant>},
    {"AI_SpikePlant", Make<AI_SpikePlant>},
    {"BackgroundMusicScript", Make<BackgroundMusicScript>},
    {"BerryCollisionScript", Make<BerryCollisionScript>},
    {"SimpleMovementScript", Make<SimpleMovementScript>},
    {"SpawnBerryScript", Make<SpawnBerryScript>},
    {"CheatsHandlerScript", Make<CheatsHandlerScript>},
    {"ChangeSceneByLifetime", Make<ChangeSceneByLifetime>},
    {"ChangeSceneByInput", Make<ChangeSceneByInput>},
    {"ChangeSceneByCollision", Make<ChangeSceneByCollision>},
    {"TransformOverTimeScript", Make<TransformOverTimeScript>},
    {"YselWithoutLantern", Make<YselWithoutLantern>},
    {"LanternPlantScript", Make<LanternPlantScript>},
    {"RandomAnimations", Make<RandomAnimationsScript>},
    {"YselLoading", Make<YselLoading>},
    {"VisibleOnCollision", Make<VisibleCollision>},
    {"CollectItem", Make<CollectItemScript>},
}};

} // namespace

// The instance is built on first use and lasts until program exit, so the pointer handed to
// SetScriptBuilder does not dangle while the game runs.
ScriptComponentBuilder& ScriptComponentBuilder::Instance() {
    static ScriptComponentBuilder instance;
    return instance;
}

void ScriptComponentBuilder::InitScriptBuilder() {
    SetScriptBuilder(&Instance());
}

// The views point at string literals and stay valid after the table walk.
std::vector<std::string_view> ScriptComponentBuilder::ScriptTypeNames() {
    std::vector<std::string_view> names;
    for (const ScriptType& entry : kScriptTypes) {
        names.push_back(entry.name);
    }
    return names;
}

Component* ScriptComponentBuilder::BuildComponent(std::string typeName, Deserializer& source) {
    if (typeName != "Script") {
        return nullptr;
    }
    const std::string scriptType = source.GetStringProperty("Script Type");
    for (const ScriptType& entry : kScriptTypes) {
        // The match is exact: "CollectItem" creates a CollectItemScript, while "CollectItemScript"
        // matches no row and yields null.
        if (entry.name == scriptType) {
            return entry.make == nullptr ? nullptr : entry.make();
        }
    }
    return nullptr;
}
