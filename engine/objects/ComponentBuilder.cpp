#include "engine/objects/ComponentBuilder.h"

#include "engine/objects/GameObjectID.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <string_view>
#include <unordered_map>

namespace {
// The component classes that the engine's builder may create.
constexpr std::array<std::string_view, 16> builtInNames = {
    "GameObjectID",     "Transform",      "UI_Transform", "Sprite",
    "Camera",           "WeightedCamera", "Text",         "ColliderBox",
    "ColliderCircle",   "Physics",        "Parallax",     "SpineAnimation",
    "ScriptController", "Emitter",        "LightingComp", "MenuHandler",
};

constexpr std::string_view classPrefix = "class ";

std::unordered_map<std::string, ComponentBuilder::Factory>& Factories() {
    static std::unordered_map<std::string, ComponentBuilder::Factory> factories;
    return factories;
}

ComponentBuilder*& ScriptBuilder() {
    static ComponentBuilder* scriptBuilder = nullptr;
    return scriptBuilder;
}

bool IsBuiltInName(std::string_view name) {
    return std::find(builtInNames.begin(), builtInNames.end(), name) != builtInNames.end();
}

[[maybe_unused]] const bool identityRegistered = ComponentBuilder::RegisterFactory(
    "GameObjectID", []() -> Component* { return new GameObjectID("Untitled", NoType, -1); });
} // namespace

ComponentBuilder& ComponentBuilder::Instance() {
    static ComponentBuilder instance;
    return instance;
}

Component* ComponentBuilder::BuildComponent(std::string typeName, Deserializer& /*deserializer*/) {
    std::string_view name = typeName;
    if (name.starts_with(classPrefix)) {
        name.remove_prefix(classPrefix.size());
    }
    auto found = Factories().find(std::string(name));
    return found == Factories().end() ? nullptr : found->second();
}

bool ComponentBuilder::RegisterFactory(const std::string& name, Factory factory) {
    assert(IsBuiltInName(name) && "only the engine's own component classes are built by name");
    assert(factory != nullptr && "a component factory must not be null");
    if (!IsBuiltInName(name) || factory == nullptr) {
        return false;
    }
    bool inserted = Factories().emplace(name, factory).second;
    assert(inserted && "a component class was registered twice");
    return inserted;
}

void ComponentBuilder::ResetForTesting() {
    ScriptBuilder() = nullptr;
}

void SetScriptBuilder(ComponentBuilder* builder) {
    ScriptBuilder() = builder;
}

ComponentBuilder* GetScriptBuilder() {
    return ScriptBuilder();
}
