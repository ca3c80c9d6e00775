#include "game/bootstrap/ScriptComponentBuilder.h"

#include "engine/serialization/Deserializer.h"
#include "game/player/SimpleMovementScript.h"
#include "game/player/YselWithoutLantern.h"

#include <array>
#include <string_view>

namespace {

using MakeScript = Component* (*)();

template <typename T> Component* Make() {
    return new T();
}

struct ScriptType {
    std::string_view name; // as stored in scene files; three differ from their class names
    MakeScript make;       // null while the script is not part of the game yet
};

// In the order the names are compared.
constexpr std::array<ScriptType, 18> kScriptTypes{{
    {"AI_CurtainPlant", nullptr},
    {"AI_PlatformPlant", nullptr},
    {"AI_SpikePlant", nullptr},
    {"BackgroundMusicScript", nullptr},
    {"BerryCollisionScript", nullptr},
    {"SimpleMovementScript", Make<SimpleMovementScript>},
    {"SpawnBerryScript", nullptr},
    {"CheatsHandlerScript", nullptr},
    {"ChangeSceneByLifetime", nullptr},
    {"ChangeSceneByInput", nullptr},
    {"ChangeSceneByCollision", nullptr},
    {"TransformOverTimeScript", nullptr},
    {"YselWithoutLantern", Make<YselWithoutLantern>},
    {"LanternPlantScript", nullptr},
    {"RandomAnimations", nullptr},
    {"YselLoading", nullptr},
    {"VisibleOnCollision", nullptr},
    {"CollectItem", nullptr},
}};

} // namespace

ScriptComponentBuilder& ScriptComponentBuilder::Instance() {
    static ScriptComponentBuilder instance;
    return instance;
}

void ScriptComponentBuilder::InitScriptBuilder() {
    SetScriptBuilder(&Instance());
}

Component* ScriptComponentBuilder::BuildComponent(std::string typeName, Deserializer& source) {
    if (typeName != "Script") {
        return nullptr;
    }
    const std::string scriptType = source.GetStringProperty("Script Type");
    for (const ScriptType& entry : kScriptTypes) {
        if (entry.name == scriptType) {
            return entry.make == nullptr ? nullptr : entry.make();
        }
    }
    return nullptr;
}
