/*
 * Builds engine components by table lookup and separately holds the pointer to the installed
 * script builder, which BuildComponent does not consult.
 */
#include "engine/objects/ComponentBuilder.h"

#include "engine/components/BuiltinComponents.h"

#include <string_view>

namespace {
constexpr std::string_view classPrefix = "class ";

// Returns a reference to the pointer itself, so callers can assign through it.
ComponentBuilder*& ScriptBuilder() {
    static ComponentBuilder* scriptBuilder = nullptr;
    return scriptBuilder;
}
} // namespace

ComponentBuilder& ComponentBuilder::Instance() {
    static ComponentBuilder instance;
    return instance;
}

Component* ComponentBuilder::BuildComponent(std::string typeName, Deserializer& /*deserializer*/) {
    // The view points into the by-value parameter, which lives until the function returns.
    std::string_view name = typeName;
    if (name.starts_with(classPrefix)) {
        name.remove_prefix(classPrefix.size());
    }
    const BuiltinComponent* builtin = FindBuiltinComponent(name);
    return builtin == nullptr ? nullptr : builtin->build();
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
